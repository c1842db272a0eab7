// kelo-dutch as arbiters and tournament programs run it: our own small cases worked out by hand
// from the rules, the files it writes, its exit codes and the checker.

#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace dutch::test {
namespace {

namespace fs = std::filesystem;

const fs::path kCases = KELO_DUTCH_CASES_DIR;
const fs::path kReference = KELO_DUTCH_REFERENCE_DIR;

// Forbidden pairs, acceleration, absentees (XXZ and bye cells), full and half-point byes in
// the history, topscorers of the last round, the numbers the last colour rule reads after
// absentees and late entries, a bracket floating two players one of whom takes the bye (C9 not
// in force there), a downfloater chosen for what the next bracket can still do: each case's
// .pairs was derived by hand.
TEST(HandWorkedCases, PairAsTheRulesSay) {
    int cases = 0;
    for (const auto& file : fs::directory_iterator(kCases)) {
        if (file.path().extension() != ".trf") continue;
        fs::path expected = file.path();
        expected.replace_extension(".pairs");
        EXPECT_EQ(PairsOf(ReadText(file.path())), ReadText(expected)) << file.path().filename();
        ++cases;
    }
    EXPECT_GE(cases, 6);
}

TEST(HandWorkedCases, TopscorersMeetOnlyInTheLastRound) {
    std::string trf = ReadText(kCases / "topscorers_last_round.trf");
    trf.replace(trf.find("XXR 3"), 5, "XXR 4");
    std::string pairs = PairsOf(trf);
    EXPECT_EQ(pairs.find("2 1\n"), std::string::npos) << pairs;
    EXPECT_EQ(pairs.find("1 2\n"), std::string::npos) << pairs;
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kelo-dutch-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    static ProcessResult Run(const std::string& args) {
        return RunCommand(std::string(KELO_DUTCH_PATH) + " " + args);
    }
    fs::path Copy(const fs::path& from, const std::string& name) {
        fs::copy_file(from, dir_ / name);
        return dir_ / name;
    }
    fs::path dir_;
};

TEST_F(Program, WritesPairsAndCheckListBesideTheInput) {
    fs::path input = Copy(kCases / "full_point_bye.trf", "round2.trf");
    ProcessResult r = Run(input.string() + " -p out.txt -l");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(ReadText(dir_ / "out.txt"), ReadText(kCases / "full_point_bye.pairs"));
    std::string list = ReadText(dir_ / "round2.list");
    EXPECT_EQ(list.rfind("No\tPts\t-1R\t-2R\t", 0), 0u) << list;
    // Player 5 takes the bye (a downfloat); player 3's full-point bye was one the round before.
    EXPECT_NE(list.find("5\t0,0\t\u25BC\t\t"), std::string::npos) << list;
    EXPECT_NE(list.find("3\t1,0\t\t\u25BC\t"), std::string::npos) << list;
    EXPECT_NE(list.find("\n\n"), std::string::npos) << "a blank line between score groups";
}

TEST_F(Program, ExitCodesTellWhatWentWrong) {
    fs::path garbage = dir_ / "garbage.trf";
    std::ofstream(garbage) << "001 abcd\n";
    fs::path finished = dir_ / "finished.trf";
    std::ofstream(finished, std::ios::binary)
        << "XXR 6\r" << ReadText(kReference / "t001_n18_r6/full.trf");
    // Round 1 of `players`, `header` on top.
    auto manyPlayers = [&](const std::string& name, int players, const std::string& header) {
        fs::path path = dir_ / name;
        std::ofstream out(path);
        out << "XXR 9\n" << header;
        for (int id = 1; id <= players; ++id) {
            std::string number = std::to_string(id);
            out << "001 " << std::string(4 - number.size(), ' ') << number
                << std::string(72, ' ') << " 0.0\n";
        }
        return path;
    };
    // The forbidden pair spoils the first candidate: one matching of every player would be needed.
    fs::path oneBigBracket = manyPlayers("big.trf", 4600, "XXP 1 2301\n");
    struct Case {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {(kCases / "forbidden_pair.trf").string() + " -p", 0, "1 4\n3 2\n"},
        {(kReference / "t056_n8_r11/k07.trf").string() + " -p", 1, "no pairing of round 8"},
        {garbage.string() + " -p", 3, "garbage.trf:1:"},
        {(dir_ / "missing.trf").string() + " -p", 5, "cannot read"},
        {(kReference / "t001_n18_r6/full.trf").string() + " -p", 3, "XXR missing"},
        {finished.string() + " -p", 3, "paired already"},
        {oneBigBracket.string() + " -p", 3, "round 1: a bracket of 4600 players"},
        {(kCases / "forbidden_pair.trf").string() + " -x", 3, "usage"},
    };
    for (const Case& c : cases) {
        ProcessResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

// --strict checks the columns before anything else; alone it only reads the file.
TEST_F(Program, StrictChecksTheColumnsFirst) {
    const fs::path good = kCases / "forbidden_pair.trf";
    std::string shifted = ReadText(good);
    shifted.replace(shifted.find("XXR "), 4, "XXR  ");
    fs::path bad = dir_ / "shifted.trf";
    std::ofstream(bad, std::ios::binary) << shifted;
    struct Case {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {good.string() + " --strict", 0, ""},
        {good.string() + " --strict -p", 0, "1 4\n3 2\n"},
        {bad.string() + " -p", 0, "1 4\n3 2\n"},
        {bad.string() + " --strict -p", 3, "shifted.trf:"},
        {bad.string() + " -c --strict", 3, "one blank between values (--strict)"},
        {good.string(), 3, "give -p, -c or --strict"},
    };
    for (const Case& c : cases) {
        ProcessResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST_F(Program, CheckerAgreesWithAWholeTournamentAndShowsADifference) {
    ProcessResult ok = Run((kReference / "t001_n18_r6/full.trf").string() + " -c");
    EXPECT_EQ(ok.status, 0) << ok.out;
    EXPECT_NE(ok.out.find("Round 6: ok"), std::string::npos) << ok.out;

    // Swap the colours of one game of round 2: the checker must point at it.
    std::string trf = ReadText(kReference / "t001_n18_r6/full.trf");
    std::string line1 = "001    1 ";
    auto at = trf.find(line1);
    ASSERT_NE(at, std::string::npos);
    std::size_t round2 = at + 101;  // the colour of round 2 sits in column 106
    std::size_t colour = round2 + 5;
    char mine = trf[colour];
    ASSERT_TRUE(mine == 'w' || mine == 'b');
    int opponent = std::stoi(trf.substr(round2 + 1, 4));
    char theirs = mine == 'w' ? 'b' : 'w';
    trf[colour] = theirs;
    std::string theirLine = "001 " + std::string(4 - std::to_string(opponent).size(), ' ') +
                            std::to_string(opponent) + " ";
    std::size_t other = trf.find(theirLine) + 101 + 5;
    trf[other] = mine;
    fs::path tampered = dir_ / "tampered.trf";
    std::ofstream(tampered, std::ios::binary) << trf;
    ProcessResult bad = Run(tampered.string() + " -c");
    EXPECT_EQ(bad.status, 10) << bad.out;
    EXPECT_NE(bad.out.find("Round 2: differs"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("Tournament pairings"), std::string::npos) << bad.out;
}

// Every round of the reference tournaments is the one the rules give.
TEST(Checker, FindsTheReferenceTournamentsCorrect) {
    int checked = 0;
    for (const fs::path& corpus : {kReference, fs::path(KELO_DUTCH_REFERENCE_DIR "-2")}) {
        for (const auto& dir : fs::directory_iterator(corpus)) {
            if (!fs::exists(dir.path() / "full.trf")) continue;
            ProcessResult r = RunCommand(std::string(KELO_DUTCH_PATH) + " " +
                                         (dir.path() / "full.trf").string() + " -c");
            EXPECT_EQ(r.status, 0) << dir.path().filename().string() << "\n" << r.out;
            ++checked;
        }
    }
    EXPECT_GT(checked, 30);
}

}  // namespace
}  // namespace dutch::test
