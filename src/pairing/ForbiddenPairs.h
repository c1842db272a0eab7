#pragma once
// Forbidden pairs: players who must not meet (members of a listed group, of one
// club or of one country), the check of the listed numbers, and their display.

#include <span>
#include <string>
#include <vector>

#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

// Exclusions: how ExclValues is read.
enum ExclusionMode : int {
    EXCL_NONE = -1,
    EXCL_PLAYERS = 0,      // groups of Ni, "3,17:5,9"
    EXCL_CLUBS = 1,        // listed club numbers, "012:007"
    EXCL_COUNTRIES = 2,    // listed country codes, "BEL:FRA"
    EXCL_ALL_CLUBS = 3,    // every club present; ExclValues unused
    EXCL_ALL_COUNTRIES = 4 // every country present; ExclValues unused
};

// The groups whose members must not meet each other, as lists of Ni.
// engineOrder holds every player's Ni in engine order: the members of a club or
// country group, and the groups of every club or country, come in that order;
// groups of listed numbers keep the order they were typed in and skip unknown numbers.
// A group of one player is returned too (it forbids nothing). ExclValues is not changed.
[[nodiscard]] std::vector<std::vector<int>> ForbiddenGroups(const Tournament& t, std::span<const int> engineOrder);

// With listed numbers (Exclusions 0), every number must be a registered player's;
// the first that is not is told (caption "_JOUEUR"). True when the pairing may go on.
bool CheckExclusionPlayers(Context& ctx, const Tournament& t);

// The "Show Exclude" list (listed numbers only): one block per group, a separator
// line ("--" in every column) after each block.
struct ExclusionRow {
    std::string group;  // the group's number on its first line, else empty
    std::string player; // "%3d - %s", or the separator
};
[[nodiscard]] std::vector<ExclusionRow> ExclusionDisplayRows(const Context& ctx, const Tournament& t);
inline constexpr const char* kExclusionsTitleKey = "_EXCLUSIONS_TITRE";
inline constexpr const char* kExclusionsCloseKey = "_FERMER";
inline constexpr const char* kExclusionsColumnKeys[] = {"_EXCLUSIONS_COL01", "_EXCLUSIONS_COL02"};

} // namespace kelo
