// Rating performance and average rating of the opponents.

#include <gtest/gtest.h>

#include <vector>

#include "scoring/Points.h"
#include "scoring/TieBreaks.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

struct Round {
    int opponentRating;
    int result; // a bye code gives a bye
};

void SetRating(Tournament& t, int ni, int rating) {
    JOUEUR* p = t.joueurs.FindNodeByNi(ni);
    p->Elo = rating;
    p->EloFide = 0;
}

// Player 1 meets a new opponent in every round.
Tournament Rounds(int ownRating, const std::vector<Round>& rounds) {
    const int n = static_cast<int>(rounds.size());
    test::TournamentBuilder b;
    b.players(n + 1).rounds(n);
    for (int r = 1; r <= n; ++r) {
        const int result = rounds[static_cast<std::size_t>(r - 1)].result;
        if (IsBye(result))
            b.bye(r, 1, result);
        else
            b.game(r, 1, r + 1, result);
    }
    Tournament t = b.build();
    SetRating(t, 1, ownRating);
    for (int r = 1; r <= n; ++r)
        SetRating(t, r + 1, rounds[static_cast<std::size_t>(r - 1)].opponentRating);
    return t;
}

constexpr int W = RES_WIN, D = RES_DRAW, L = RES_LOSS;

// p = (score in quarters x 25 + 5) / games; dp(k) from the FIDE table.
TEST(RatingPerformance, PerformanceAndAverageOpponentRating) {
    const struct {
        const char* what;
        int own;
        std::vector<Round> rounds;
        int performance, aro, aroCut;
    } cases[] = {
        {"all won: p = 205 / 2 = 102 > 100, 2050 + 800", 2050, {{2000, W}, {2100, W}}, 2850, 2050, 2100},
        {"p = 505 / 6 = 84, 2000 + dp(16) = 284; cut drops 1900: 10100 / 5",
         2000,
         {{1900, W}, {2000, W}, {2100, W}, {2000, W}, {2000, W}, {2000, L}},
         2284,
         2000,
         2020},
        {"p = 55 / 4 = 13, 7201 / 4 = 1800.25 -> 1800, minus dp(13) = 322; cut 5401 / 3",
         1800,
         {{1800, D}, {1800, L}, {1800, L}, {1801, L}},
         1478,
         1800,
         1800},
        {"50 % of 4: p = 205 / 4 = 51, + dp(49) = 7",
         2000,
         {{2000, W}, {2000, L}, {2000, D}, {2000, D}},
         2007,
         2000,
         2000},
        {"50 % of 6: p = 305 / 6 = 50, - dp(50) = 0",
         2000,
         {{2000, W}, {2000, W}, {2000, W}, {2000, L}, {2000, L}, {2000, L}},
         2000,
         2000,
         2000},
        {"50 % of 2: p = 105 / 2 = 52, + dp(48) = 14", 2000, {{2000, W}, {2000, L}}, 2014, 2000, 2000},
        {"opponents held within 400: 2400 and 1600; ARO takes them as they are",
         2000,
         {{2600, W}, {1300, L}},
         2014,
         1950,
         2600},
        {"no own rating, no limit: 1950 + 14", 0, {{2600, W}, {1300, L}}, 1964, 1950, 2600},
        {"2000.5 rounds up: 2001 + 14", 2000, {{2000, W}, {2001, L}}, 2015, 2001, 2001},
        {"a forfeit and a bye are no games and leave the cut out",
         2000,
         {{2000, W}, {2000, L}, {2400, RES_WIN_FF}, {0, RES_BYE_1}},
         2014,
         2000,
         2000},
        {"only a forfeit and a bye", 2000, {{2400, RES_WIN_FF}, {0, RES_BYE_1}}, 0, 0, 0},
        {"unrated opponent: 1600 for the performance, (1600 + 2000 + 2100) / 3 + dp(49); ARO without him",
         2000,
         {{0, W}, {2000, L}, {2100, D}},
         1907,
         2050,
         2050},
    };
    for (const auto& c : cases) {
        const Tournament t = Rounds(c.own, c.rounds);
        const TieBreakRun run(t, static_cast<int>(c.rounds.size()));
        const JOUEUR& p = t.joueurs[0];
        EXPECT_EQ(run.Performance(p), c.performance) << c.what;
        EXPECT_EQ(run.MethodValue(p, TB_ARO), c.aro) << c.what;
        EXPECT_EQ(run.MethodValue(p, TB_ARO_CUT), c.aroCut) << c.what;
    }
}

TEST(RatingPerformance, FideConversionTable) {
    const struct {
        int k, difference;
    } quoted[] = {{0, 800}, {1, 677}, {2, 589}, {10, 366}, {25, 193}, {40, 72}, {49, 7}, {50, 0}, {-3, 800}, {60, 0}};
    for (const auto& q : quoted)
        EXPECT_EQ(RatingDifferenceForPercentage(q.k), q.difference) << q.k;
    for (int k = 1; k <= 50; ++k)
        EXPECT_LT(RatingDifferenceForPercentage(k), RatingDifferenceForPercentage(k - 1))
            << "falls at every step " << k;
}

} // namespace
} // namespace kelo
