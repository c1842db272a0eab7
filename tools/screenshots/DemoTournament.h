#pragma once
// A tournament as a hall sees it on its fourth evening: forty players of the
// demo lists, four rounds paired by the engine, results drawn with a fixed seed.

#include <string>

#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo::demo {

// False (after the context's messages) when a round could not be paired.
bool MakeDemoTournament(Context& ctx, Tournament& t, int players, int rounds);

} // namespace kelo::demo
