#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/TextUtil.h"
#include "pairing/EngineInput.h"
#include "pairing/RoundEntries.h"
#include "scoring/Standings.h"
#include "support/GoldenText.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::ExpectSameText;
using test::SplitLines;

using test::TournamentBuilder;

// Creates the round to pair and the standings the engine order comes from.
Tournament ReadyToPair(Tournament t, int nbRondes) {
    t.hdr.NbRondes = nbRondes;
    t.hdr.Dates = std::vector<std::string>(static_cast<std::size_t>(nbRondes), "20/01/2024");
    EXPECT_TRUE(NewRound(t));
    ComputeStandings(t, false);
    return t;
}

std::string InputOfGroup(Tournament& t, std::size_t index, std::string_view colour = "white1") {
    SetRoundExtraPoints(t);
    const std::vector<EngineGroup> groups = BuildEngineGroups(t);
    return index < groups.size() ? EngineInputText(t, groups[index], colour) : "";
}

// The lines of a text that begin with a record type.
std::string LinesOf(const std::string& text, std::string_view type) {
    std::string found;
    for (const std::string& line : SplitLines(text))
        if (line.rfind(type, 0) == 0) found += line;
    return found;
}

// The 10-column block of a round on the player line of a start number.
std::string RoundBlock(const std::string& text, int start, int round) {
    const std::string prefix = Format("001 %4d ", start);
    for (const std::string& line : SplitLines(text))
        if (line.rfind(prefix, 0) == 0) return line.substr(91 + 10 * static_cast<std::size_t>(round - 1), 10);
    return "<no player>";
}

TEST(EngineInputGolden, FirstRoundOfANineRoundSwiss) {
    Tournament t = TournamentBuilder("Open Test").players(4).build();
    JOUEUR* first = t.joueurs.FindNodeByNi(1);
    first->Titre = 5; // FM
    first->MatFIDE = 4600123;
    t.joueurs.FindNodeByNi(2)->DateNaissance = "19850412";
    t.joueurs.FindNodeByNi(3)->DateNaissance = "";
    t.joueurs.FindNodeByNi(4)->Nom = "M\xFCller, \xC9ric";
    t = ReadyToPair(std::move(t), 9);

    // Ratings are 2400 - 25 x Ni; Sexe 2 (odd Ni) is "w". Dates are written yy.mm.dd from column 92.
    const std::string expected =
        "012 Open Test\r\n"
        "132                                                                                        24.01.20  \r\n"
        "XXC white1\r\n"
        "XXR 9\r\n"
        "001    1 w FM Player0001, Test                  2375 BEL     4600123 1990/01/01  0.0    1  \r\n"
        "001    2 m    Player0002, Test                  2350 BEL           0 1985/04/12  0.0    2  \r\n"
        "001    3 w    Player0003, Test                  2325 BEL           0             0.0    3  \r\n"
        "001    4 m    Mueller, Eric                     2300 BEL           0 1990/01/01  0.0    4  \r\n";
    ExpectSameText(InputOfGroup(t, 0), expected);
}

TEST(EngineInputGolden, ThirdRoundWithByesAnAbsenteeExtraPointsAndForbiddenPairs) {
    // Rounds 1-2: 1 beats 2, 3 beats 4 (white wins), 5 has the full-point bye.
    Tournament t = TournamentBuilder("Open Test").players(5).rounds(2).build();
    t.joueurs.FindNodeByNi(4)->Absent = ABSENT_ABSENT;
    t.joueurs.FindNodeByNi(2)->ExtraPts = 2;
    t.hdr.Exclusions = 0;
    t.hdr.ExclValues = "1,2:3,5";
    t = ReadyToPair(std::move(t), 5);

    // 1, 3 and 5 have 2 points, 2 and 4 none; equal scores keep the seed order,
    // so the start numbers are 1->1, 3->2, 5->3, 2->4, 4->5.
    const std::string expected =
        "012 Open Test\r\n"
        "132                                                                                        24.01.20  24.01.20  24.01.20  \r\n"
        "XXR 5\r\n"
        "001    1 w    Player0001, Test                  2375 BEL           0 1990/01/01  2.0    1     4 w 1     4 w 1  \r\n"
        "001    2 w    Player0003, Test                  2325 BEL           0 1990/01/01  2.0    3     5 w 1     5 w 1  \r\n"
        "001    3 w    Player0005, Test                  2275 BEL           0 1990/01/01  2.0    5  0000 - U  0000 - U  \r\n"
        "001    4 m    Player0002, Test                  2350 BEL           0 1990/01/01  0.0    2     1 b 0     1 b 0  \r\n"
        "001    5 m    Player0004, Test                  2300 BEL           0 1990/01/01  0.0    4     2 b 0     2 b 0  \r\n"
        "XXZ 5\r\n"
        "XXA    1  0.0  0.0  0.0\r\n"
        "XXA    2  0.0  0.0  0.0\r\n"
        "XXA    3  0.0  0.0  0.0\r\n"
        "XXA    4  0.0  0.0  0.5\r\n"
        "XXA    5  0.0  0.0  0.0\r\n"
        "XXP 1 4\r\n"
        "XXP 2 3\r\n";
    ExpectSameText(InputOfGroup(t, 0), expected);
}

TEST(EngineInput, RoundBlocksOfEntriesWithoutOpponent) {
    Tournament t = TournamentBuilder()
                       .players(4)
                       .rounds(4)
                       .bye(1, 1, RES_BYE_1)
                       .bye(1, 2, RES_BYE_HALF)
                       .bye(1, 4, RES_BYE_0)
                       .absent(2, 3)
                       .absent(3, 3)
                       .absent(4, 4)
                       .build();
    t.hdr.AbsValue = 1;
    t.hdr.AbsNbFois = 1;
    t.hdr.AbsJusque = 3;
    t = ReadyToPair(std::move(t), 6);
    const std::string text = InputOfGroup(t, 0);
    const auto startOf = [&t](int ni) { return t.joueurs.FindNodeByNi(ni)->Classement; };

    struct Case {
        int round, ni;
        const char* block;
    } cases[] = {
        {1, 1, "0000 - U  "}, // full-point bye
        {1, 2, "0000 - =  "}, // half-point bye
        {1, 4, "0000 - -  "}, // zero-point bye
        {2, 3, "0000 - =  "}, // first absence, before AbsJusque: half a point
        {3, 3, "0000 - Z  "}, // a second absence is one more than AbsNbFois
        {4, 4, "0000 - Z  "}, // after AbsJusque
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundBlock(text, startOf(c.ni), c.round), c.block) << "round " << c.round << ", player " << c.ni;
}

TEST(EngineInput, ResultCharactersOfGames) {
    struct Case {
        int code;
        char mark;
    } cases[] = {{RES_DRAW, '='}, {RES_WIN_FF, '+'}, {RES_LOSS_FF, '-'}, {RES_HALF_FF, '='}, {RES_ZERO_HALF, '0'},
                 {RES_DOUBLE_FF, '-'}};
    for (const Case& c : cases) {
        Tournament t = ReadyToPair(TournamentBuilder().players(2).rounds(1).result(1, 1, c.code).build(), 3);
        // The opponent's start number is the other of 1 and 2, whoever leads.
        const int start = t.joueurs.FindNodeByNi(1)->Classement;
        EXPECT_EQ(RoundBlock(InputOfGroup(t, 0), start, 1), Format("%4d w %c  ", 3 - start, c.mark)) << "result " << c.code;
    }
}

TEST(EngineInput, AbsenteesGoOnXxzLinesOf21Numbers) {
    Tournament t = TournamentBuilder().players(25).build();
    for (int ni = 1; ni <= 23; ++ni) t.joueurs.FindNodeByNi(ni)->Absent = ABSENT_FORFEIT;
    t = ReadyToPair(std::move(t), 7);
    // Everybody on 0 points: start number = seed = Ni.
    std::string expected = "XXZ 1";
    for (int start = 2; start <= 21; ++start) expected += Format(" %d", start);
    expected += "\r\nXXZ 22 23\r\n";
    EXPECT_EQ(LinesOf(InputOfGroup(t, 0), "XXZ"), expected);
}

TEST(EngineInput, FirstBoardColourIsWrittenInRoundOneOnly) {
    std::mt19937 random(1);
    TournamentHeader h;
    h.ApparOrder = 1;
    EXPECT_EQ(FirstBoardColour(h, random), "black1");
    h.ApparOrder = 2;
    const std::string drawn = FirstBoardColour(h, random);
    EXPECT_TRUE(drawn == "white1" || drawn == "black1");

    Tournament t = ReadyToPair(TournamentBuilder().players(4).rounds(1).build(), 5);
    EXPECT_EQ(LinesOf(InputOfGroup(t, 0, "black1"), "XXC"), "");
}

TEST(EngineInput, SwissThreeTwoOneAddsThePresencePointsOfEarlierRounds) {
    Tournament t = TournamentBuilder().type(SWISS_321).players(2).rounds(2).build();
    t.hdr.Sw321Pre = 4;
    // Player 2 was absent in round 1: no result there, no presence point.
    t.joueurs.FindNodeByNi(2)->Rondes[0] = RONDE{1, TABLE_ABSENT, -1, RES_NONE, 0, 0, 0};
    t = ReadyToPair(std::move(t), 5);
    const auto startOf = [&t](int ni) { return t.joueurs.FindNodeByNi(ni)->Classement; };
    // Round j shows (games before j) x 1 point / 2: player 1 0, 0.5, 1.0; player 2 0, 0, 0.5.
    const std::string lines = LinesOf(InputOfGroup(t, 0), "XXA");
    EXPECT_NE(lines.find(Format("XXA %4d 0.0  0.5  1.0\r\n", startOf(1))), std::string::npos) << lines;
    EXPECT_NE(lines.find(Format("XXA %4d 0.0  0.0  0.5\r\n", startOf(2))), std::string::npos) << lines;
}

TEST(EngineInput, AcceleratedVirtualPointsByAccelerationGroup) {
    struct Case {
        int players, nbRondes, round, start;
        const char* line;
    } cases[] = {
        // 50 players, 9 rounds: 3 groups of 16, 16, 18 on 8/4/0 quarter points, lowered by 4/2/0 at rounds 3 and 5.
        {50, 9, 5, 1, "XXA    1  2.0  2.0  1.0  1.0  0.0"},
        {50, 9, 5, 16, "XXA   16  2.0  2.0  1.0  1.0  0.0"},
        {50, 9, 5, 17, "XXA   17  1.0  1.0  0.5  0.5  0.0"},
        {50, 9, 5, 32, "XXA   32  1.0  1.0  0.5  0.5  0.0"},
        {50, 9, 5, 33, "XXA   33  0.0  0.0  0.0  0.0  0.0"},
        // 80 players, 9 rounds: 4 groups of 20 on 12/8/4/0, changes at rounds 2, 3 and 5.
        {80, 9, 5, 1, "XXA    1  3.0  2.0  1.0  1.0  0.0"},
        {80, 9, 5, 21, "XXA   21  2.0  1.0  0.5  0.5  0.0"},
        {80, 9, 5, 41, "XXA   41  1.0  0.5  0.0  0.0  0.0"},
        // 20 players, 7 rounds: 2 groups of 10 on 4/0, lowered by 4 at round 7 / 2 = 3.
        {20, 7, 4, 10, "XXA   10  1.0  1.0  0.0  0.0"},
        {20, 7, 4, 11, "XXA   11  0.0  0.0  0.0  0.0"},
        // Fewer than 16 players: one group without acceleration.
        {15, 7, 2, 1, "XXA    1  0.0  0.0"},
    };
    for (const Case& c : cases) {
        Tournament t = TournamentBuilder().type(SWISS_ACCELERE).players(c.players).build();
        t.hdr.NbRondes = c.nbRondes;
        for (int r = 1; r < c.round; ++r) ASSERT_TRUE(NewRound(t));
        t = ReadyToPair(std::move(t), c.nbRondes);
        const std::string lines = LinesOf(InputOfGroup(t, 0), "XXA");
        EXPECT_NE(lines.find(std::string(c.line) + "\r\n"), std::string::npos)
            << c.players << " players, start " << c.start << "\n" << lines;
    }
}

TEST(EngineInput, ForbiddenPairsStayWithinEachCategory) {
    // Category 1: players 1-3, category 2: players 4-7; on equal points the start numbers follow Ni.
    Tournament t = TournamentBuilder().players(7).build();
    t.hdr.CatSepares = 1;
    t.hdr.Val1[0] = "A";
    t.hdr.Val1[1] = "B";
    const int clubs[] = {12, 7, 12, 12, 12, 0, 0};
    const char* countries[] = {"BEL", "FRA", "FRA", "FRA", "FRA", "", ""};
    for (int ni = 1; ni <= 7; ++ni) {
        JOUEUR* p = t.joueurs.FindNodeByNi(ni);
        p->CatIndex = ni <= 3 ? 100 : 200;
        p->ClubNr = clubs[ni - 1];
        p->Pays = countries[ni - 1];
    }
    t = ReadyToPair(std::move(t), 5);

    struct Case {
        int mode;
        const char* values;
        const char* first;  // category 1
        const char* second; // category 2
    } cases[] = {
        {-1, "1,3", "", ""},
        {0, "1,4,3:5,6", "XXP 1 3\r\n", "XXP 2 3\r\n"}, // player 4 is not in category 1
        {1, "12:7", "XXP 1 3\r\n", "XXP 1 2\r\n"},
        {2, "FRA", "XXP 2 3\r\n", "XXP 1 2\r\n"},
        {3, "", "XXP 1 3\r\n", "XXP 1 2\r\n"}, // players without a club are no club
        {4, "", "XXP 2 3\r\n", "XXP 1 2\r\n"}, // nor without a country
    };
    for (const Case& c : cases) {
        t.hdr.Exclusions = c.mode;
        t.hdr.ExclValues = c.values;
        EXPECT_EQ(LinesOf(InputOfGroup(t, 0), "XXP"), c.first) << "mode " << c.mode;
        EXPECT_EQ(LinesOf(InputOfGroup(t, 1), "XXP"), c.second) << "mode " << c.mode;
        EXPECT_EQ(t.hdr.ExclValues, c.values);
    }
}

} // namespace
} // namespace kelo
