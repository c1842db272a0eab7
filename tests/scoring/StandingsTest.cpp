// The ranking: places, categories, tie-breaks on and off.

#include <gtest/gtest.h>

#include "scoring/Standings.h"

namespace kelo {
namespace {

Tournament Field(int players, int rounds) {
    Tournament t;
    t.hdr.NbRondes = rounds;
    for (int ni = 1; ni <= players; ++ni) {
        JOUEUR p;
        p.Ni = ni;
        p.Ranking = ni;
        for (int r = 1; r <= rounds; ++r) p.Rondes.push_back(RONDE{r, -1, -1, RES_NONE, 0, 0, 0});
        t.joueurs.AddPlayer(p);
    }
    t.RondesJouees = static_cast<std::int16_t>(rounds);
    return t;
}

void Game(Tournament& t, int round, int white, int black, int result) {
    auto& w = t.joueurs.FindNodeByNi(white)->Rondes[static_cast<std::size_t>(round - 1)];
    auto& b = t.joueurs.FindNodeByNi(black)->Rondes[static_cast<std::size_t>(round - 1)];
    w = RONDE{round, 1, black, result, 1, 0, 0};
    b = RONDE{round, 1, white, MirrorResult(result), -1, 0, 0};
}

std::vector<int> PlacesByNi(const Tournament& t) {
    std::vector<int> places;
    for (const JOUEUR& p : t.joueurs) places.push_back(p.Classement);
    return places;
}

TEST(Standings, TiesAreSplitByRankingWithoutSharedOrSkippedPlaces) {
    Tournament t = Field(4, 1);
    t.hdr.Departages = {TB_AUCUN, TB_AUCUN, TB_AUCUN, TB_AUCUN, TB_AUCUN};
    Game(t, 1, 1, 2, RES_DRAW);
    Game(t, 1, 3, 4, RES_DRAW);
    ComputeStandings(t, true);
    EXPECT_EQ(PlacesByNi(t), (std::vector<int>{1, 2, 3, 4}));
}

TEST(Standings, SeparateCategoriesRestartAndUncategorisedComeFirst) {
    Tournament t = Field(6, 1);
    t.hdr.CatSepares = 1;
    const int categories[] = {200, 100, 0, 200, 100, 0};
    for (std::size_t i = 0; i < 6; ++i) t.joueurs[i].CatIndex = categories[i];
    Game(t, 1, 1, 4, RES_LOSS); // 4 wins in category 200
    Game(t, 1, 2, 5, RES_LOSS); // 5 wins in category 100
    Game(t, 1, 3, 6, RES_WIN);  // 3 wins without category
    ComputeStandings(t, true);
    EXPECT_EQ(PlacesByNi(t), (std::vector<int>{2, 2, 1, 1, 1, 2}));
}

TEST(Standings, WithoutTieBreaksTheyAreStoredButRankingDecides) {
    Tournament t = Field(4, 2);
    t.hdr.Departages = {TB_BUCHOLTZ, TB_AUCUN, TB_AUCUN, TB_AUCUN, TB_AUCUN};
    // 1 and 3 both score 1 of 2; 3 met the stronger opponents.
    Game(t, 1, 1, 2, RES_WIN);
    Game(t, 1, 3, 4, RES_LOSS);
    Game(t, 2, 1, 4, RES_LOSS);
    Game(t, 2, 3, 2, RES_WIN);
    ComputeStandings(t, false);
    const JOUEUR one = t.joueurs.FindByNi(1), three = t.joueurs.FindByNi(3);
    ASSERT_EQ(one.Points, three.Points);
    EXPECT_LT(one.Classement, three.Classement) << "ranking alone orders equal scores";
    EXPECT_NE(one.TieBreak[0], -1) << "tie-breaks are still computed";
    ComputeStandings(t, true);
    EXPECT_EQ(one.TieBreak[0] < three.TieBreak[0], t.joueurs.FindByNi(3).Classement < t.joueurs.FindByNi(1).Classement);
}

TEST(Standings, WithoutResultsExtraPointsAndRankingOrder) {
    Tournament t = Field(3, 1);
    t.joueurs[2].ExtraPts = 4;
    ComputeStandings(t, true);
    EXPECT_EQ(t.DerniereRonde, 0);
    EXPECT_EQ(PlacesByNi(t), (std::vector<int>{2, 3, 1}));
    for (const JOUEUR& p : t.joueurs) EXPECT_EQ(p.TieBreak, (TieBreakList{0, 0, 0, 0, 0})) << p.Ni;
}

TEST(Standings, NotApplicableDirectEncounterSortsBelowZero) {
    Tournament t = Field(5, 2);
    t.hdr.Departages = {TB_BETWEEN, TB_AUCUN, TB_AUCUN, TB_AUCUN, TB_AUCUN};
    Game(t, 1, 1, 2, RES_LOSS);
    Game(t, 1, 3, 4, RES_DRAW);
    Game(t, 2, 1, 3, RES_WIN);
    Game(t, 2, 2, 4, RES_LOSS);
    // Points: 1: 1, 2: 1, 3: 0.5, 4: 1.5. Player 5 played nothing but has 1 extra point:
    // the same score as 1 and 2, no points of his own, so no direct encounter (-1).
    JOUEUR& five = *t.joueurs.FindNodeByNi(5);
    five.ExtraPts = 4;
    five.Ranking = 0;
    ComputeStandings(t, true);
    EXPECT_EQ(t.joueurs.FindByNi(2).TieBreak[0], 4) << "2 beat 1";
    EXPECT_EQ(t.joueurs.FindByNi(1).TieBreak[0], 0);
    EXPECT_EQ(t.joueurs.FindByNi(5).TieBreak[0], -1);
    EXPECT_EQ(PlacesByNi(t), (std::vector<int>{3, 2, 5, 1, 4}));
}

} // namespace
} // namespace kelo
