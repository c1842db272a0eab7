#pragma once
// Names of fictional players: invented surnames in the manner of a language,
// common first names, written "SURNAME, Firstname" as rating lists do.

#include <string>

#include "DemoRandom.h"

namespace kelo::demo {

enum class NameStyle { French, Dutch, German, Italian, Spanish, Slavic, Nordic, English };

// ASCII only, so the lists read the same as UTF-8 and as code page 1252.
std::string DemoName(DemoRandom& random, NameStyle style, bool female);

} // namespace kelo::demo
