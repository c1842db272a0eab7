#pragma once
// What the schedule writer and the late-player insertion share about seats and tables.

#include <vector>

#include "model/Joueur.h"

namespace kelo {

// Seat order: Ranking, ties in list order.
void SortBySeat(std::vector<JOUEUR*>& players);
// A game with a handicapped player is played at the separate tables above 1000.
[[nodiscard]] int HandyTables(const JOUEUR& player, const JOUEUR* opponent);

} // namespace kelo
