// A Swiss through kelo-cli with the engine it ships with: kelo-dutch, found beside kelo-cli.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/CliSwiss.h"

namespace kelo {
namespace {

TEST(CliDutchEngine, PairsEveryRoundWithoutRematchOrSecondBye) {
    test::TempDir home;
    const test::CliSwiss cli(home, "open", 13, 5);
    const std::string& file = cli.file();

    std::set<std::pair<int, int>> met;
    std::map<int, int> byes;
    const char* results[] = {"1-0", "1/2", "0-1"};
    for (int round = 1; round <= 5; ++round) {
        const auto paired = cli({"pair", file, "--yes"});
        ASSERT_EQ(paired.status, 0) << "round " << round << ": " << paired.err;
        EXPECT_EQ(paired.err.find("_JAVAFO_"), std::string::npos) << "the engine itself paired: "
                                                                  << paired.err;
        const auto rows = test::TabSeparatedRows(paired.out);
        ASSERT_EQ(rows.size(), 7u) << paired.out << paired.err;
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), 6u) << paired.out;
            if (row[0].empty()) {
                ++byes[std::stoi(row[1])];
                continue;
            }
            const int white = std::stoi(row[1]), black = std::stoi(row[4]);
            EXPECT_TRUE(met.insert({std::min(white, black), std::max(white, black)}).second)
                << white << " and " << black << " met twice";
            const auto entered = cli({"result", file, "--round", std::to_string(round), "--table",
                                      row[0], results[(round + white) % 3]});
            ASSERT_EQ(entered.status, 0) << entered.err;
        }
    }
    EXPECT_EQ(met.size(), 30u);
    for (auto [player, count] : byes) EXPECT_EQ(count, 1) << player << " had two byes";
}

// Round 3 of a Swiss with the half-point absence rule, after player 3 was away in round 2: the
// input holds "0000 - =" for him, which the engine reads as the half-point bye it is.
TEST(CliDutchEngine, AnAbsenceWorthHalfAPointIsPairedByTheEngine) {
    test::TempDir home;
    const test::CliSwiss cli(home, "absence", 10, 5);
    const std::string& file = cli.file();
    const auto set = cli({"set", file, "--logo", "101", "--absence-half", "on", "--absence-count", "1", "--absence-until", "3"});
    ASSERT_EQ(set.status, 0) << set.err;
    ASSERT_EQ(cli({"player", "edit", file, "3", "--absent-rounds", "2"}).status, 0);
    for (int round = 1; round <= 3; ++round) {
        const auto paired = cli({"pair", file, "--yes"});
        ASSERT_EQ(paired.status, 0) << "round " << round << ": " << paired.err;
        EXPECT_EQ(paired.err.find("_JAVAFO"), std::string::npos) << paired.err;
        for (const auto& row : test::TabSeparatedRows(paired.out)) {
            if (row[0].empty()) continue;
            ASSERT_EQ(cli({"result", file, "--round", std::to_string(round), "--table", row[0], "1/2"}).status, 0);
        }
    }
    // Player 3's round 2 block, columns 102-111 of his line (start number 3).
    const std::string input = test::ReadFile(home / "javaFO/absence.R03.C01.trn");
    const std::size_t line = input.find("\n001    3 ");
    ASSERT_NE(line, std::string::npos) << input;
    EXPECT_EQ(input.substr(line + 1 + 101, 10), "0000 - =  ") << input;
}

// An input the engine refuses (status 3): the message says so and gives the engine's reason;
// the round is paired by the fallback, saved and printed, and kelo-cli pair exits with 3.
TEST(CliDutchEngine, AnInputTheEngineRefusesIsToldAndPairExitsWithThree) {
    test::TempDir home;
    const test::CliSwiss cli(home, "refused", 6, 3);
    const auto paired = test::RunKeloCli(home.path().string(),
                                         {"pair", cli.file(), "--engine", KELO_FAKE_ENGINE_PATH, "--yes"},
                                         {{"KELO_FAKE_ENGINE_MODE", "silent"}});
    EXPECT_EQ(paired.status, 3) << paired.err;
    EXPECT_NE(paired.err.find("_JAVAFO_INPUT_REFUSED: The pairing engine refused the input file"), std::string::npos)
        << paired.err;
    EXPECT_NE(paired.err.find("fake engine: told to stop"), std::string::npos) << paired.err;
    EXPECT_NE(paired.err.find("not by the engine"), std::string::npos) << paired.err;
    EXPECT_EQ(test::TabSeparatedRows(paired.out).size(), 3u) << paired.out;
    EXPECT_EQ(test::TabSeparatedRows(cli({"pairings", cli.file()}).out).size(), 3u) << "the round is saved";
}

}  // namespace
}  // namespace kelo
