// Whole tournaments driven through kelo-cli alone, as a director at a terminal would.

#include <gtest/gtest.h>

#include <set>

#include "support/Process.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

class CliWholeTournament : public ::testing::Test {
protected:
    test::ProcessResult Cli(std::vector<std::string> args) { return test::RunKeloCli(home.path().string(), std::move(args)); }

    void Register(const std::string& file, int players) {
        for (int i = 1; i <= players; ++i) {
            const auto r = Cli({"player", "add", file, "--name", "Joueur" + std::to_string(100 + i) + ", Test", "--elo",
                                std::to_string(2200 - 20 * i), "--sex", i % 3 == 0 ? "F" : "M"});
            ASSERT_EQ(r.status, 0) << r.err;
        }
    }

    // Enters a result for every game of the round; returns the pairs that met.
    std::vector<std::pair<int, int>> PlayRound(const std::string& file, int round) {
        std::vector<std::pair<int, int>> games;
        const char* results[] = {"1-0", "1/2", "0-1"};
        const auto rows = test::TabSeparatedRows(Cli({"pairings", file, "--round", std::to_string(round)}).out);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].size() < 5 || rows[i][4].empty()) continue; // bye, absent
            games.emplace_back(std::stoi(rows[i][1]), std::stoi(rows[i][4]));
            const auto r = Cli({"result", file, "--round", std::to_string(round), "--table", rows[i][0], results[i % 3]});
            EXPECT_EQ(r.status, 0) << r.err;
        }
        return games;
    }

    test::TempDir home;
};

TEST_F(CliWholeTournament, ASwissOfTwentyPlayersOverFiveRounds) {
    const std::string file = (home / "open.kelo").string();
    auto r = Cli({"new", file, "--name", "Open 2024", "--type", "swiss", "--rounds", "5", "--start", "15/01/2024",
                  "--end", "19/01/2024", "--organiser", "Cercle Test", "--logo", "101"});
    ASSERT_EQ(r.status, 0) << r.err;
    Register(file, 20);

    std::set<std::pair<int, int>> met;
    for (int round = 1; round <= 5; ++round) {
        r = Cli({"pair", file, "--engine", KELO_FAKE_ENGINE_PATH, "--yes"});
        ASSERT_EQ(r.status, 0) << "round " << round << ": " << r.err;
        const auto games = PlayRound(file, round);
        EXPECT_EQ(games.size(), 10u);
        for (auto [a, b] : games) EXPECT_TRUE(met.insert({std::min(a, b), std::max(a, b)}).second) << a << "-" << b;
    }
    r = Cli({"standings", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto table = test::TabSeparatedRows(r.out);
    ASSERT_EQ(table.size(), 21u);
    double total = 0;
    for (std::size_t i = 1; i < table.size(); ++i) total += std::stod(table[i][3]);
    EXPECT_DOUBLE_EQ(total, 50.0) << "ten games a round, one point each";
    EXPECT_EQ(Cli({"pair", file, "--engine", KELO_FAKE_ENGINE_PATH}).status, 1) << "the tournament is finished";
}

TEST_F(CliWholeTournament, ARoundRobinOfSevenPlayers) {
    const std::string file = (home / "rr.kelo").string();
    auto r = Cli({"new", file, "--name", "Fermé", "--type", "robin", "--rounds", "7", "--start", "01/03/2024", "--end",
                  "07/03/2024", "--organiser", "Cercle Test", "--logo", "101"});
    ASSERT_EQ(r.status, 0) << r.err;
    Register(file, 7);
    // Once the players are in, the dates follow the schedule's number of rounds.
    r = Cli({"set", file, "--start", "01/03/2024", "--end", "07/03/2024"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Cli({"pair", file, "--order", "normal"});
    ASSERT_EQ(r.status, 0) << r.err;

    std::set<std::pair<int, int>> met;
    for (int round = 1; round <= 7; ++round)
        for (auto [a, b] : PlayRound(file, round)) met.insert({std::min(a, b), std::max(a, b)});
    EXPECT_EQ(met.size(), 21u) << "every pair of the seven meets once";
    const auto table = test::TabSeparatedRows(Cli({"standings", file}).out);
    ASSERT_EQ(table.size(), 8u);
    double total = 0;
    for (std::size_t i = 1; i < table.size(); ++i) total += std::stod(table[i][3]);
    // 21 games of one point, and seven byes: a reloaded round robin values its byes at one point.
    EXPECT_DOUBLE_EQ(total, 28.0);
}

} // namespace
} // namespace kelo
