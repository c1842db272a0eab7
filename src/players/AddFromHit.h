#pragma once
// A player of the search window's list taken into the tournament (its double
// click), and whether a running round robin can take a newcomer.

#include <optional>
#include <string_view>

#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

enum class RobinAdmission {
    Refused,      // told
    Allowed,      // no schedule to change
    InPlaceOfBye, // he takes the free seat of his odd group once he is in the list
};

// CanInsert, for the player p about to be added (his Ni and category set):
// an insertion in place of the bye also makes his Ranking his Ni.
[[nodiscard]] RobinAdmission CanInsert(Context& ctx, const Tournament& t, JOUEUR& p);

// The hit line (its nine tab-separated columns) as a new player, from the
// record behind it in the databases or the CSV base by the mode in use. The new
// player's Ni; nullopt when he was refused or declined (told or asked through ctx).
std::optional<int> AddFromHit(Context& ctx, Tournament& t, std::string_view hitLine);

} // namespace kelo
