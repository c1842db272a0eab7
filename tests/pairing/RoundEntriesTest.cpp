// The entries of a new round: who plays, the counts, the players who do not play.

#include <gtest/gtest.h>

#include "pairing/RoundEntries.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

TEST(PlayerRoundStatus, AnnouncedAbsencesOnlyInTheirRounds) {
    JOUEUR p;
    p.Absent = ABSENT_ABSENT;
    p.AbsentRondes = "2,4";
    const int expected[] = {ABSENT_PRESENT, ABSENT_ABSENT, ABSENT_PRESENT, ABSENT_ABSENT, ABSENT_PRESENT};
    for (int round = 1; round <= 5; ++round) EXPECT_EQ(PlayerRoundStatus(p, round), expected[round - 1]) << round;
    p.AbsentRondes = "1; 12 3";
    EXPECT_EQ(PlayerRoundStatus(p, 12), ABSENT_ABSENT);
    EXPECT_EQ(PlayerRoundStatus(p, 2), ABSENT_PRESENT) << "\"12\" is not round 2";
    p.AbsentRondes = "";
    EXPECT_EQ(PlayerRoundStatus(p, 3), ABSENT_ABSENT) << "absent every round";
    p.Absent = ABSENT_FORFEIT;
    EXPECT_FALSE(Plays(PlayerRoundStatus(p, 1)));
}

TEST(CountRoundGames, ByesAndNonGamesAreOutside) {
    Tournament t = test::TournamentBuilder().players(5).rounds(1).build(); // 1-2, 3-4 white wins, 5 bye
    t.joueurs[2].Rondes[0].Result = RES_NONE;
    t.joueurs[3].Rondes[0].Result = RES_NONE;
    const RoundGameCounts c = CountRoundGames(t, 0);
    EXPECT_EQ(c.decided, 2);
    EXPECT_EQ(c.undecided, 2);
    EXPECT_EQ(c.outside, 1);
    EXPECT_EQ(CountRoundGames(t, 1).undecided, 5) << "a round not created is undecided for everyone";
}

TEST(NewRound, GrowsEveryArrayWithTheExtraPointsAndHandicapMark) {
    Tournament t = test::TournamentBuilder().players(3).rounds(1).build();
    t.joueurs[0].ExtraPts = 3;
    t.joueurs[1].HandyTable = 1;
    ASSERT_TRUE(NewRound(t));
    EXPECT_EQ(t.RondesJouees, 2);
    EXPECT_EQ(t.joueurs[0].Rondes.back(), (RONDE{2, TABLE_NOT_PAIRED, -1, RES_NONE, 0, 0, 3}));
    EXPECT_EQ(t.joueurs[1].HandyTable, HANDY_TABLE_SET);
    EXPECT_EQ(t.Modifie, MODIFIE_USER);
}

TEST(MarkAbsentees, AbsentAndWithdrawnPlayersAreOutOfTheRound) {
    Tournament t = test::TournamentBuilder().players(3).build();
    t.joueurs[0].Absent = ABSENT_ABSENT;
    t.joueurs[1].Absent = ABSENT_FORFEIT;
    ASSERT_TRUE(NewRound(t));
    MarkAbsentees(t);
    EXPECT_EQ(t.joueurs[0].Rondes[0].Table, TABLE_ABSENT);
    EXPECT_EQ(t.joueurs[1].Rondes[0].Table, TABLE_FORFEIT);
    EXPECT_EQ(t.joueurs[1].Rondes[0].Ronde, 1);
    EXPECT_EQ(t.joueurs[2].Rondes[0].Table, 0) << "a present player stays to be paired";
}

TEST(PairingGroups, SeparateCategoriesGroupByExactCode) {
    Tournament t = test::TournamentBuilder().players(4).build();
    t.hdr.CatSepares = 1;
    t.hdr.Val1 = {"+2000", "2000", "1800", ""};
    const int codes[] = {100, 200, 201, 300};
    for (std::size_t i = 0; i < 4; ++i) t.joueurs[i].CatIndex = codes[i];
    EXPECT_EQ(PairingGroupCount(t.hdr), 3);
    EXPECT_EQ(GroupPlayers(t, 2).size(), 1u) << "201 is not a player of group 2";
    t.hdr.CatSepares = 0;
    EXPECT_EQ(PairingGroupCount(t.hdr), 1);
    EXPECT_EQ(GroupPlayers(t, 1).size(), 4u);
}

} // namespace
} // namespace kelo
