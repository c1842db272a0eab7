// Results from a CSV file into the pairings: both entries of each game, and
// every refusal named, the whole file refused with it.

#include <gtest/gtest.h>

#include "exchange/ExchangeFixture.h"
#include "exchange/ResultsImport.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::ExchangeTest;

// Round 1: 1-2 and 3-4 without results; round 2: 1-3 with a result, 2-4 without.
Tournament Paired() {
    return test::TournamentBuilder("Open")
        .players(4)
        .rounds(2)
        .game(1, 1, 2, RES_NONE)
        .game(1, 3, 4, RES_NONE)
        .game(2, 1, 3, RES_DRAW)
        .game(2, 4, 2, RES_NONE)
        .build();
}

int ResultOf(const Tournament& t, int ni, int round) {
    return t.joueurs.FindNodeByNi(ni)->Rondes.at(static_cast<std::size_t>(round - 1)).Result;
}

TEST_F(ExchangeTest, ResultsEnterBothEntriesOfEachGame) {
    Tournament t = Paired();
    const auto result = ReadResultsCsv(ctx(), t,
                                       "/ results of the evening\n[RESULTS]\n[ROUND];1\n1;2;1-0\n4;3;1/2-0\n"
                                       "[ROUND];2\n1;3;1/2\n2;4;0-1ff\n");
    EXPECT_FALSE(result.report.HasEvents()) << result.report.Text();
    EXPECT_EQ(result.entered, 4);
    EXPECT_EQ(ResultOf(t, 1, 1), RES_WIN);
    EXPECT_EQ(ResultOf(t, 2, 1), RES_LOSS);
    // The first player named scores first, whatever his colour.
    EXPECT_EQ(ResultOf(t, 4, 1), RES_HALF_ZERO);
    EXPECT_EQ(ResultOf(t, 3, 1), RES_ZERO_HALF);
    EXPECT_EQ(ResultOf(t, 2, 2), RES_LOSS_FF);
    EXPECT_EQ(ResultOf(t, 4, 2), RES_WIN_FF);
}

struct RefusedResults {
    const char* name;
    const char* lines; // after "[RESULTS]"
    const char* key;
};

class RefusedResultsTest : public ExchangeTest, public ::testing::WithParamInterface<RefusedResults> {};

TEST_P(RefusedResultsTest, RefusesTheWholeFileAndNamesTheLine) {
    Tournament t = Paired();
    const auto result = ReadResultsCsv(ctx(), t, std::string("[RESULTATS]\n[RONDE];1\n1;2;1-0\n") + GetParam().lines);
    ASSERT_EQ(result.report.Events().size(), 1u) << result.report.Text();
    EXPECT_EQ(result.report.Events()[0].key, GetParam().key);
    EXPECT_EQ(result.report.Events()[0].line, 4);
    EXPECT_EQ(ResultOf(t, 1, 1), RES_NONE); // the good line is not entered either
}

INSTANTIATE_TEST_SUITE_P(Lines, RefusedResultsTest,
                         ::testing::Values(RefusedResults{"UnknownPlayer", "3;99;1-0\n", "_JOUEUR_INCONNU"},
                                           RefusedResults{"NoSuchPairing", "1;3;1-0\n", "_RES_CSV_PAS_D_APPARIEMENT"},
                                           RefusedResults{"UnknownNotation", "3;4;2-0\n", "_RES_CSV_RESULTAT_INCONNU"},
                                           RefusedResults{"NoSuchRound", "[RONDE];9\n", "_RES_CSV_RONDE_INCONNUE"}),
                         [](const ::testing::TestParamInfo<RefusedResults>& c) { return std::string(c.param.name); });

TEST_F(ExchangeTest, ResultsAlreadyEnteredMustAgree) {
    Tournament t = Paired();
    EXPECT_FALSE(ReadResultsCsv(ctx(), t, "[RESULTS]\n[ROUND];2\n3;1;1/2\n").report.HasEvents());
    const auto result = ReadResultsCsv(ctx(), t, "[RESULTS]\n[ROUND];2\n1;3;1-0\n");
    ASSERT_EQ(result.report.Events().size(), 1u);
    EXPECT_EQ(result.report.Events()[0].key, "_RES_CSV_DEJA_ENTRE");
    EXPECT_EQ(ResultOf(t, 1, 2), RES_DRAW);
}

} // namespace
} // namespace kelo
