// The tie-break methods built on the opponents' scores, the counts and the presets.

#include "scoring/TieBreaks.h"

#include <gtest/gtest.h>

#include <string_view>

#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::TournamentBuilder;

const JOUEUR& Player(const Tournament& t, int ni) { return *t.joueurs.FindNodeByNi(ni); }

// Two players who never meet over the board: 1 wins every round by forfeit, 2 loses
// every round by forfeit, so every round of theirs faces a virtual opponent.
//   1: 4i (score before) + 0 (the forfeit loser's point) + 2 (K - i - 1) = 2i + 2K - 2: rising.
//   2: 0 + 4 + 2 (K - i - 1) = 2K + 2 - 2i: falling.
TEST(Buchholz, CutAndMedianByNumberOfRounds) {
    TournamentBuilder b;
    b.players(2).rounds(9);
    for (int r = 1; r <= 9; ++r)
        b.game(r, 1, 2, RES_WIN_FF);
    const Tournament t = b.build();
    const struct {
        int k, ni, plain, cut1, cut2, median1, median2;
    } cases[] = {
        // 6, 8, 10, 12: nothing removed below 5 rounds.
        {4, 1, 36, 36, 36, 36, 36},
        // 8 .. 16 (sum 60): cut drops 8, median 8 and 16, once even for the "2" variants.
        {5, 1, 60, 52, 52, 36, 36},
        // 14 .. 28 (sum 168): still one value.
        {8, 1, 168, 154, 154, 126, 126},
        // 16 .. 32 (sum 216): cut 2 drops 16 and 18, median 2 also 32 and 30.
        {9, 1, 216, 200, 182, 168, 120},
        // 20 down to 4 (sum 108): the lowest are the last rounds.
        {9, 2, 108, 104, 98, 84, 60},
    };
    for (const auto& c : cases) {
        const TieBreakRun run(t, c.k);
        const JOUEUR& p = Player(t, c.ni);
        EXPECT_EQ(run.MethodValue(p, TB_BUCHOLTZ), c.plain) << "K " << c.k << " player " << c.ni;
        EXPECT_EQ(run.MethodValue(p, TB_BUCHOLTZ_CUT1), c.cut1) << "K " << c.k << " player " << c.ni;
        EXPECT_EQ(run.MethodValue(p, TB_BUCHOLTZ_CUT2), c.cut2) << "K " << c.k << " player " << c.ni;
        EXPECT_EQ(run.MethodValue(p, TB_BUCHOLTZ_MED1), c.median1) << "K " << c.k << " player " << c.ni;
        EXPECT_EQ(run.MethodValue(p, TB_BUCHOLTZ_MED2), c.median2) << "K " << c.k << " player " << c.ni;
    }
}

// Player 1 beats 2 in round 1, wins round 2 by forfeit and then loses three times to 2.
TEST(Buchholz, ForfeitWinFacesVirtualOpponentAlsoInSonnebornBerger) {
    TournamentBuilder b;
    b.players(2).rounds(5).game(2, 1, 2, RES_WIN_FF);
    for (int r = 3; r <= 5; ++r)
        b.game(r, 2, 1, RES_WIN);
    const Tournament t = b.build();
    const TieBreakRun run(t, 5);
    // 2's forfeit loss counts as a draw for him: 0 + 2 + 3 x 4 = 14.
    EXPECT_EQ(run.AdjustedScore(Player(t, 2)), 14);
    // Round 2: 4 (score before) + 0 + 2 x 3 = 10; the other four rounds 14 each.
    EXPECT_EQ(run.MethodValue(Player(t, 1), TB_BUCHOLTZ), 10 + 4 * 14);
    // The win of round 1 and the forfeit win, both in full: 14 + 10.
    EXPECT_EQ(run.MethodValue(Player(t, 1), TB_SONNEBORN), 24);
}

TEST(AdjustedScore, UnplayedRoundsCountAsDrawsUpToLastRound) {
    const Tournament t = TournamentBuilder().players(1).build();
    JOUEUR o;
    o.Ni = 7;
    o.Rondes = {
        {1, TABLE_BYE, -1, RES_BYE_1, 0, 0, 0},    // a full-point bye: ½
        {2, 3, 5, RES_LOSS_FF, 1, 0, 0},           // ½
        {3, TABLE_ABSENT, -1, RES_NONE, 0, 0, 0},  // ½
        {4, TABLE_FORFEIT, -1, RES_NONE, 0, 0, 0}, // ½
        {5, 2, 4, RES_ZERO_ZERO, 1, 0, 0},         // ½ like any drawn game
        {6, 1, 3, RES_WIN, -1, 0, 0},              // 1
        {7, 1, 3, RES_NONE, 1, 0, 0},              // no result yet: 0
        {8, 1, 3, RES_WIN, 1, 0, 0},               // after the last round
    };
    EXPECT_EQ(TieBreakRun(t, 7).AdjustedScore(o), 5 * 2 + 4);
}

// Only a bye worth less than nothing (a 3-2-1 bye value below zero) brings opponent
// values below zero; player 1 has such a bye in each of 5 rounds.
TEST(Buchholz, CutAndMedianHeldAtZero) {
    TournamentBuilder b;
    b.type(SWISS_321).players(1).rounds(5);
    Tournament t = b.build();
    t.hdr.Sw321Bye = -8;
    t.hdr.ByeValue = 2;
    for (RONDE& e : t.joueurs[0].Rondes)
        e.Result = RES_BYE_0;
    // Round i: -8i (score before) + 4 (mirror of a zero bye) + 2 (4 - i) = 12 - 10i: 12, 2, -8, -18, -28.
    // Cut 1: -40 + 28 = -12, held at 0. Median 1: then 0 - 12, held at 0.
    const TieBreakRun run(t, 5);
    EXPECT_EQ(run.MethodValue(t.joueurs[0], TB_BUCHOLTZ_CUT1), 0);
    EXPECT_EQ(run.MethodValue(t.joueurs[0], TB_BUCHOLTZ_MED1), 0);
}

// Three games between 1 (white first) and 2: the first varies, then 2 wins and 1 wins.
TEST(SonnebornBerger, WinsInFullHalfClassHalved) {
    const struct {
        int first;
        int expected;
    } cases[] = {
        // 2 scores 2 + 4 + 0 = 6: the draw brings 6 / 2 = 3, the win of round 3 brings 6.
        {RES_DRAW, 9},
        {RES_ZERO_ZERO, 9},
        // 2 has 0 + 4 + 0 = 4: 4 / 2 + 4.
        {RES_HALF_ZERO, 6},
        // 4 + 4.
        {RES_WIN, 8},
        // 2 has 4 + 4 + 0 = 8, only the win of round 3 counts.
        {RES_LOSS, 8},
    };
    for (const auto& c : cases) {
        const Tournament t =
            TournamentBuilder().players(2).rounds(3).game(1, 1, 2, c.first).game(2, 2, 1, RES_WIN).build();
        EXPECT_EQ(TieBreakRun(t, 3).MethodValue(Player(t, 1), TB_SONNEBORN), c.expected) << c.first;
    }
}

// 1 wins round 1, is absent in round 2 (within the half-point absences), wins round 3
// by forfeit, has a bye in round 4, draws round 5 and is withdrawn (forfeit table) in round 6.
Tournament CumulativeFixture(int type, int byeValue) {
    Tournament t = TournamentBuilder()
                       .type(type)
                       .players(2)
                       .rounds(6)
                       .absent(2, 1)
                       .game(3, 1, 2, RES_WIN_FF)
                       .bye(4, 1, RES_BYE_1)
                       .game(5, 1, 2, RES_DRAW)
                       .table(6, 1, TABLE_FORFEIT)
                       .build();
    t.hdr.ByeValue = byeValue;
    t.hdr.AbsValue = 1;
    t.hdr.AbsNbFois = 1;
    t.hdr.AbsJusque = 6;
    return t;
}

TEST(Cumulative, WeightsByRoundsLeftAbsenceOnce) {
    const struct {
        int type, byeValue, expected;
    } cases[] = {
        // 4 x 6 + 2 (the absence, unweighted) + 4 x 4 + 4 x 3 + 2 x 2 + nothing for the forfeit table.
        {SWISS, 0, 58},
        // The bye is worth ½: 2 x 3 instead of 4 x 3.
        {SWISS, 1, 52},
        {ROBIN, 0, 0},
    };
    for (const auto& c : cases) {
        const Tournament t = CumulativeFixture(c.type, c.byeValue);
        EXPECT_EQ(TieBreakRun(t, 6).MethodValue(Player(t, 1), TB_CUMULATIF), c.expected)
            << "type " << c.type << " bye " << c.byeValue;
    }
}

// 1 meets 2..7 in turn (a bye instead of 6) against the stored scores below.
TEST(Koya, PointsAgainstOpponentsOnHalfTheMaximum) {
    Tournament t = TournamentBuilder()
                       .players(7)
                       .rounds(6)
                       .game(1, 1, 2, RES_WIN)
                       .game(2, 1, 3, RES_DRAW)
                       .game(3, 1, 4, RES_DRAW)
                       .game(4, 1, 5, RES_LOSS)
                       .bye(5, 1, RES_BYE_1)
                       .game(6, 1, 7, RES_WIN_FF)
                       .build();
    const int points[] = {0, 12, 11, 16, 14, 24, 24};
    for (std::size_t i = 0; i < 7; ++i)
        t.joueurs[i].Points = points[i];
    // 6 rounds: threshold 12, so 2 (win), 4 (draw), 5 (loss) and 7 (forfeit win): 4 + 2 + 0 + 4.
    EXPECT_EQ(TieBreakRun(t, 6).MethodValue(Player(t, 1), TB_KOYA), 10);
    // 5 rounds: threshold 10 lets 3 in and leaves round 6 out: 4 + 2 + 2 + 0.
    EXPECT_EQ(TieBreakRun(t, 5).MethodValue(Player(t, 1), TB_KOYA), 8);
}

// Player 2, seen over 6 rounds: black loss, black win, black forfeit win, white win,
// withdrawn in a round where he was black, bye; round 7 (black win) comes after the last.
TEST(WinsAndColours, CountedOverTheConsideredRounds) {
    const Tournament t = TournamentBuilder()
                             .players(2)
                             .rounds(7)
                             .game(2, 1, 2, RES_LOSS)
                             .game(3, 1, 2, RES_LOSS_FF)
                             .game(4, 2, 1, RES_WIN)
                             .table(5, 2, TABLE_FORFEIT)
                             .bye(6, 2, RES_BYE_1)
                             .game(7, 1, 2, RES_LOSS)
                             .build();
    const TieBreakRun run(t, 6);
    const JOUEUR& p = Player(t, 2);
    EXPECT_EQ(run.MethodValue(p, TB_NB_VICTOIRES), 3); // rounds 2, 3, 4; not the bye
    EXPECT_EQ(run.MethodValue(p, TB_BLACK_PLAYED), 3); // rounds 1, 2, 3; not the withdrawal
    EXPECT_EQ(run.MethodValue(p, TB_BLACK_WINNED), 1); // round 2; not the forfeit win
}

TEST(TieBreakValue, SlotsAndCodesOutsideTheTable) {
    Tournament t = TournamentBuilder().players(2).rounds(2).build();
    t.hdr.Departages = {TB_BETWEEN, TB_PERFORMANCE, 16, -1, TB_NB_VICTOIRES};
    t.joueurs[0].Performance = 2345;
    const JOUEUR& p = t.joueurs[0];
    const TieBreakRun run(t, 2);
    EXPECT_EQ(run.TieBreakValue(p, 1), 2345) << "the stored performance";
    EXPECT_EQ(run.TieBreakValue(p, 2), 0);
    EXPECT_EQ(run.TieBreakValue(p, 3), 0);
    EXPECT_EQ(run.TieBreakValue(p, 4), 2);
    EXPECT_EQ(run.TieBreakValue(p, 5), 0);
    // Before any result every slot is 0, even the direct encounter that would say "-".
    EXPECT_EQ(TieBreakRun(t, 0).TieBreakValue(p, 0), 0);
    EXPECT_EQ(TieBreakRun(t, 0).MethodValue(p, TB_BETWEEN), -1);
}

TEST(TieBreakPresets, PersonalListOnlyWhileNoneIsChosen) {
    const PersonalTieBreaks personal{{TB_KOYA, TB_ARO, 0, 0, 0}, {TB_SONNEBORN, TB_KOYA, 0, 0, 0}};
    const auto presetNamed = [](std::string_view key) {
        for (const TieBreakPreset& p : TieBreakPresets())
            if (p.labelKey == key) return p;
        ADD_FAILURE() << key;
        return TieBreakPreset{};
    };
    const TieBreakList chosen{TB_BUCHOLTZ, 0, 0, 0, 0};
    const TieBreakList none{};
    const struct {
        const char* preset;
        int type;
        TieBreakList current, expected;
    } cases[] = {
        {"_TIEBREAK_PERSONEL", SWISS_ACCELERE, none, personal.swiss},
        {"_TIEBREAK_PERSONEL", ROBIN_AR, none, personal.robin},
        // Saved with the round-robin list, so it comes back from there.
        {"_TIEBREAK_PERSONEL", SW_AMERICAIN, none, personal.robin},
        {"_TIEBREAK_PERSONEL", SWISS, chosen, chosen},
        {"_TIEBREAK_FIDE_REG", SWISS, chosen, {4, 1, 8, 13, 10}},
        {"_TIEBREAK_FIDE_RR", ROBIN, none, {8, 10, 6, 9, 14}},
    };
    for (const auto& c : cases) {
        TournamentHeader h;
        h.Type = c.type;
        h.Departages = c.current;
        ApplyTieBreakPreset(h, presetNamed(c.preset), personal);
        EXPECT_EQ(h.Departages, c.expected) << c.preset << " type " << c.type;
    }
}

} // namespace
} // namespace kelo
