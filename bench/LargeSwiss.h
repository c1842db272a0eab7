#pragma once
// A large Swiss for the benchmarks: 3000 players after 11 rounds, paired by score
// groups with seeded random results, so that ties and groups look real.

#include <algorithm>
#include <random>
#include <vector>

#include "scoring/Standings.h"
#include "support/TournamentBuilder.h"

namespace kelo::bench {

inline Tournament LargeSwiss() {
    Tournament t = test::TournamentBuilder("Open 3000").players(3000).build();
    std::mt19937 random(20261213u);
    for (int round = 1; round <= 11; ++round) {
        std::vector<JOUEUR*> order;
        for (JOUEUR& p : t.joueurs)
            order.push_back(&p);
        ComputeStandings(t, false);
        std::sort(order.begin(), order.end(),
                  [](const JOUEUR* a, const JOUEUR* b) { return a->Classement < b->Classement; });
        for (std::size_t i = 0; i + 1 < order.size(); i += 2) {
            const int roll = static_cast<int>(random() % 10);
            const int result = roll < 4 ? RES_WIN : roll < 7 ? RES_DRAW : roll < 9 ? RES_LOSS : RES_WIN_FF;
            const int table = static_cast<int>(i / 2) + 1;
            order[i]->Rondes.push_back(RONDE{round, table, order[i + 1]->Ni, result, 1, 0, 0});
            order[i + 1]->Rondes.push_back(RONDE{round, table, order[i]->Ni, MirrorResult(result), -1, 0, 0});
        }
        t.RondesJouees = static_cast<std::int16_t>(round);
    }
    t.hdr.NbRondes = 11;
    return t;
}

} // namespace kelo::bench
