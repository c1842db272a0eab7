// kelo-cli import and export: a tournament from a TRF file, written as the CSV
// exchange and read back, results and players entered from a CSV file, files kept safe.

#include <gtest/gtest.h>

#include "model/TournamentFile.h"
#include "support/Process.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

const std::string kTrf = std::string(KELO_SOURCE_DIR) + "/../tests/exchange/data/wcc1972.trf";

class CliImport : public ::testing::Test {
  protected:
    test::ProcessResult Cli(std::vector<std::string> args) {
        return test::RunKeloCli(home.path().string(), std::move(args));
    }
    std::string In(const char* name) const { return (home / name).string(); }

    test::TempDir home;
};

TEST_F(CliImport, TrfThenCsvExchangeRoundTrip) {
    auto r = Cli({"import", "trf", kTrf, "--out", In("w72")});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Cli({"standings", In("w72.kelo")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = test::TabSeparatedRows(r.out);
    ASSERT_EQ(rows.size(), 3u) << r.out;
    EXPECT_EQ(rows[1][2], "Fischer, Robert James");
    EXPECT_EQ(rows[1][3], "12.5");
    EXPECT_EQ(rows[2][3], "8.5");

    // An existing tournament is replaced only when the user says so.
    r = Cli({"import", "trf", kTrf, "--out", In("w72.kelo")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Cli({"import", "trf", kTrf, "--out", In("w72.kelo"), "--yes"}).status, 0);

    r = Cli({"export", In("w72.kelo"), "exchange-csv", "--out", In("w72.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Cli({"import", "csv", In("w72.csv"), "--out", In("copy")});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Cli({"list", In("copy.kelo"), "--sort", "6", "--columns", "6"});
    EXPECT_EQ(r.out, "Name\nFischer, Robert James\nSpassky, Boris V\n") << r.err;
}

TEST_F(CliImport, RefusedImportsWriteNothing) {
    test::WriteFile(home / "bad.csv", "[TOURNAMENT]\n1;Open\n4;15/0\n");
    auto r = Cli({"import", "csv", In("bad.csv"), "--out", In("bad")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("_CSV_MAUVAIS_FICHIER"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(home / "bad.kelo"));

    test::WriteFile(home / "bad.trf", "not a tournament\n");
    r = Cli({"import", "trf", In("bad.trf"), "--out", In("bad")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("_TRF_BAD_TRF"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(home / "bad.kelo"));

    EXPECT_EQ(Cli({"import", "xls", In("bad.trf"), "--out", In("bad")}).status, 2);
    EXPECT_EQ(Cli({"import", "trf", In("bad.trf")}).status, 2);
}

TEST_F(CliImport, ANameWithPathCharactersStaysInTheTournamentsFolder) {
    test::WriteFile(home / "x.csv", "[TOURNAMENT]\n1;../../escape\n[PLAYER]\n;One, Player;M;0;;0;;BEL;0\n");
    ASSERT_EQ(Cli({"import", "csv", In("x.csv"), "--out", In("x")}).status, 0);
    const auto r = Cli({"export", In("x.kelo"), "exchange-csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::filesystem::path written = r.out.substr(0, r.out.find('\n'));
    EXPECT_TRUE(std::filesystem::exists(written)) << r.out;
    EXPECT_EQ(std::filesystem::weakly_canonical(written).parent_path(), std::filesystem::weakly_canonical(home.path()));
}

TEST_F(CliImport, ResultsFromCsvAreEnteredAndSaved) {
    Tournament t =
        test::TournamentBuilder("Open").players(4).rounds(1).game(1, 1, 2, RES_NONE).game(1, 3, 4, RES_NONE).build();
    test::WriteFile(home / "open.kelo", WriteTournament(t));
    test::WriteFile(home / "r1.csv", "[RESULTS]\n[ROUND];1\n1;2;0-1\n3;4;1/2\n");
    auto r = Cli({"import", "results", In("open.kelo"), In("r1.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Cli({"pairings", In("open.kelo"), "--round", "1"});
    EXPECT_NE(r.out.find("0-1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\xC2\xBD-\xC2\xBD"), std::string::npos) << r.out;

    test::WriteFile(home / "r2.csv", "[RESULTS]\n[ROUND];1\n1;2;1-0\n");
    r = Cli({"import", "results", In("open.kelo"), In("r2.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("_CSV_MAUVAIS_FICHIER"), std::string::npos) << r.err;
}

TEST_F(CliImport, PlayersFromCsvJoinTheTournamentAndAreSaved) {
    Tournament t = test::TournamentBuilder("Open").players(2).presence(2, ABSENT_ABSENT).build();
    test::WriteFile(home / "open.kelo", WriteTournament(t));
    const std::string known = t.joueurs.FindNodeByNi(2)->Nom;
    test::WriteFile(home / "late.csv", "[PLAYER]\n;" + known + ";M;0;;0;;BEL;0\n;Late, Carl;M;0;;1700;;NED;0\n");
    auto r = Cli({"import", "players", In("open.kelo"), In("late.csv")});
    ASSERT_EQ(r.status, 0) << r.err;
    r = Cli({"list", In("open.kelo"), "--sort", "1", "--columns", "1,4,6"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = test::TabSeparatedRows(r.out);
    ASSERT_EQ(rows.size(), 4u) << r.out; // the titles and three players
    EXPECT_EQ(rows[3].back(), "Late, Carl") << r.out;
    EXPECT_EQ(rows[2][1], "Pres") << "the known player is present again: " << r.out;

    test::WriteFile(home / "bad.csv", "[PLAYER]\n;Other, Dan;M;0;;0;;BEL;0\n[NONSENSE]\n");
    r = Cli({"import", "players", In("open.kelo"), In("bad.csv")});
    EXPECT_EQ(r.status, 1);
    r = Cli({"list", In("open.kelo")});
    EXPECT_EQ(r.out.find("Other, Dan"), std::string::npos) << "a refused file changes nothing";
    EXPECT_EQ(Cli({"import", "players", In("open.kelo")}).status, 2);
}

} // namespace
} // namespace kelo
