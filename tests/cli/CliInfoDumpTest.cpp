// kelo-cli info and dump, run as a user runs them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "model/TournamentFile.h"
#include "support/Process.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

class CliInfoDump : public ::testing::Test {
protected:
    test::ProcessResult Cli(std::vector<std::string> args) { return test::RunKeloCli(home.path().string(), std::move(args)); }

    std::string Tournament(const std::string& name, int players, int rounds) {
        kelo::Tournament t = test::TournamentBuilder(name).type(SWISS_ACCELERE).players(players).rounds(rounds).build();
        t.hdr.NbRondes = 9;
        const auto path = home / "t.kelo";
        test::WriteFile(path, WriteTournament(t));
        return path.string();
    }

    test::TempDir home;
};

TEST_F(CliInfoDump, InfoTellsNameTypeRoundsAndPlayers) {
    const auto r = Cli({"info", Tournament("Open \xC9t\xE9", 7, 3)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Tournament\tOpen \xC3\x89t\xC3\xA9\n"
                     "Type\tAccelerated Swiss\n"
                     "Rounds\t9\n"
                     "Players\t7\n"
                     "Rounds created\t3\n");
}

TEST_F(CliInfoDump, DumpHoldsEveryRoundEntryInUtf8) {
    const auto r = Cli({"dump", Tournament("Open \xC9t\xE9", 3, 2)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["header"]["Tournoi"], "Open \xC3\x89t\xC3\xA9");
    EXPECT_EQ(json["header"]["Departages"], nlohmann::json::array({4, 1, 6, 7, 8}));
    EXPECT_EQ(json["header"]["FideIdDe"].size(), 16u);
    ASSERT_EQ(json["players"].size(), 3u);
    const auto& third = json["players"][2];
    EXPECT_EQ(third["Ni"], 3);
    ASSERT_EQ(third["Rondes"].size(), 2u);
    EXPECT_EQ(third["Rondes"][1], (nlohmann::json{{"Ronde", 2}, {"Table", TABLE_BYE}, {"Advers", -1},
                                                   {"Result", RES_BYE_1}, {"Color", 0}, {"Float", 0}, {"XtrPt", 0}}));
    EXPECT_EQ(json["players"][0]["Rondes"][0]["Advers"], 2);
}

TEST_F(CliInfoDump, ExitStatusTellsRefusalFromUsage) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* errStarts;
    };
    test::WriteFile(home / "damaged.kelo", std::string("\x05\0\0\0v6.34\xff\xff\xff\x7f", 13));
    const Case cases[] = {
        {{"info", (home / "damaged.kelo").string()}, 1, "_FICHIER_ENDOMMAGE: "},
        {{"dump", (home / "missing.kelo").string()}, 1, "_FILE_OPEN_ERROR: "},
        {{"info"}, 2, ""},
        {{"frobnicate"}, 2, "_CLI_USAGE: "},
        {{"info", "--bogus", "x"}, 2, "_CLI_USAGE: "},
        {{}, 2, ""},
        {{"help"}, 0, ""},
        {{"dump", "--help"}, 0, ""},
    };
    for (const Case& c : cases) {
        const auto r = Cli(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err.rfind(c.errStarts, 0), 0u) << r.err;
    }
}

TEST_F(CliInfoDump, HomeOptionChoosesTheDataFolder) {
    test::TempDir other;
    const auto r = Cli({"--home", other.path().string(), "info", Tournament("Open", 2, 0)});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(other / "Kelo.ini"));
    EXPECT_FALSE(std::filesystem::exists(home / "Kelo.ini"));
}

} // namespace
} // namespace kelo
