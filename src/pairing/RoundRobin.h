#pragma once
// Round robins: the number of rounds, the whole schedule written at once, and
// a late player who takes the free seat of an odd group.

#include "model/Tournament.h"

namespace kelo {

// One cycle of 2N - 1 rounds, two cycles for ROBIN_DBL and ROBIN_AR; N is half
// the first group rounded up (category 100 with separate categories, else
// everyone); no player, no round.
[[nodiscard]] int RoundRobinRoundCount(const Tournament& t);
// Writes that count into NbRondes and gives N.
int RoundRobinSize(Tournament& t);
// With separate categories, every non-empty group must fill the same number of
// seats (an odd group leaves one free).
[[nodiscard]] bool RobinGroupsEven(const Tournament& t);

// Writes rounds RondesJouees + 1 .. NbRondes for every group, seats in Ranking
// order (renumbered within each group with separate categories), and marks the
// tournament paired.
void PairRoundRobin(Tournament& t);

// The player ni, already in the list, takes the free seat of his odd group in
// every round written: forfeit losses in the complete rounds, games in the
// others; his group's tables are then numbered as for an even group. False,
// with nothing changed, when he is unknown or his group had no free seat.
bool InsertLatePlayer(Tournament& t, int ni);

} // namespace kelo
