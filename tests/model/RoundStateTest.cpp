#include "model/RoundState.h"

#include <gtest/gtest.h>

#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::TournamentBuilder;

TEST(RoundCounts, PendingDoneOut) {
    // Round 1 of eight players: 1-2 (2 not entered), 3 absent, 4 withdrawn,
    // 5-6 double forfeit / lost by forfeit, 7 on a zero bye, 8 registered later.
    const Tournament t = TournamentBuilder()
                             .players(7)
                             .rounds(1)
                             .result(1, 2, RES_NONE)
                             .table(1, 3, TABLE_ABSENT)
                             .result(1, 3, RES_NONE)
                             .table(1, 4, TABLE_FORFEIT)
                             .result(1, 5, RES_DOUBLE_FF)
                             .result(1, 6, RES_LOSS_FF)
                             .result(1, 7, RES_BYE_0)
                             .players(1)
                             .build();
    const RoundCount c = RoundCounts(t, 0);
    EXPECT_EQ(c.pending, 2);
    EXPECT_EQ(c.done, 3);
    EXPECT_EQ(c.out, 3);

    const RoundCount later = RoundCounts(t, 1); // nobody has round 2 yet
    EXPECT_EQ(later.pending, 8);
    EXPECT_EQ(later.done + later.out, 0);
}

TEST(RoundState, ProgressOfTheRounds) {
    const struct {
        const char* name;
        Tournament t;
        int last;         // ComputeDerniereRonde
        int firstPending; // FirstRoundWithPending
        int complete;     // CompleteRounds
    } cases[] = {
        {"all decided, with a bye", TournamentBuilder().players(5).rounds(3).build(), 3, 0, 3},
        {"no round", TournamentBuilder().players(4).build(), 0, 0, 0},
        {"last round just paired", TournamentBuilder().players(4).rounds(3).unplayed(3).build(), 2, 3, 2},
        {"only the bye in the last round", TournamentBuilder().players(5).rounds(3).unplayed(3).build(), 2, 3, 2},
        {"a game of round 2 missing", TournamentBuilder().players(4).rounds(3).result(2, 2, RES_NONE).build(), 3, 2, 1},
        {"round 2 not entered, round 3 is", TournamentBuilder().players(4).rounds(3).unplayed(2).build(), 3, 2, 1},
        {"absent without a result",
         TournamentBuilder().players(4).rounds(2).table(2, 3, TABLE_ABSENT).result(2, 3, RES_NONE).build(), 2, 0, 2},
        {"player registered after round 2", TournamentBuilder().players(4).rounds(2).players(1).build(), 2, 1, 0},
        {"nothing decided", TournamentBuilder().players(2).rounds(2).unplayed(1).unplayed(2).build(), 0, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComputeDerniereRonde(c.t), c.last) << c.name;
        EXPECT_EQ(FirstRoundWithPending(c.t), c.firstPending) << c.name;
        EXPECT_EQ(CompleteRounds(c.t), c.complete) << c.name;
    }
}

TEST(RoundState, AllOrNoResultsInARound) {
    const struct {
        const char* name;
        Tournament t;
        int round; // 0-based
        bool all;
        bool noneWithoutByes;
        bool noneWithByes;
    } cases[] = {
        {"all decided", TournamentBuilder().players(5).rounds(2).build(), 0, true, false, false},
        {"just paired, with a bye", TournamentBuilder().players(5).rounds(2).unplayed(2).build(), 1, false, true,
         false},
        {"just paired, with a zero bye",
         TournamentBuilder().players(5).rounds(1).unplayed(1).result(1, 5, RES_BYE_0).build(), 0, false, true, false},
        {"just paired, no bye", TournamentBuilder().players(4).rounds(1).unplayed(1).build(), 0, false, true, true},
        {"one result entered", TournamentBuilder().players(4).rounds(1).unplayed(1).result(1, 3, RES_DRAW).build(), 0,
         false, false, false},
        {"one forfeit entered", TournamentBuilder().players(4).rounds(1).unplayed(1).result(1, 2, RES_WIN_FF).build(),
         0, false, false, false},
        {"absent without a result",
         TournamentBuilder().players(4).rounds(1).table(1, 4, TABLE_ABSENT).result(1, 4, RES_NONE).build(), 0, false,
         false, false},
        {"player without the round", TournamentBuilder().players(4).rounds(1).players(1).build(), 0, true, false,
         false},
        {"player without the round, just paired",
         TournamentBuilder().players(4).rounds(1).unplayed(1).players(1).build(), 0, false, true, true},
        {"round nobody has", TournamentBuilder().players(4).rounds(1).build(), 3, true, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHasAllResults(c.t, c.round), c.all) << c.name;
        EXPECT_EQ(RoundHasNoResults(c.t, c.round, false), c.noneWithoutByes) << c.name;
        EXPECT_EQ(RoundHasNoResults(c.t, c.round, true), c.noneWithByes) << c.name;
    }
}

} // namespace
} // namespace kelo
