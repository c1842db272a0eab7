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

// A player's start number: his place in the initial ranking of his group.
int StartOf(Tournament& t, int ni) {
    for (const EngineGroup& g : BuildEngineGroups(t))
        for (std::size_t i = 0; i < g.players.size(); ++i)
            if (g.players[i]->Ni == ni) return static_cast<int>(i) + 1;
    return 0;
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

    // The start numbers are the initial ranking, whatever the scores: 1, 3 and 5 lead
    // with 2 points, 2 and 4 have none, and each keeps the number he had in round 1.
    const std::string expected =
        "012 Open Test\r\n"
        "132                                                                                        24.01.20  24.01.20  24.01.20  \r\n"
        "XXR 5\r\n"
        "001    1 w    Player0001, Test                  2375 BEL           0 1990/01/01  2.0    1     2 w 1     2 w 1  \r\n"
        "001    2 m    Player0002, Test                  2350 BEL           0 1990/01/01  0.0    2     1 b 0     1 b 0  \r\n"
        "001    3 w    Player0003, Test                  2325 BEL           0 1990/01/01  2.0    3     4 w 1     4 w 1  \r\n"
        "001    4 m    Player0004, Test                  2300 BEL           0 1990/01/01  0.0    4     3 b 0     3 b 0  \r\n"
        "001    5 w    Player0005, Test                  2275 BEL           0 1990/01/01  2.0    5  0000 - U  0000 - U  \r\n"
        "XXZ 4\r\n"
        "XXA    1  0.0  0.0  0.0\r\n"
        "XXA    2  0.0  0.0  0.5\r\n"
        "XXA    3  0.0  0.0  0.0\r\n"
        "XXA    4  0.0  0.0  0.0\r\n"
        "XXA    5  0.0  0.0  0.0\r\n"
        "XXP 1 2\r\n"
        "XXP 3 5\r\n";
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

    struct Case {
        int round, ni;
        const char* block;
    } cases[] = {
        // Every bye is the pairing-allocated one, whatever its code: the engine must know who
        // had it. All are worth the bye value (a point here), as the standings count them.
        {1, 1, "0000 - U  "},
        {1, 2, "0000 - U  "},
        {1, 4, "0000 - U  "},
        {2, 3, "0000 - =  "}, // first absence, before AbsJusque: half a point
        {3, 3, "0000 - Z  "}, // a second absence is one more than AbsNbFois
        {4, 4, "0000 - Z  "}, // after AbsJusque
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundBlock(text, StartOf(t, c.ni), c.round), c.block) << "round " << c.round << ", player " << c.ni;
    EXPECT_EQ(LinesOf(text, "XXS"), "") << "the TRF point system";

    // A bye worth half a point or none: the XXS line says so, so that the points add up.
    for (const auto& [byeValue, pab] : {std::pair{1, "0.5"}, std::pair{2, "0.0"}}) {
        t.hdr.ByeValue = byeValue;
        ComputeStandings(t, false);
        EXPECT_EQ(LinesOf(InputOfGroup(t, 0), "XXS"),
                  Format("XXS WW=1.0 BW=1.0 WD=0.5 BD=0.5 WL=0.0 BL=0.0 FW=1.0 FL=0.0 PAB=%s FPB=1.0 HPB=0.5 ZPB=0.0\r\n", pab));
    }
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

// The letter of a game tells the points each player has from it: "0-0", half a point each
// in standard scoring, is a "=" for each; "1/2-0" a "=" and a "0".
TEST(EngineInput, EachLetterCarriesThePointsOfItsPlayer) {
    Tournament t = ReadyToPair(TournamentBuilder()
                                   .players(4)
                                   .rounds(1)
                                   .game(1, 1, 2, RES_ZERO_ZERO)
                                   .game(1, 3, 4, RES_HALF_ZERO)
                                   .build(),
                               3);
    const std::string text = InputOfGroup(t, 0);
    EXPECT_EQ(RoundBlock(text, 1, 1), "   2 w =  ");
    EXPECT_EQ(RoundBlock(text, 2, 1), "   1 b =  ");
    EXPECT_EQ(RoundBlock(text, 3, 1), "   4 w =  ");
    EXPECT_EQ(RoundBlock(text, 4, 1), "   3 b 0  ");
    EXPECT_EQ(LinesOf(text, "XXS"), "");
}

// 3-2-1 (3, 2, 1 for win, draw, loss, 2 for the bye) is not the point system engines assume:
// the XXS line states it, so that the letters add up to the points of columns 81-84.
TEST(EngineInput, SwissThreeTwoOneStatesItsPointSystem) {
    const auto build = [](int presence, bool presenceForBye) {
        Tournament t = TournamentBuilder()
                           .type(SWISS_321)
                           .players(5)
                           .rounds(2)
                           .bye(1, 5, RES_BYE_0)
                           .bye(2, 5, RES_BYE_0)
                           .build();
        t.hdr.Sw321Win = 12, t.hdr.Sw321Nul = 8, t.hdr.Sw321Los = 4, t.hdr.Sw321Bye = 8;
        t.hdr.Sw321Pre = presence;
        t.hdr.Sw321PreBye = presenceForBye ? 1 : 0;
        t.hdr.ByeValue = 2;
        return ReadyToPair(std::move(t), 5);
    };
    Tournament plain = build(0, false);
    std::string text = InputOfGroup(plain, 0);
    EXPECT_EQ(LinesOf(text, "XXS"),
              "XXS WW=3.0 BW=3.0 WD=2.0 BD=2.0 WL=1.0 BL=1.0 FW=3.0 FL=1.0 PAB=2.0 FPB=3.0 HPB=2.0 ZPB=0.0\r\n");
    EXPECT_EQ(RoundBlock(text, 5, 2), "0000 - U  ") << "the bye worth 2 points is the pairing-allocated one";
    EXPECT_NE(text.find(" 6.0    1 "), std::string::npos) << "two wins: 6 points in columns 81-84\n" << text;

    // Presence points (1, also for the bye) come with every game and with a forfeit won.
    Tournament present = build(4, true);
    EXPECT_EQ(LinesOf(InputOfGroup(present, 0), "XXS"),
              "XXS WW=4.0 BW=4.0 WD=3.0 BD=3.0 WL=2.0 BL=2.0 FW=4.0 FL=1.0 PAB=3.0 FPB=4.0 HPB=3.0 ZPB=0.0\r\n");

    // An absence is worth nothing in 3-2-1, even when the half-point absence rule is on.
    Tournament absent = TournamentBuilder().type(SWISS_321).players(4).rounds(2).absent(2, 4).build();
    absent.hdr.Sw321Win = 12, absent.hdr.Sw321Nul = 8, absent.hdr.Sw321Los = 4, absent.hdr.Sw321Bye = 8;
    absent.hdr.AbsValue = 1, absent.hdr.AbsNbFois = 1, absent.hdr.AbsJusque = 3;
    absent = ReadyToPair(std::move(absent), 5);
    text = InputOfGroup(absent, 0);
    EXPECT_EQ(RoundBlock(text, 4, 2), "0000 - Z  ");
    EXPECT_NE(LinesOf(text, "XXS"), "");

    // "0-0" is worth nothing in 3-2-1, a loss 1 point: no letter tells it, and an XXS line would
    // make the engine refuse the points. The line is left out; the engine pairs on columns 81-84.
    Tournament doubleLoss = build(0, false);
    for (const int ni : {1, 2}) {
        RONDE& e = doubleLoss.joueurs.FindNodeByNi(ni)->Rondes[0];
        e.Result = RES_ZERO_ZERO;
    }
    ComputeStandings(doubleLoss, false);
    text = InputOfGroup(doubleLoss, 0);
    EXPECT_EQ(RoundBlock(text, 1, 1), "   2 w 0  ");
    EXPECT_EQ(LinesOf(text, "XXS"), "");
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
    // Round j shows (games before j) x 1 point / 2: player 1 0, 0.5, 1.0; player 2 0, 0, 0.5,
    // every value in five columns (round 1 too), values in columns 10-13, 15-18, 20-23.
    const std::string lines = LinesOf(InputOfGroup(t, 0), "XXA");
    EXPECT_NE(lines.find(Format("XXA %4d  0.0  0.5  1.0\r\n", StartOf(t, 1))), std::string::npos) << lines;
    EXPECT_NE(lines.find(Format("XXA %4d  0.0  0.0  0.5\r\n", StartOf(t, 2))), std::string::npos) << lines;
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
