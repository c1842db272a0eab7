// kelo-cli list: the main player list after the standings, sorted and cut to columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "model/TournamentFile.h"
#include "support/Process.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

class CliList : public ::testing::Test {
  protected:
    void SetUp() override {
        // 1 beats 2 and 3; 3 draws with 4; 4 beats 2. Points 2, 0, 0.5, 1.5: places 1, 4, 3, 2.
        t = test::TournamentBuilder("Open")
                .players(4)
                .rounds(2)
                .game(1, 1, 2, RES_WIN)
                .game(1, 3, 4, RES_DRAW)
                .game(2, 3, 1, RES_LOSS)
                .game(2, 4, 2, RES_WIN)
                .build();
        t.joueurs.FindNodeByNi(3)->Nom = "\xC9ric, Test"; // "É" in code page 1252
        Save();
    }

    void Save() { test::WriteFile(file, WriteTournament(t)); }

    test::ProcessResult Cli(std::vector<std::string> args) {
        return test::RunKeloCli(home.path().string(), std::move(args));
    }

    // The player numbers (column 7) of the printed rows, below the header.
    static std::vector<std::string> Nis(const std::vector<std::vector<std::string>>& rows) {
        std::vector<std::string> nis;
        for (std::size_t i = 1; i < rows.size(); ++i)
            nis.push_back(rows[i].at(6));
        return nis;
    }

    test::TempDir home;
    std::string file = (home / "open.kelo").string();
    Tournament t;
};

TEST_F(CliList, PrintsTheThirtyColumnsInPlaceOrder) {
    const auto r = Cli({"list", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = test::TabSeparatedRows(r.out);
    ASSERT_EQ(rows.size(), 5u);
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), 30u);
    EXPECT_EQ(rows[0][1], "Pl");    // English titles
    EXPECT_EQ(rows[0][25], "BuC1"); // the first tie-break of a Swiss tournament
    EXPECT_EQ(Nis(rows), (std::vector<std::string>{"1", "4", "3", "2"}));
    const auto& first = rows[1];
    EXPECT_EQ(first[0], "1");
    EXPECT_EQ(first[1], "1");
    EXPECT_EQ(first[2], "") << "an affiliated player's blank letter, trimmed";
    EXPECT_EQ(first[5], "Player0001, Test");
    EXPECT_EQ(first[9], "1990-01-01");
    EXPECT_EQ(first[20], "2");                  // games
    EXPECT_EQ(first[21], "2.0");                // two wins
    EXPECT_EQ(rows[2][23], "1.5");              // player 4: a draw and a win
    EXPECT_EQ(rows[3][5], "\xC3\x89ric, Test"); // UTF-8 on the terminal
}

TEST_F(CliList, SortsByTheKeyAndPrintsTheChosenColumns) {
    const struct {
        std::string key;
        std::vector<std::string> nis;
    } cases[] = {
        {"-2", {"2", "3", "4", "1"}}, // places reversed
        {"6", {"1", "2", "4", "3"}},  // "Player..." before byte 0xC9 of "Éric"
        {"15", {"1", "2", "3", "4"}}, // ratings 2375, 2350, 2325, 2300
    };
    for (const auto& c : cases) {
        const auto r = Cli({"list", file, "--sort", c.key});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Nis(test::TabSeparatedRows(r.out)), c.nis) << c.key;
    }

    const auto r = Cli({"list", file, "--columns", "7,2,24", "--sort", "6"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = test::TabSeparatedRows(r.out);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Reg", "Pl", "Total"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "1", "2.0"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"3", "3", "0.5"}));
}

TEST_F(CliList, AmericanTournamentsTotalInTheirOwnPoints) {
    t.hdr.Type = SW_AMERICAIN;
    Save();
    const auto r = Cli({"list", file, "--columns", "22,23,24"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = test::TabSeparatedRows(r.out);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0][2], "AmPts");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 3u);
        EXPECT_EQ(rows[i][1], "") << "no extra points";
        EXPECT_TRUE(!rows[i][2].empty() && std::all_of(rows[i][2].begin(), rows[i][2].end(), ::isdigit)) << rows[i][2];
    }
}

TEST_F(CliList, ATournamentWithoutPlayersPrintsTheTitlesAlone) {
    t = test::TournamentBuilder("Open").build();
    Save();
    const auto r = Cli({"list", file, "--columns", "2,6"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::TabSeparatedRows(r.out), (std::vector<std::vector<std::string>>{{"Pl", "Name"}}));
}

TEST_F(CliList, BadKeysAndColumnsAreUsageErrors) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--sort", "0"},
                                                 {"--sort", "31"},
                                                 {"--sort", "-31"},
                                                 {"--sort", "2x"},
                                                 {"--columns", "2,,6"},
                                                 {"--columns", "2,31"},
                                                 {"--columns", ""}}) {
        std::vector<std::string> command = {"list", file};
        command.insert(command.end(), args.begin(), args.end());
        const auto r = Cli(command);
        EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
        EXPECT_EQ(r.err.rfind("_CLI_USAGE: ", 0), 0u) << r.err;
    }
    EXPECT_EQ(Cli({"list", (home / "missing.kelo").string()}).status, 1);
}

} // namespace
} // namespace kelo
