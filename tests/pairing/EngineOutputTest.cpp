#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "pairing/EngineOutput.h"
#include "pairing/RoundEntries.h"
#include "scoring/Standings.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::TournamentBuilder;

constexpr const char* kUp = "\xE2\x96\xB2";
constexpr const char* kDown = "\xE2\x96\xBC";

Tournament NewRoundOf(Tournament t) {
    t.hdr.NbRondes = std::max(t.hdr.NbRondes, t.RondesJouees + 1);
    EXPECT_TRUE(NewRound(t));
    ComputeStandings(t, false);
    return t;
}

const RONDE& Current(const Tournament& t, int ni) {
    const JOUEUR* p = t.joueurs.FindNodeByNi(ni);
    return p->Rondes.at(static_cast<std::size_t>(t.RondesJouees - 1));
}

TEST(EngineOutputPairs, ReadsCountThenPairs) {
    const EnginePairs answer = ParseEnginePairs("3\n1 4\n2 0\n3 5\n", 5);
    EXPECT_EQ(answer.status, PairsStatus::Paired);
    EXPECT_EQ(answer.pairs, (std::vector<EnginePair>{{1, 4}, {2, 0}, {3, 5}}));
    // Line ends and trailing blanks of any kind; empty lines are skipped.
    EXPECT_EQ(ParseEnginePairs("2\r\n1 2  \r\n\r\n3 0\r\n", 3).pairs, (std::vector<EnginePair>{{1, 2}, {3, 0}}));
    // A pair naming somebody outside the group is left out, but still counted.
    EXPECT_EQ(ParseEnginePairs("2\n1 2\n7 3\n", 4).pairs, (std::vector<EnginePair>{{1, 2}}));
}

TEST(EngineOutputPairs, NoPairingAndDamage) {
    struct Case {
        const char* text;
        PairsStatus status;
    } cases[] = {
        {"0\n", PairsStatus::NoPairing},
        {"0", PairsStatus::NoPairing},
        {"", PairsStatus::Damaged},
        {"pairs\n1 2\n", PairsStatus::Damaged},
        {"-1\n", PairsStatus::Damaged},
        {"2\n1 2\n", PairsStatus::Damaged},              // cut short
        {"1\n1 2\n3 4\n", PairsStatus::Damaged},         // more pairs than counted
        {"1\n1 x\n", PairsStatus::Damaged},              // not two numbers
        {"2\n1 2\n2 3\n", PairsStatus::Damaged},         // a player in two pairs
        {"1\n3 3\n", PairsStatus::Damaged},              // a player against himself
        {"2\n1 0\n1 2\n", PairsStatus::Damaged},         // a bye and a game
        {"99999999999999999999\n1 2\n", PairsStatus::Damaged},
        {"1\n\xFF\xFE 2\n", PairsStatus::Damaged},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseEnginePairs(c.text, 4).status, c.status) << c.text;
}

TEST(EngineOutputPairs, TablesByOrderOfPairsWithByeAndHandicappedTable) {
    // Start numbers follow the standings: on equal (zero) points, the seed order.
    Tournament t = NewRoundOf(TournamentBuilder().players(5).build());
    t.joueurs.FindNodeByNi(1)->HandyTable = HANDY_TABLE_SET;
    const std::vector<EngineGroup> groups = BuildEngineGroups(t);
    TableCounters tables = FirstTables(t.hdr);
    ReadEnginePairs(t, groups[0], ParseEnginePairs("3\n1 4\n2 0\n3 5\n", 5).pairs, tables);

    // 1-4 involves the handicapped player: table 1001; 3-5 takes the first ordinary table.
    EXPECT_EQ(Current(t, 1), (RONDE{1, 1001, 4, RES_NONE, 1, 0, 0}));
    EXPECT_EQ(Current(t, 4), (RONDE{1, 1001, 1, RES_NONE, -1, 0, 0}));
    EXPECT_EQ(Current(t, 3), (RONDE{1, 1, 5, RES_NONE, 1, 0, 0}));
    EXPECT_EQ(Current(t, 5), (RONDE{1, 1, 3, RES_NONE, -1, 0, 0}));
    EXPECT_EQ(Current(t, 2), (RONDE{1, TABLE_BYE, -1, ByeResult(t.hdr), 0, 0, 0}));
    EXPECT_EQ(tables.ordinary, 2);
    EXPECT_EQ(tables.handy, 1002);
    for (int ni = 1; ni <= 5; ++ni) EXPECT_EQ(t.joueurs.FindNodeByNi(ni)->NbRound(), 1);
}

TEST(EngineOutputPairs, TablesRunOnFromOneCategoryToTheNext) {
    Tournament t = TournamentBuilder().players(20).build();
    t.hdr.CatSepares = 1;
    t.hdr.Val1[0] = "A";
    t.hdr.Val1[1] = "B";
    t.hdr.ByeValue = 1;
    for (JOUEUR& p : t.joueurs) p.CatIndex = p.Ni <= 10 ? 100 : 200;
    t.hdr.FirstTable = 3;
    t = NewRoundOf(std::move(t));
    const std::vector<EngineGroup> groups = BuildEngineGroups(t);
    ASSERT_EQ(groups.size(), 2u);
    TableCounters tables = FirstTables(t.hdr);
    const char* answer = "5\n1 2\n3 4\n5 6\n7 8\n9 10\n";
    for (const EngineGroup& g : groups) ReadEnginePairs(t, g, ParseEnginePairs(answer, 10).pairs, tables);
    // Within a category the start numbers follow Ni: pair k holds 2k - 1 and 2k.
    // Category 1 plays on tables 3-7, category 2 on 8-12.
    for (int ni = 1; ni <= 20; ++ni) {
        const int pairInCategory = ((ni - 1) % 10) / 2;
        const int table = 3 + pairInCategory + (ni > 10 ? 5 : 0);
        EXPECT_EQ(Current(t, ni).Table, table) << "player " << ni;
        EXPECT_EQ(Current(t, ni).Advers, ni % 2 == 1 ? ni + 1 : ni - 1) << "player " << ni;
    }
}

TEST(EngineOutputCheckList, FloatsFromTheMinusOneRoundColumn) {
    const std::string list = std::string("Nr\tPts\tName\t-1R\tRtg\n") +
                             "1\t1,5\tA\t" + kDown + "\t2000\n" +
                             "2\t0,5\tB\t " + kUp + " \t1900\n" +
                             "3\t1\tC\t\t1800\n" +
                             "4\t2,0\tD\tx\n" +
                             "0\t9\tE\t" + kDown + "\n" + // no player 0
                             "9\t9\tF\t" + kDown + "\n";  // nor 9
    const std::vector<CheckListLine> lines = ParseEngineCheckList(list, 5);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].start, 1);
    EXPECT_EQ(lines[0].floatMark, -1);
    EXPECT_EQ(lines[1].floatMark, 1);
    EXPECT_EQ(lines[2].floatMark, std::nullopt);
    EXPECT_EQ(lines[3].floatMark, std::nullopt);
    // Quarter points: 1,5 = 6; 0,5 = 2; 1 = 4; 2,0 = 8.
    EXPECT_EQ(lines[0].virtualPoints, 6);
    EXPECT_EQ(lines[1].virtualPoints, 2);
    EXPECT_EQ(lines[2].virtualPoints, 4);
    EXPECT_EQ(lines[3].virtualPoints, 8);

    // Without a "-1R" header no float is read.
    const std::vector<CheckListLine> noFloats = ParseEngineCheckList(std::string("Nr\tPts\n1\t0\t") + kDown + "\n", 5);
    ASSERT_EQ(noFloats.size(), 1u);
    EXPECT_EQ(noFloats[0].floatMark, std::nullopt);
}

TEST(EngineOutputCheckList, WritesFloatsAndAcceleratedVirtualPoints) {
    for (const int type : {SWISS, SWISS_ACCELERE}) {
        Tournament t = NewRoundOf(TournamentBuilder().type(type).players(2).build());
        const std::vector<EngineGroup> groups = BuildEngineGroups(t);
        ReadEngineCheckList(t, groups[0], ParseEngineCheckList(std::string("No\tPts\t-1R\n1\t1,5\t") + kDown + "\n", 2));
        EXPECT_EQ(Current(t, 1).Float, -1);
        // Only the accelerated Swiss takes the virtual points: 1,5 = 6 quarters.
        EXPECT_EQ(Current(t, 1).XtrPt, type == SWISS_ACCELERE ? 6 : 0) << "type " << type;
        EXPECT_EQ(Current(t, 2).Float, 0);
    }
}

TEST(EngineOutputFile, AnAnswerFarTooLargeIsNotRead) {
    test::TempDir dir;
    test::WriteFile(dir / "huge.txt", std::string((16u << 20) + 1, '1'));
    int error = 0;
    EXPECT_EQ(ReadAnswerFile(dir / "huge.txt", error), std::nullopt);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(ReadAnswerFile(dir / "missing.txt", error), std::nullopt);
    EXPECT_EQ(error, ENOENT);
    test::WriteFile(dir / "small.txt", "1\n1 2\n");
    EXPECT_EQ(ReadAnswerFile(dir / "small.txt", error), "1\n1 2\n");
}

} // namespace
} // namespace kelo
