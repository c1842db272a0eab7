// kelo-cli standings, full and partial.

#include <gtest/gtest.h>

#include <sstream>

#include "model/TournamentFile.h"
#include "support/Process.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

class CliStandings : public ::testing::Test {
protected:
    void SetUp() override {
        // Four players, two rounds: 1 beats 2 and 3; 4 beats 2 after a draw with 3. Player 3 is a woman.
        Tournament t = test::TournamentBuilder("Open")
                           .players(4)
                           .rounds(2)
                           .game(1, 1, 2, RES_WIN)
                           .game(1, 3, 4, RES_DRAW)
                           .game(2, 3, 1, RES_LOSS)
                           .game(2, 4, 2, RES_WIN)
                           .build();
        t.hdr.Departages = {TB_BETWEEN, TB_BUCHOLTZ, TB_AUCUN, TB_AUCUN, TB_AUCUN};
        for (JOUEUR& p : t.joueurs) p.Sexe = p.Ni == 3 ? 2 : 1;
        file = (home / "open.kelo").string();
        test::WriteFile(file, WriteTournament(t));
    }

    test::ProcessResult Cli(std::vector<std::string> args) { return test::RunKeloCli(home.path().string(), std::move(args)); }

    test::TempDir home;
    std::string file;
};

TEST_F(CliStandings, PrintsPlaceNumberNameScoreTieBreaksAndPerformance) {
    const auto r = Cli({"standings", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = test::TabSeparatedRows(r.out);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].size(), 10u);
    EXPECT_EQ(rows[0][0], "Pl"); // the English title of the place column
    // 1: 2 points; 4: 1.5; 3: 0.5; 2: 0.
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_EQ(rows[1][1], "1");
    EXPECT_EQ(rows[1][3], "2.0");
    EXPECT_EQ(rows[2][1], "4");
    EXPECT_EQ(rows[2][3], "1.5");
    EXPECT_EQ(rows[4][1], "2");
    EXPECT_EQ(rows[4][4], "-") << "no points: no direct encounter";
}

TEST_F(CliStandings, ASelectionRanksTheChosenPlayersAmongThemselves) {
    const auto r = Cli({"standings", file, "--sex", "M"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = test::TabSeparatedRows(r.out);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1][1], "1");
    EXPECT_EQ(rows[2][1], "4");
    EXPECT_EQ(rows[3][1], "2");
    EXPECT_EQ(rows[3][0], "3") << "places restart among the selected players";

    const auto bad = Cli({"standings", file, "--sex", "X"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.rfind("_CLI_USAGE: ", 0), 0u) << bad.err;
}

} // namespace
} // namespace kelo
