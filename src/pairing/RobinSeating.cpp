#include "pairing/RobinSeating.h"

#include <algorithm>

namespace kelo {

void SortBySeat(std::vector<JOUEUR*>& players) {
    std::stable_sort(players.begin(), players.end(),
                     [](const JOUEUR* a, const JOUEUR* b) { return a->Ranking < b->Ranking; });
}

int HandyTables(const JOUEUR& player, const JOUEUR* opponent) {
    const bool handy = player.HandyTable != 0 || (opponent && opponent->HandyTable != 0);
    return handy ? HANDY_TABLE_SET : 0;
}

} // namespace kelo
