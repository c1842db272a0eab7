// The lines of a player card: opponent, running score and rating expectation.

#include "scoring/PlayerCard.h"

#include <sstream>

#include <gtest/gtest.h>

#include "scoring/Standings.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

const std::string kHalf = "\xBD"; // "½" in code page 1252

class PlayerCardTest : public ::testing::Test {
  protected:
    PlayerCardTest() {
        std::istringstream in("_ABBREV_BLANC=Wh\n_ABBREV_NOIR=Bk\n_BYE=Free\n_ABSENT=Away\n_FORFAIT=Gone\n");
        tr.texts().Load(in);
    }

    // A card is shown after a standings run, which stores the scores it reads.
    std::vector<LigneFiche> Lines(Tournament& t, int ni) {
        ComputeStandings(t, true);
        return PlayerCard(t, tr).CardLines(*t.joueurs.FindNodeByNi(ni));
    }

    Translator tr;
};

TEST(ExpectedScore, BandEdgesOfTheFideTable) {
    // k is the index of the first band bound >= |d|: bound 0 is 3, bound 1 is 10,
    // bound 42 is 411, the last (49) is 735; past 735 k falls back to 42.
    const struct {
        int difference, expected;
    } cases[] = {
        {0, 50},   {3, 50},   {4, 51},    {10, 51}, {11, 52}, {400, 92}, {411, 92}, {412, 93},
        {735, 99}, {736, 92}, {5000, 92}, {-3, 50}, {-4, 49}, {-411, 8}, {-735, 1}, {-736, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpectedScore(c.difference), c.expected) << c.difference;
}

TEST_F(PlayerCardTest, GameOverTheBoardCarriesItsExpectation) {
    const struct {
        int own, opponent, result, expected, difference;
    } cases[] = {
        {2000, 1600, RES_WIN, 92, 8},        // d = 400: 100 - 92
        {1600, 2000, RES_LOSS, 8, -8},       // d = -400: 0 - 8
        {2100, 1500, RES_WIN, 92, 8},        // d = 600 limited to 400 (unlimited it would be 98)
        {1800, 1800, RES_DRAW, 50, 0},       // 50 - 50
        {1800, 1800, RES_LOSS, 50, -50},     // 0 - 50
        {1800, 1800, RES_ZERO_ZERO, 50, 0},  // "0-0" is in the half class
        {1820, 1800, RES_HALF_ZERO, 53, -3}, // d = 20 falls under bound 3 (25): 50 - 53
    };
    for (const auto& c : cases) {
        Tournament t = test::TournamentBuilder()
                           .players(2)
                           .rounds(1)
                           .rating(1, c.own)
                           .rating(2, c.opponent)
                           .game(1, 1, 2, c.result)
                           .build();
        const LigneFiche line = Lines(t, 1).at(0);
        EXPECT_EQ(line.expected, c.expected) << c.own << " v " << c.opponent << " result " << c.result;
        EXPECT_EQ(line.difference, c.difference) << c.own << " v " << c.opponent << " result " << c.result;
        EXPECT_FALSE(line.forfeitOrBye);
    }
}

TEST_F(PlayerCardTest, ForfeitsHaveNoExpectationAndAreFlagged) {
    const struct {
        int result;
        std::string text;
        int points; // standard Swiss, quarter points
    } cases[] = {
        {RES_WIN_FF, "1FF", 4},
        {RES_LOSS_FF, "0ff", 0},
        {RES_HALF_FF, kHalf + "ff", 2},
        {RES_DOUBLE_FF, "0ff", 0},
    };
    for (const auto& c : cases) {
        Tournament t = test::TournamentBuilder()
                           .players(2)
                           .rounds(1)
                           .rating(1, 2000)
                           .rating(2, 1600)
                           .game(1, 1, 2, c.result)
                           .build();
        const LigneFiche line = Lines(t, 1).at(0);
        EXPECT_EQ(line.result, c.text);
        EXPECT_EQ(line.opponent, 2) << c.text; // the opponent was paired all the same
        EXPECT_EQ(line.expected, 0) << c.text;
        EXPECT_EQ(line.difference, 0) << c.text;
        EXPECT_TRUE(line.forfeitOrBye) << c.text;
        EXPECT_EQ(line.runningScore, c.points) << c.text;
    }
}

TEST_F(PlayerCardTest, LineShowsTheOpponentFromEachSide) {
    Tournament t = test::TournamentBuilder().players(2).rounds(1).rating(1, 2300).game(1, 1, 2, RES_WIN).build();
    JOUEUR& white = *t.joueurs.FindNodeByNi(1);
    white.Club = "Cercle Royal";
    white.Pays = "FRA";
    white.ExtraPts = 2;
    white.Rondes[0].Float = -1;
    t.joueurs.FindNodeByNi(2)->Rondes[0].Float = 1;

    const LigneFiche black = Lines(t, 2).at(0);
    EXPECT_EQ(black.round, 1);
    EXPECT_EQ(black.opponent, 1);
    EXPECT_EQ(black.opponentName, "Player0001, Test");
    EXPECT_EQ(black.opponentClub, "Cercle Royal");
    EXPECT_EQ(black.opponentCountry, "FRA");
    EXPECT_EQ(black.opponentRating, 2300);
    EXPECT_EQ(black.opponentScore, 6); // the win (4) and the extra points (2)
    EXPECT_EQ(black.colour, 'B');      // first letter of "Bk"
    EXPECT_EQ(black.floatMark, '^');
    EXPECT_EQ(black.result, "0");

    const LigneFiche whiteLine = PlayerCard(t, tr).CardLine(white, 0, 0);
    EXPECT_EQ(whiteLine.colour, 'W');
    EXPECT_EQ(whiteLine.floatMark, 'v');
    EXPECT_EQ(whiteLine.result, "1");
    EXPECT_EQ(whiteLine.opponentScore, 0);
}

TEST_F(PlayerCardTest, MarksOpponentsWhoseTieBreakScoreDiffers) {
    // Round 1: 1 beats 2, 3 has a full-point bye, 4 is absent. Round 2: 3 beats 1, 2 beats 4.
    Tournament t = test::TournamentBuilder()
                       .players(4)
                       .rounds(2)
                       .bye(1, 3, RES_BYE_1)
                       .absent(1, 4)
                       .game(2, 3, 1, RES_WIN)
                       .game(2, 2, 4, RES_WIN)
                       .build();
    const std::vector<LigneFiche> lines = Lines(t, 1);
    // Player 2 played both games: 0 + 4 either way.
    EXPECT_FALSE(lines.at(0).adjustedScoreDiffers);
    // Player 3 stands on 4 + 4 = 8, but the tie-breaks count his bye as a draw: 2 + 4 = 6.
    EXPECT_EQ(lines.at(1).opponentScore, 8);
    EXPECT_TRUE(lines.at(1).adjustedScoreDiffers);
}

TEST_F(PlayerCardTest, RunningScoreThroughByeAbsenceAndWithdrawal) {
    // Byes are worth ½, the first absence up to round 5 is worth ½.
    Tournament t = test::TournamentBuilder()
                       .players(4)
                       .rounds(6)
                       .bye(2, 1, RES_BYE_1)
                       .absent(3, 1)
                       .absent(4, 1)
                       .game(5, 2, 1, RES_DRAW)
                       .table(6, 1, TABLE_FORFEIT)
                       .result(6, 1, RES_NONE)
                       .build();
    t.hdr.ByeValue = 1;
    t.hdr.AbsValue = 1;
    t.hdr.AbsNbFois = 1;
    t.hdr.AbsJusque = 5;
    const struct {
        int running;
        std::string result, name;
        int opponent;
        bool forfeitOrBye;
    } expected[] = {
        {4, "1", "Player0002, Test", 2, false},    // win: 4
        {6, kHalf, "Free", 0, true},               // the " 1Bye  " entry is valued by ByeValue: + 2
        {8, kHalf, "Away", 0, false},              // first absence: + 2
        {8, "0", "Away", 0, false},                // second absence exceeds AbsNbFois: + 0
        {10, kHalf, "Player0002, Test", 2, false}, // draw: + 2
        {10, "-", "Gone", 0, false},               // withdrawn: nothing
    };
    const std::vector<LigneFiche> lines = Lines(t, 1);
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].round, static_cast<int>(i) + 1);
        EXPECT_EQ(lines[i].runningScore, expected[i].running) << "round " << i + 1;
        EXPECT_EQ(lines[i].result, expected[i].result) << "round " << i + 1;
        EXPECT_EQ(lines[i].opponentName, expected[i].name) << "round " << i + 1;
        EXPECT_EQ(lines[i].opponent, expected[i].opponent) << "round " << i + 1;
        EXPECT_EQ(lines[i].forfeitOrBye, expected[i].forfeitOrBye) << "round " << i + 1;
    }
    EXPECT_EQ(lines[1].colour, '-');
    EXPECT_EQ(lines[1].expected, 0);
    EXPECT_EQ(PlayerCard(t, tr).CardLine(*t.joueurs.FindNodeByNi(1), 4, 7).runningScore, 9); // 7 carried + 2
}

TEST_F(PlayerCardTest, PresenceBonusOf321OnlyForFullGames) {
    // Win 12, draw 8, loss 4, bye 8, presence 4 (set), also for byes.
    Tournament t = test::TournamentBuilder()
                       .type(SWISS_321)
                       .players(2)
                       .rounds(3)
                       .game(1, 1, 2, RES_DRAW)
                       .game(2, 1, 2, RES_HALF_ZERO)
                       .bye(3, 1, RES_BYE_0)
                       .absent(3, 2)
                       .build();
    t.hdr.Sw321Pre = 4;
    t.hdr.Sw321PreBye = 1;

    const std::vector<LigneFiche> first = Lines(t, 1);
    EXPECT_EQ(first.at(0).runningScore, 12); // draw 8 + presence 4
    EXPECT_EQ(first.at(1).runningScore, 20); // "½-0": + 8, no presence (the standings give it one)
    EXPECT_EQ(first.at(1).result, kHalf);
    EXPECT_EQ(first.at(2).runningScore, 32); // bye 8 + the bye's presence 4 only
    EXPECT_EQ(first.at(2).result, "2B");     // the 3-2-1 bye value, 8 / 4

    const std::vector<LigneFiche> second = Lines(t, 2);
    EXPECT_EQ(second.at(1).runningScore, 16); // 12, then "0-½": + 4, no presence
}

TEST_F(PlayerCardTest, TotalsUnderTheLines) {
    // Rated 2000: beats 1600 (expected 92, +8), draws 2000 (50, 0), then a bye (nothing).
    Tournament t = test::TournamentBuilder()
                       .players(3)
                       .rounds(3)
                       .rating(1, 2000)
                       .rating(2, 1600)
                       .rating(3, 2000)
                       .game(2, 1, 3, RES_DRAW)
                       .bye(2, 2, RES_BYE_1)
                       .bye(3, 1, RES_BYE_1)
                       .game(3, 2, 3, RES_WIN)
                       .build();
    const std::vector<LigneFiche> lines = Lines(t, 1);
    const CardTotals totals = PlayerCard(t, tr).Totals(*t.joueurs.FindNodeByNi(1), lines);
    EXPECT_EQ(totals.aro, 1800); // (1600 + 2000) / 2, the bye is no game
    EXPECT_EQ(totals.expectedSum, 142);
    EXPECT_EQ(totals.differenceSum, 8);
}

} // namespace
} // namespace kelo
