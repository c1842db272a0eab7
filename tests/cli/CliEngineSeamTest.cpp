// Whole Swiss tournaments through kelo-cli with the engine it ships, kelo-dutch: every round is
// paired by the engine from the input Kelo writes, whatever happened before it (absences worth
// half a point or none, requested byes, forfeits, 0-0 and 1/2-0, a withdrawal, a late entry),
// in the plain, accelerated and 3-2-1 variants. Every input keeps the TRF columns (kelo-dutch
// --strict) and pairs again as it was paired; given the finished tournament, the checker
// (kelo-dutch -c) pairs every round again exactly as it was paired.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "model/Format.h"
#include "model/TournamentFile.h"
#include "pairing/EngineInput.h"
#include "scoring/Standings.h"
#include "support/Process.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

namespace fs = std::filesystem;

constexpr int kPlayers = 40;
constexpr int kRounds = 9;

// kelo-cli arguments run before the pairing of a round; "FILE" stands for the tournament.
struct Event {
    int round;
    std::vector<std::string> args;
};

struct Variant {
    const char* name;
    std::vector<std::string> settings;  // options of "new"
    std::vector<const char*> results;   // drawn from, repetitions weigh
    std::vector<Event> events;
    std::vector<const char*> finalShows; // what the finished tournament's TRF must hold
};

// Test names and messages show the variant by its name.
void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

const std::vector<const char*> kDecisive = {"1-0", "1-0", "1-0", "0-1", "0-1", "0-1", "1/2", "1/2"};

std::vector<const char*> With(std::vector<const char*> results, std::initializer_list<const char*> more) {
    results.insert(results.end(), more);
    return results;
}

const Variant kVariants[] = {
    {"Plain",
     {"--type", "swiss", "--absence-half", "on", "--absence-count", "2", "--absence-until", "6"},
     With(kDecisive, {"1-0ff", "0-1ff", "0-0", "1/2-0", "0-1/2", "0-0ff", "1/2ff"}),
     {
         // Requested byes: 5 in rounds 1 and 4 (half a point each), 12 in rounds 2, 3 and 7
         // (the third is past --absence-until: nothing).
         {1, {"player", "edit", "FILE", "5", "--absent-rounds", "1,4"}},
         {1, {"player", "edit", "FILE", "12", "--absent-rounds", "2,3,7"}},
         // 20 is away in rounds 3 and 4, 8 in round 8 (past the limit: nothing).
         {3, {"player", "status", "FILE", "20", "absent"}},
         {5, {"player", "status", "FILE", "20", "absent"}},
         {8, {"player", "status", "FILE", "8", "absent"}},
         {9, {"player", "status", "FILE", "8", "absent"}},
         {4, {"player", "add", "FILE", "--name", "Late, Comer", "--elo", "1450"}},
         {6, {"player", "status", "FILE", "33", "forfeit", "--yes"}},
     },
     {"0000 - =", "0000 - Z", "0000 - -", "0000 - U"}},
    {"Accelerated",
     {"--type", "swiss_acc", "--bye", "0.5", "--absence-half", "on", "--absence-count", "1", "--absence-until",
      "5"},
     With(kDecisive, {"1-0ff", "0-1ff", "0-0", "1/2-0"}),
     {
         {2, {"player", "edit", "FILE", "9", "--absent-rounds", "2,7"}},
         {5, {"player", "status", "FILE", "15", "forfeit", "--yes"}},
         {3, {"player", "add", "FILE", "--name", "Late, Comer", "--elo", "1450"}},
     },
     {"XXA    1  1.0", "0000 - =", "0000 - Z", "PAB=0.5"}},
    {"ThreeTwoOne",
     {"--type", "swiss_321", "--321-presence", "1", "--321-presence-bye", "on", "--absence-half", "on",
      "--absence-count", "1", "--absence-until", "5"},
     // 0-0 and double forfeits are left out: 3-2-1 gives them nothing while a loss is worth a
     // point, and no TRF letter can say so.
     With(kDecisive, {"1-0ff", "0-1ff", "1/2-0", "0-1/2"}),
     {
         {1, {"player", "edit", "FILE", "3", "--absent-rounds", "2,6"}},
         {4, {"player", "status", "FILE", "17", "absent"}},
         {5, {"player", "status", "FILE", "17", "absent"}},
         {3, {"player", "add", "FILE", "--name", "Late, Comer", "--elo", "1450"}},
         {7, {"player", "status", "FILE", "25", "forfeit", "--yes"}},
     },
     {"XXS WW=4.0 BW=4.0 WD=3.0 BD=3.0 WL=2.0 BL=2.0 FW=4.0 FL=1.0 PAB=3.0", "XXA    1  0.0  0.5", "0000 - Z",
      "0000 - -"}},
};

class CliEngineSeam : public ::testing::TestWithParam<Variant> {
protected:
    test::ProcessResult Cli(std::vector<std::string> args) const {
        for (std::string& a : args)
            if (a == "FILE") a = file_;
        return test::RunKeloCli(home_.path().string(), std::move(args));
    }
    static test::ProcessResult Dutch(std::vector<std::string> args) {
        args.insert(args.begin(), KELO_DUTCH_PATH);
        return test::RunProcess(args);
    }
    fs::path EngineFile(int round, const char* extension) const {
        return home_ / Format("javaFO/Seam.R%02d.C01.%s", round, extension);
    }
    // A result drawn from the variant's list, the same for every run.
    const char* NextResult(const Variant& v) {
        random_ = random_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return v.results[static_cast<std::size_t>(random_ >> 33) % v.results.size()];
    }
    // The finished tournament as the engine reads a tournament: the input Kelo would write for a
    // round after the last, which holds every round played, in the same start numbers.
    std::string FinishedTournamentTrf() const {
        Tournament t;
        EXPECT_EQ(ReadTournament(test::ReadFile(file_), t, ReadOptions{}).status, ReadStatus::Ok);
        ComputeStandings(t, false);
        ++t.RondesJouees;
        const std::vector<EngineGroup> groups = BuildEngineGroups(t);
        EXPECT_EQ(groups.size(), 1u);
        return groups.empty() ? "" : EngineInputText(t, groups.front(), "");
    }

    test::TempDir home_;
    std::string file_ = (home_ / "Seam.kelo").string();
    std::uint64_t random_ = 19;
};

TEST_P(CliEngineSeam, EveryRoundIsPairedByTheEngineAndTheCheckerAgrees) {
    const Variant& v = GetParam();
    std::vector<std::string> create = {"new", "FILE", "--name", "Seam", "--organiser", "Cercle Test", "--logo", "101",
                                       "--rounds", std::to_string(kRounds), "--start", "01/03/2024", "--end",
                                       "09/03/2024"};
    create.insert(create.end(), v.settings.begin(), v.settings.end());
    auto r = Cli(create);
    ASSERT_EQ(r.status, 0) << r.err;
    for (int i = 1; i <= kPlayers; ++i) {
        r = Cli({"player", "add", "FILE", "--name", Format("Player%02d, Test", i), "--elo",
                 std::to_string(2400 - 15 * i), "--sex", i % 4 == 0 ? "F" : "M"});
        ASSERT_EQ(r.status, 0) << r.err;
    }

    std::set<std::pair<int, int>> met;
    std::map<int, int> byes;
    for (int round = 1; round <= kRounds; ++round) {
        for (const Event& e : v.events)
            if (e.round == round) {
                r = Cli(e.args);
                ASSERT_EQ(r.status, 0) << "round " << round << ": " << r.err;
            }
        const auto paired = Cli({"pair", "FILE", "--yes"});
        ASSERT_EQ(paired.status, 0) << v.name << ", round " << round << ": " << paired.err;
        EXPECT_EQ(paired.err.find("_JAVAFO"), std::string::npos) << "round " << round << ": " << paired.err;

        // The input keeps every column, and pairs again as the engine paired it.
        const auto again = Dutch({EngineFile(round, "trn").string(), "--strict", "-p"});
        EXPECT_EQ(again.status, 0) << "round " << round << ": " << again.err;
        EXPECT_EQ(again.out, test::ReadFile(EngineFile(round, "txt"))) << "round " << round;

        for (const auto& row : test::TabSeparatedRows(paired.out)) {
            ASSERT_EQ(row.size(), 6u) << paired.out;
            if (row[4].empty()) {
                if (row[3].find("Bye") != std::string::npos) ++byes[std::stoi(row[1])];
                continue;
            }
            const char* result = NextResult(v);
            r = Cli({"result", "FILE", "--round", std::to_string(round), "--table", row[0], result});
            ASSERT_EQ(r.status, 0) << r.err;
            if (std::string(result).find("ff") != std::string::npos) continue; // a forfeit is no meeting
            const int white = std::stoi(row[1]), black = std::stoi(row[4]);
            EXPECT_TRUE(met.insert({std::min(white, black), std::max(white, black)}).second)
                << white << " and " << black << " meet again in round " << round;
        }
    }
    for (const auto& [player, count] : byes) EXPECT_EQ(count, 1) << player << " had the bye twice";
    EXPECT_GT(met.size(), 120u);

    const std::string trf = FinishedTournamentTrf();
    for (const char* shown : v.finalShows) EXPECT_NE(trf.find(shown), std::string::npos) << shown << "\n" << trf;
    const fs::path finished = home_ / "finished.trf";
    test::WriteFile(finished, trf);
    const auto check = Dutch({finished.string(), "--strict", "-c"});
    EXPECT_EQ(check.status, 0) << check.out << check.err << "\n" << trf;
    for (int round = 1; round <= kRounds; ++round)
        EXPECT_NE(check.out.find(Format("Round %d: ok", round)), std::string::npos) << check.out;
}

INSTANTIATE_TEST_SUITE_P(Variants, CliEngineSeam, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& param) { return std::string(param.param.name); });

} // namespace
} // namespace kelo
