// The direct encounter among tied players.

#include <gtest/gtest.h>

#include <vector>

#include "scoring/Points.h"
#include "scoring/TieBreaks.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::TournamentBuilder;

constexpr int W = RES_WIN, D = RES_DRAW;

// What a standings run stores before its tie-breaks.
Tournament WithPoints(TournamentBuilder& b, int lastRound) {
    Tournament t = b.build();
    for (JOUEUR& p : t.joueurs)
        p.Points = SumPoints(t.hdr, p, lastRound);
    return t;
}

std::vector<int> Values(const Tournament& t, int lastRound, const PlayerFilter& selected = nullptr) {
    const TieBreakRun run(t, lastRound, selected);
    std::vector<int> values;
    for (const JOUEUR& p : t.joueurs)
        values.push_back(run.MethodValue(p, TB_BETWEEN));
    return values;
}

// Four rounds, six players. 1, 2 and 3 end on 2 points: 1 beat 2, drew 3; 2 beat 3
// (unless they never met: then 2 beats 5 and 3 loses to 6 in that round, same scores).
// 4 and 5 end on 1½ without having met; 6 alone on 3.
Tournament Trio(bool twoMetThree) {
    TournamentBuilder b;
    b.players(6).rounds(4);
    b.game(1, 1, 2, W).game(1, 3, 4, W).game(1, 5, 6, W);
    b.game(2, 1, 3, D).game(2, 2, 5, W).game(2, 6, 4, W);
    b.game(3, 1, 4, D);
    if (twoMetThree)
        b.game(3, 2, 3, W).game(3, 6, 5, W);
    else
        b.game(3, 2, 5, W).game(3, 6, 3, W);
    b.game(4, 6, 1, W).game(4, 4, 2, W).game(4, 3, 5, D);
    return WithPoints(b, 4);
}

TEST(DirectEncounter, TiedPlayersWhoAllMet) {
    const Tournament t = Trio(true);
    ASSERT_EQ(t.joueurs[0].Points, 8);
    // 1: 4 + 2; 2: 0 + 4; 3: 2 + 0. 4 and 5 never met; 6 has nobody to compare with.
    EXPECT_EQ(Values(t, 4), (std::vector<int>{6, 4, 2, -1, -1, -1}));
    EXPECT_EQ(Values(t, 1), (std::vector<int>{-1, -1, -1, -1, -1, -1})) << "a single round decides nothing";
}

TEST(DirectEncounter, OnePairMissingSpoilsItForAll) {
    EXPECT_EQ(Values(Trio(false), 4), (std::vector<int>{-1, -1, -1, -1, -1, -1}));
}

TEST(DirectEncounter, SelectionRestrictsTheGroup) {
    const Tournament t = Trio(true);
    // Without 3, 1 and 2 compare their one game. 3 still compares himself with the
    // selected players, but his games against them do not complete the selection's count.
    EXPECT_EQ(Values(t, 4, [](const JOUEUR& p) { return p.Ni != 3; }), (std::vector<int>{4, 0, -1, -1, -1, -1}));
}

TEST(DirectEncounter, SeparateCategoriesStillSeeGamesAgainstTheSamePoints) {
    Tournament t = Trio(true);
    t.hdr.CatSepares = 1;
    t.joueurs[2].CatIndex = 2;
    // 1 and 2 form a group, but their games against 3 (same points, other category) are
    // pairings among tied players beyond one round robin of two.
    EXPECT_EQ(Values(t, 4), (std::vector<int>{-1, -1, -1, -1, -1, -1}));
}

// 1 and 2 draw in round 1 and meet again in round 2; 3 beats 4 twice.
TEST(DirectEncounter, DoubleRoundTypesNeedBothGames) {
    const struct {
        int type, secondGame, expected;
    } cases[] = {
        {SWISS_DBL, D, 4},
        {ROBIN_DBL, D, 4},
        {SWISS, D, -1},            // met twice where once is the rule
        {ROBIN_DBL, RES_NONE, -1}, // the return game has no result yet
    };
    for (const auto& c : cases) {
        TournamentBuilder b;
        b.type(c.type).players(4).rounds(2).game(1, 1, 2, D).game(2, 2, 1, c.secondGame);
        const Tournament t = WithPoints(b, 2);
        EXPECT_EQ(Values(t, 2), (std::vector<int>{c.expected, c.expected, -1, -1})) << c.type << " " << c.secondGame;
    }
}

// Everyone meets everyone once and every game is drawn; with an odd number one player
// rests in each round (circle method: the last seat stays, the others turn).
Tournament AllDrawn(int n) {
    const int seats = n % 2 == 0 ? n : n + 1;
    const int rounds = seats - 1;
    TournamentBuilder b;
    b.players(n).rounds(rounds);
    for (int r = 0; r < rounds; ++r) {
        const auto at = [&](int s) { return s == seats - 1 ? seats : 1 + (s + r) % rounds; };
        for (int k = 0; k < seats / 2; ++k) {
            const int a = at(k), c = at(seats - 1 - k);
            if (c > n)
                b.bye(r + 1, a, RES_BYE_1);
            else
                b.game(r + 1, a, c, D);
        }
    }
    return WithPoints(b, rounds);
}

TEST(DirectEncounter, GroupsOfMoreThan150DoNotApply) {
    const Tournament full = AllDrawn(150);
    EXPECT_EQ(Values(full, 149), std::vector<int>(150, 149 * 2));
    const Tournament tooMany = AllDrawn(151);
    EXPECT_EQ(Values(tooMany, 151), std::vector<int>(151, -1));
}

} // namespace
} // namespace kelo
