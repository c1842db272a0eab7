#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/TextUtil.h"
#include "pairing/EngineExchange.h"
#include "pairing/RoundEntries.h"
#include "scoring/Standings.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

namespace fs = std::filesystem;
using test::TournamentBuilder;

const std::string kFakeEngine = KELO_FAKE_ENGINE_PATH;

// Sets an environment variable for the engine started by one test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

Tournament ReadyToPair(Tournament t, int nbRondes) {
    t.hdr.NbRondes = nbRondes;
    t.hdr.Dates = std::vector<std::string>(static_cast<std::size_t>(nbRondes), "20/01/2024");
    EXPECT_TRUE(NewRound(t));
    ComputeStandings(t, false);
    return t;
}

const RONDE& Current(const Tournament& t, int ni) {
    return t.joueurs.FindNodeByNi(ni)->Rondes.at(static_cast<std::size_t>(t.RondesJouees - 1));
}

std::vector<std::string> LinesOfFile(const fs::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(test::ReadFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void MakeExecutable(const fs::path& path, const std::string& content) {
    test::WriteFile(path, content);
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// Every game of the round: both entries point at each other, on one table, with opposite colours.
void ExpectConsistentGames(const Tournament& t) {
    for (const JOUEUR& p : t.joueurs) {
        const RONDE& e = Current(t, p.Ni);
        if (e.Advers < 1) continue;
        const RONDE& o = Current(t, e.Advers);
        EXPECT_EQ(o.Advers, p.Ni) << "player " << p.Ni;
        EXPECT_EQ(o.Table, e.Table) << "player " << p.Ni;
        EXPECT_EQ(o.Color, -e.Color) << "player " << p.Ni;
    }
}

class EngineExchange : public ::testing::Test {
protected:
    EngineOutcome Pair(Tournament& t, const std::string& engine = kFakeEngine) {
        return RunSwissEngine(*home.ctx, t, engine);
    }
    fs::path Folder() const { return EngineFolder(*home.ctx); }

    test::TestHome home;
};

TEST_F(EngineExchange, PairsTheRoundAndReadsItBack) {
    // Rounds 1-2: 1-2, 3-4, ... with white winning; player 8 is absent in round 3.
    Tournament t = TournamentBuilder("Open Test").players(10).rounds(2).build();
    t.joueurs.FindNodeByNi(8)->Absent = ABSENT_ABSENT;
    t = ReadyToPair(std::move(t), 5);

    ASSERT_EQ(Pair(t), EngineOutcome::Paired);
    EXPECT_TRUE(home.prompter.shown.empty());
    EXPECT_EQ(t.AppariementFait, 1);
    EXPECT_EQ(Current(t, 8), (RONDE{3, TABLE_ABSENT, -1, RES_NONE, 0, 0, 0}));
    ExpectConsistentGames(t);
    // Nine players: four games on tables 1-4 and one bye; nobody meets his earlier opponent.
    std::multiset<int> tables;
    int byes = 0, floats = 0;
    for (const JOUEUR& p : t.joueurs) {
        const RONDE& e = Current(t, p.Ni);
        if (e.Table == TABLE_BYE) ++byes;
        if (e.Advers < 1) continue;
        tables.insert(e.Table);
        EXPECT_NE(e.Advers, p.Rondes[0].Advers) << "player " << p.Ni;
        // The check-list marks the higher-scored player of a mixed game down, the other up.
        const int mine = p.Points, theirs = t.joueurs.FindNodeByNi(e.Advers)->Points;
        EXPECT_EQ(e.Float, mine == theirs ? 0 : mine > theirs ? -1 : 1) << "player " << p.Ni;
        floats += e.Float != 0;
    }
    EXPECT_EQ(byes, 1);
    EXPECT_EQ(tables, (std::multiset<int>{1, 1, 2, 2, 3, 3, 4, 4}));
    EXPECT_EQ(floats, 2); // five present players on 2 points: one of them meets a player on 0

    // The exchange files stay for checking; what the engine printed does not.
    const std::vector<std::string> input = LinesOfFile(Folder() / "Open Test.R03.C01.trn");
    for (const std::string& line : input)
        if (line.rfind("001", 0) == 0) {
            EXPECT_EQ(line.size(), 91u + 2 * 10 + 1) << line; // two blocks, then CR
        }
    EXPECT_TRUE(fs::exists(Folder() / "Open Test.R03.C01.txt"));
    EXPECT_TRUE(fs::exists(Folder() / "Open Test.R03.C01.list"));
    EXPECT_FALSE(fs::exists(Folder() / "java_error_R03.C01.txt"));
}

TEST_F(EngineExchange, EachFailureIsToldAndLeavesTheRoundToTheCaller) {
    const fs::path answer = home.data() / "answer.txt";
    const fs::path broken = home.data() / "broken-engine";
    MakeExecutable(broken, "this is no program\n");
    struct Case {
        const char* name;
        std::string engine;
        std::string mode;
        std::string answer;
        EngineOutcome outcome;
        std::vector<std::string> keys;
        std::string inText;
    } cases[] = {
        {"no engine", (home.data() / "no-such-engine").string(), "", "", EngineOutcome::NotRun,
         {"_JAVAFO_JAR_ABSENT"}, "no-such-engine)"},
        {"cannot start", broken.string(), "", "", EngineOutcome::NoPairing,
         {"_JAVA_ERROR_EXECUTE", "_JAVA_ERROR_EXECUTE"}, "Rc="},
        // The engine's own words come last, their trailing blanks removed.
        {"no output", kFakeEngine, "fail", "", EngineOutcome::NoPairing, {"_JAVAFO_NO_TXTFILE_1"},
         "_JAVAFO_NO_TXTFILE_9\n\nfake engine: told to stop\n"},
        // Status 3: the engine refused its input, and says why; the fallback is not its pairing.
        {"input refused", kFakeEngine, "silent", "", EngineOutcome::NoPairing, {"_JAVAFO_INPUT_REFUSED"},
         "_JAVAFO_INPUT_REFUSED\nOpen Test.R02.C01.trn\nfake engine: told to stop\n_JAVAFO_INPUT_REFUSED_2\n"},
        {"no pairing", kFakeEngine, "", "0\n", EngineOutcome::NoPairing, {"_JAVAFO_NO_TXTFILE_2"},
         "_JAVAFO_NO_TXTFILE_2\n_JAVAFO_NO_TXTFILE_4\n_JAVAFO_NO_TXTFILE_6\n"},
        {"damaged", kFakeEngine, "", "3\n1 2\n", EngineOutcome::NoPairing, {"_JAVAFO_TXTFILE_DAMAGED"},
         "Open Test.R02.C01.txt"},
    };
    for (const Case& c : cases) {
        home.prompter.shown.clear();
        std::optional<ScopedEnv> mode, fixed;
        if (!c.mode.empty()) mode.emplace("KELO_FAKE_ENGINE_MODE", c.mode);
        if (!c.answer.empty()) {
            test::WriteFile(answer, c.answer);
            fixed.emplace("KELO_FAKE_ENGINE_ANSWER", answer.string());
        }
        Tournament t = ReadyToPair(TournamentBuilder("Open Test").players(6).rounds(1).build(), 5);
        t.AppariementFait = 0;

        EXPECT_EQ(Pair(t, c.engine), c.outcome) << c.name;
        EXPECT_EQ(home.prompter.ShownKeys(), c.keys) << c.name;
        ASSERT_FALSE(home.prompter.shown.empty()) << c.name;
        EXPECT_NE(home.prompter.shown.back().text.find(c.inText), std::string::npos)
            << c.name << ": " << home.prompter.shown.back().text;
        EXPECT_EQ(home.prompter.shown.back().icon, Icon::Warning) << c.name;
        for (const JOUEUR& p : t.joueurs) EXPECT_EQ(Current(t, p.Ni).Table, TABLE_NOT_PAIRED) << c.name;
        // Not run: nothing was written and the round waits for the next Pairing.
        const bool notRun = c.outcome == EngineOutcome::NotRun;
        EXPECT_EQ(t.AppariementFait, notRun ? 0 : 1) << c.name;
        EXPECT_EQ(fs::exists(Folder() / "Open Test.R02.C01.trn"), !notRun) << c.name;
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    }
}

TEST_F(EngineExchange, AnAnswerLeftByAnEarlierPairingIsNeverRead) {
    Tournament t = ReadyToPair(TournamentBuilder("Open Test").players(4).build(), 3);
    test::WriteFile(Folder() / "Open Test.R01.C01.txt", "2\n1 2\n3 4\n");
    const ScopedEnv silent("KELO_FAKE_ENGINE_MODE", "fail");
    EXPECT_EQ(Pair(t), EngineOutcome::NoPairing);
    EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_JAVAFO_NO_TXTFILE_1"});
}

TEST_F(EngineExchange, NamesNeverReachAShell) {
    // Were a shell to run this name, it could only reach the test's own home.
    test::TempDir fakeHome;
    test::WriteFile(fakeHome / "canary", "alive");
    const ScopedEnv homeVariable("HOME", fakeHome.path().string());
    const fs::path args = home.data() / "args.txt";
    const ScopedEnv record("KELO_FAKE_ENGINE_ARGS", args.string());
    Tournament t = ReadyToPair(TournamentBuilder("x\"; rm -rf ~; \"`touch pwned`").players(4).build(), 3);

    ASSERT_EQ(Pair(t), EngineOutcome::Paired);
    // The file name drops the double quotes; each path is one argument.
    const std::string stem = (Folder() / "x; rm -rf ~; `touch pwned`.R01.C01").string();
    EXPECT_EQ(LinesOfFile(args), (std::vector<std::string>{kFakeEngine, stem + ".trn", "-p", stem + ".txt", "-l"}));
    EXPECT_EQ(test::ReadFile(fakeHome / "canary"), "alive");
    EXPECT_FALSE(fs::exists(Folder() / "pwned"));
}

TEST_F(EngineExchange, TheEngineComesFromTheOverrideTheSettingOrBesideTheProgram) {
    fs::copy_file(kFakeEngine, home.data() / "my-engine");
    const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    struct Case {
        std::string setting, override;
        EngineOutcome outcome;
    } cases[] = {
        {kFakeEngine, "", EngineOutcome::Paired},
        {"no-such-engine", kFakeEngine, EngineOutcome::Paired},
        {"my-engine", "", EngineOutcome::Paired}, // a relative name lies in the data folder
        {"", "", EngineOutcome::NotRun},          // kelo-dutch beside the program, not built here
    };
    for (const Case& c : cases) {
        home.prompter.shown.clear();
        home.ctx->config.PairingEngine = c.setting;
        Tournament t = ReadyToPair(TournamentBuilder().players(4).build(), 3);
        EXPECT_EQ(Pair(t, c.override), c.outcome) << c.setting << " / " << c.override;
    }
    ASSERT_EQ(home.prompter.shown.size(), 1u);
    EXPECT_NE(home.prompter.shown[0].text.find("(" + (programFolder / "kelo-dutch").string() + ")"), std::string::npos)
        << home.prompter.shown[0].text;
}

TEST_F(EngineExchange, AJarEngineRunsThroughJavaAfterTheJavaCheck) {
    test::TempDir bin;
    const ScopedEnv path("PATH", bin.path().string());
    const fs::path jar = home.data() / "pairing.jar";
    test::WriteFile(jar, "PK");

    // No java at all, then one that does not answer with its version.
    for (const char* java : {"", "#!/bin/sh\nexit 1\n"}) {
        home.prompter.shown.clear();
        if (*java != '\0') MakeExecutable(bin / "java", java);
        Tournament t = ReadyToPair(TournamentBuilder().players(4).build(), 3);
        EXPECT_EQ(Pair(t, jar.string()), EngineOutcome::NotRun);
        EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_JAVA_NOT_INSTALLED_1"});
    }

    MakeExecutable(bin / "java", "#!/bin/sh\n"
                                 "if [ \"$1\" = -version ]; then echo 'openjdk version \"21.0.2\"' >&2; exit 0; fi\n"
                                 "printf '%s\\n' \"$@\" > \"$0.args\"\n"
                                 "shift 2\n"
                                 "exec \"" + kFakeEngine + "\" \"$@\"\n");
    Tournament t = ReadyToPair(TournamentBuilder("Open").players(4).build(), 3);
    ASSERT_EQ(Pair(t, jar.string()), EngineOutcome::Paired);
    const std::string stem = (Folder() / "Open.R01.C01").string();
    EXPECT_EQ(LinesOfFile(bin / "java.args"),
              (std::vector<std::string>{"-jar", jar.string(), stem + ".trn", "-p", stem + ".txt", "-l"}));
}

TEST_F(EngineExchange, CategoriesArePairedApartOnFollowingTables) {
    Tournament t = TournamentBuilder().players(20).build();
    t.hdr.CatSepares = 1;
    t.hdr.Val1[0] = "A";
    t.hdr.Val1[1] = "B";
    for (JOUEUR& p : t.joueurs) p.CatIndex = p.Ni <= 10 ? 100 : 200;
    t = ReadyToPair(std::move(t), 5);

    ASSERT_EQ(Pair(t), EngineOutcome::Paired);
    ExpectConsistentGames(t);
    for (const JOUEUR& p : t.joueurs) {
        const RONDE& e = Current(t, p.Ni);
        EXPECT_EQ(e.Advers <= 10, p.Ni <= 10) << "player " << p.Ni;
        // Five games per category: tables 1-5, then 6-10.
        EXPECT_EQ((e.Table - 1) / 5, p.Ni <= 10 ? 0 : 1) << "player " << p.Ni;
    }
    EXPECT_TRUE(fs::exists(Folder() / "Open Test.R01.C02.trn"));
}

// The stand-in engine plays a whole 12-player Swiss without a repeated game.
TEST_F(EngineExchange, FiveRoundsWithoutRepeatedGames) {
    Tournament t = TournamentBuilder().players(12).build();
    t.hdr.NbRondes = 5;
    t.hdr.Dates = std::vector<std::string>(5, "20/01/2024");
    std::set<std::pair<int, int>> played;
    for (int round = 1; round <= 5; ++round) {
        ASSERT_TRUE(NewRound(t));
        ComputeStandings(t, false);
        ASSERT_EQ(Pair(t), EngineOutcome::Paired) << "round " << round;
        ExpectConsistentGames(t);
        for (JOUEUR& p : t.joueurs) {
            RONDE& e = p.Rondes.back();
            ASSERT_GE(e.Advers, 1) << "round " << round << ", player " << p.Ni;
            e.Result = e.Color == 1 ? RES_WIN : RES_LOSS;
            if (e.Color == 1) {
                EXPECT_TRUE(played.insert({p.Ni, e.Advers}).second && !played.contains({e.Advers, p.Ni}))
                    << "round " << round << ": " << p.Ni << "-" << e.Advers << " again";
            }
        }
    }
    EXPECT_EQ(played.size(), 30u); // 6 games in each of 5 rounds
}

TEST_F(EngineExchange, PurgeRemovesFilesOlderThanHalfAYear) {
    const auto daysBefore = [](int days) {
        // The context's clock is fixed: the files are dated from it.
        std::tm tm{};
        tm.tm_year = test::kTestNow.year - 1900;
        tm.tm_mon = test::kTestNow.month - 1;
        tm.tm_mday = test::kTestNow.day - days;
        tm.tm_hour = 12;
        tm.tm_isdst = -1;
        return fs::file_time_type::clock::from_sys(std::chrono::system_clock::from_time_t(std::mktime(&tm)));
    };
    PurgeEngineFolder(*home.ctx); // no folder yet: nothing to do

    fs::create_directories(Folder() / "sub");
    for (const auto& [name, age] : {std::pair{"old.trn", 200}, {"recent.trn", 100}, {"nearly.trn", 178}}) {
        test::WriteFile(Folder() / name, "x");
        fs::last_write_time(Folder() / name, daysBefore(age));
    }
    fs::last_write_time(Folder() / "sub", daysBefore(400));
    PurgeEngineFolder(*home.ctx);
    EXPECT_FALSE(fs::exists(Folder() / "old.trn"));
    EXPECT_TRUE(fs::exists(Folder() / "recent.trn"));
    EXPECT_TRUE(fs::exists(Folder() / "nearly.trn"));
    EXPECT_TRUE(fs::exists(Folder() / "sub"));
}

} // namespace
} // namespace kelo
