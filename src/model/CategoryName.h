#pragma once
// Names of category codes (CatIndex = 100 x first criterion + second criterion).

#include <string>

#include "model/Tournament.h"

namespace kelo {

[[nodiscard]] std::string CategoryName(const TournamentHeader& hdr, int catIndex);
// The reverse, from a name of one criterion: "(12) ..." gives 12; a text of Val1
// gives 100 x (its index + 1), a text of Val2 its index + 1; 0 when nothing matches.
// A leading minus sign is dropped, so "-1800" finds the limit "1800".
[[nodiscard]] int CategoryCode(const TournamentHeader& hdr, const std::string& text);
// A category exists when the entry that names its first criterion is not empty.
[[nodiscard]] bool CategoryHasName(const TournamentHeader& hdr, int catIndex);

} // namespace kelo
