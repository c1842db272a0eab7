// A whole small Swiss tournament, with a bye, a forfeit and an absence, whose
// scores, tie-breaks and places were all worked out by hand; the arithmetic,
// player by player and method by method, is in data/hand_computed_swiss.md.

#include <gtest/gtest.h>

#include <array>

#include "scoring/Standings.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::TournamentBuilder;

//   round 1: 6-1 0-1, 2-5 1-0, 3-4 1-0
//   round 2: 1-2 1-0, 5-3 ½-½, 4-6 0-1
//   round 3: 4-1 ½-½, 3-2 0-1, 6 bye, 5 absent (half a point)
//   round 4: 1-3 ½-½, 2-6 won by forfeit, 4-5 1-0
//   round 5: 5-1 1-0, 2-4 0-1, 6-3 0-1
// Ratings 2250 down to 1600: 1 and 6 are 650 apart, 1 and 5 530.
Tournament HandComputedSwiss() {
    Tournament t = TournamentBuilder()
                       .players(6)
                       .rounds(5)
                       .rating(1, 2250)
                       .rating(2, 2100)
                       .rating(3, 1980)
                       .rating(4, 1850)
                       .rating(5, 1720)
                       .rating(6, 1600)
                       .game(1, 6, 1, RES_LOSS)
                       .game(1, 2, 5, RES_WIN)
                       .game(1, 3, 4, RES_WIN)
                       .game(2, 1, 2, RES_WIN)
                       .game(2, 5, 3, RES_DRAW)
                       .game(2, 4, 6, RES_LOSS)
                       .game(3, 4, 1, RES_DRAW)
                       .game(3, 3, 2, RES_LOSS)
                       .bye(3, 6, RES_BYE_1)
                       .absent(3, 5)
                       .game(4, 1, 3, RES_DRAW)
                       .game(4, 2, 6, RES_WIN_FF)
                       .game(4, 4, 5, RES_WIN)
                       .game(5, 5, 1, RES_WIN)
                       .game(5, 2, 4, RES_LOSS)
                       .game(5, 6, 3, RES_LOSS)
                       .build();
    t.hdr.ByeValue = 0;
    t.hdr.AbsValue = 1;
    t.hdr.AbsNbFois = 1;
    t.hdr.AbsJusque = 3;
    // Reverse list order: a tie that only the list order would split shows.
    t.joueurs.Sort([](const JOUEUR& a, const JOUEUR& b) { return a.Ni > b.Ni; });
    return t;
}

struct Totals {
    int points; // quarter points
    int games;
    int performance;
};

// By Ni 1..6; the same whatever the tie-breaks.
constexpr std::array<Totals, 6> kTotals{{
    {12, 5, 2006}, // 1926 (opponents 6 and 5 held at 1850) + 80 (61 %)
    {12, 4, 1957}, // 1950 + 7 (50 % of 4 games reads 51 %); the forfeit is no game
    {12, 5, 1984}, // 1904 + 80
    {10, 5, 1937}, // 1930 + 7
    {8, 4, 1926},  // 2013 (2012.5, opponent 1 held at 2120) - 87 (38 %)
    {8, 3, 1833},  // 1943 (opponent 1 held at 2000) - 110 (35 %)
}};

struct Row {
    TieBreakList values;
    int place;
};

struct StandingsRun {
    const char* name;
    TieBreakList departages;
    std::array<Row, 6> byNi;
};

const StandingsRun kRuns[] = {
    // Opponents' values with unplayed rounds as virtual opponents; 5 rounds: cut
    // 2 = cut 1, median 2 = median 1. 1 and 3 tie on all five: Ranking decides.
    {"Buchholz family",
     {TB_BUCHOLTZ, TB_BUCHOLTZ_MED1, TB_BUCHOLTZ_MED2, TB_BUCHOLTZ_CUT1, TB_BUCHOLTZ_CUT2},
     {{
         {{48, 28, 28, 40, 40}, 2}, // 8 10 10 12 8
         {{52, 32, 32, 44, 44}, 1}, // 8 12 12 [forfeit win 10] 10
         {{48, 28, 28, 40, 40}, 3}, // 10 8 10 12 8
         {{50, 30, 30, 42, 42}, 4}, // 12 8 12 8 10
         {{54, 32, 32, 44, 44}, 6}, // 10 12 [absent 10] 10 12
         {{56, 34, 34, 48, 48}, 5}, // 12 10 [bye 8] [forfeit loss 14] 12
     }}},
    // Direct encounter first: {1, 2, 3} all met, {5, 6} never did; 5 and 6 also
    // tie on Sonneborn-Berger and are split by the cumulative score.
    {"direct encounter, Sonneborn-Berger, cumulative, Koya, wins",
     {TB_BETWEEN, TB_SONNEBORN, TB_CUMULATIF, TB_KOYA, TB_NB_VICTOIRES},
     {{
         {{6, 29, 46, 8, 2}, 1},
         {{4, 30, 40, 4, 3}, 2},
         {{2, 28, 36, 6, 2}, 3},
         {{-1, 24, 18, 6, 2}, 4}, // alone on 10, exactly Koya's threshold: games against him count
         {{-1, 18, 14, 6, 1}, 6},
         {{-1, 18, 28, 4, 1}, 5},
     }}},
    {"performance, ARO, ARO cut, black games, black wins",
     {TB_PERFORMANCE, TB_ARO, TB_ARO_CUT, TB_BLACK_PLAYED, TB_BLACK_WINNED},
     {{
         {{2006, 1850, 1913, 3, 1}, 1},
         {{1957, 1950, 1950, 2, 1}, 3}, // forfeit: nothing cut
         {{1984, 1904, 1980, 3, 1}, 2},
         {{1937, 1930, 2013, 2, 1}, 4},
         {{1926, 2045, 2045, 2, 0}, 5}, // absent: nothing cut
         {{1833, 2027, 2027, 2, 1}, 6}, // the forfeit lost with black is a black game
     }}},
};

TEST(HandComputedSwiss, EveryValueOfEveryPlayerUnderAllFifteenMethods) {
    Tournament t = HandComputedSwiss();
    for (const StandingsRun& run : kRuns) {
        SCOPED_TRACE(run.name);
        t.hdr.Departages = run.departages;
        ComputeStandings(t, true);
        EXPECT_EQ(t.DerniereRonde, 5);
        for (int ni = 1; ni <= 6; ++ni) {
            SCOPED_TRACE(testing::Message() << "player " << ni);
            const JOUEUR& p = *t.joueurs.FindNodeByNi(ni);
            const auto i = static_cast<std::size_t>(ni - 1);
            EXPECT_EQ(p.Points, kTotals[i].points);
            EXPECT_EQ(p.NbParties, kTotals[i].games);
            EXPECT_EQ(p.Performance, kTotals[i].performance);
            EXPECT_EQ(p.TieBreak, run.byNi[i].values);
            EXPECT_EQ(p.Classement, run.byNi[i].place);
        }
    }
}

} // namespace
} // namespace kelo
