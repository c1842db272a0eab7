// kelo-cli player: registering by hand and from a rating database, searching,
// changing status, deleting.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "model/TournamentFile.h"
#include "support/Process.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

void Execute(sqlite3* db, const char* sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

void MakeDatabases(const std::filesystem::path& national, const std::filesystem::path& fide) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(national.c_str(), &db), SQLITE_OK);
    Execute(db, "create table players(IdNumber integer, Name text, Sex text, Club text, NatFideSign text, Birthday "
                "text, Elo text, FideId integer, Died text, G text, Affiliated text)");
    Execute(db, "insert into players values(1234, 'DUBOIS, MARIE', 'F', '101', 'BEL', '1990-04-12', '1875', 555, "
                "'false', 'false', 'true')");
    Execute(db, "insert into players values(1300, 'DUBREUIL, PAUL', 'M', '205', 'BEL', '1985-01-02', '1700', 0, "
                "'true', 'false', 'true')");
    sqlite3_close(db);
    ASSERT_EQ(sqlite3_open(fide.c_str(), &db), SQLITE_OK);
    Execute(db, "create table fide(IdNumber integer, SRtng text, RRtng text, BRtng text, Name text, Fed text, BDay "
                "text, Tit text, Sex text)");
    Execute(db, "insert into fide values(555, '1910', '1880', '1850', 'DUBOIS, MARIE', 'BEL', '1990', 'WFM', 'F')");
    sqlite3_close(db);
}

class CliPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        MakeDatabases(home / "national.sqlite", home / "fide.sqlite");
        test::WriteFile(home / "Kelo.ini", "[LANGUAGE]\nLanguageSYS=en\nLanguageKELO=en\n\n[FILES]\nPlayerPathFile=" +
                                               (home / "national.sqlite").string() +
                                               "\nFidePathFile=" + (home / "fide.sqlite").string() +
                                               "\nKeloPathDir=./\nHtmlPathDir=./\n\n");
        Tournament t = test::TournamentBuilder("Open").players(2).build();
        file = (home / "open.kelo").string();
        test::WriteFile(file, WriteTournament(t));
    }
    test::ProcessResult Cli(std::vector<std::string> args) { return test::RunKeloCli(home.path().string(), std::move(args)); }

    test::TempDir home;
    std::string file;
};

TEST_F(CliPlayer, RegisteredByHandAndFromTheDatabase) {
    auto r = Cli({"player", "add", file, "--name", "Martin, Léa", "--elo", "1650", "--sex", "F", "--extra-points", "1.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "3\tMartin, Léa\n");

    r = Cli({"player", "add", file, "--national-id", "1234", "--elo", "1900"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "4\tDubois, Marie\n");

    r = Cli({"dump", file});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto players = nlohmann::json::parse(r.out)["players"];
    ASSERT_EQ(players.size(), 4u);
    EXPECT_EQ(players[2]["ExtraPts"], 6);
    EXPECT_EQ(players[3]["MatFIDE"], 555);
    EXPECT_EQ(players[3]["Elo"], 1900) << "an option given wins over the database";
    EXPECT_EQ(players[3]["Titre"], 2) << "WFM from the FIDE list";
    EXPECT_EQ(players[3]["Sexe"], 2);

    r = Cli({"player", "add", file, "--national-id", "1300"});
    EXPECT_EQ(r.status, 1) << "a deceased player is never registered";
    r = Cli({"player", "add", file, "--name", "Martin, Léa"});
    EXPECT_EQ(r.status, 1) << "the same name twice";
}

TEST_F(CliPlayer, SearchFindsByPrefixAndNeverByInjection) {
    auto r = Cli({"player", "search", "--name", "DUBO"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Dubois, Marie\t1234\t", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("Dubreuil"), std::string::npos) << "a deceased player is never listed";

    r = Cli({"player", "search", "--name", "x' OR '1'='1"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    r = Cli({"player", "search", "--club", "101' OR '1'='1"});
    EXPECT_EQ(r.out, "");
}

TEST_F(CliPlayer, StatusAndDeletion) {
    ASSERT_EQ(Cli({"player", "status", file, "1", "2", "absent"}).status, 0);
    ASSERT_EQ(Cli({"player", "all", file, "present"}).status, 0);
    ASSERT_EQ(Cli({"player", "status", file, "2", "free"}).status, 0);
    EXPECT_EQ(Cli({"player", "delete", file, "1"}).status, 1) << "deleting asks first; no answer is No";
    ASSERT_EQ(Cli({"player", "delete", file, "1", "--yes"}).status, 0);
    const auto players = nlohmann::json::parse(Cli({"dump", file}).out)["players"];
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0]["Ni"], 2);
    EXPECT_EQ(players[0]["Absent"], ABSENT_PRESENT);
    EXPECT_EQ(players[0]["Paye"], PAYE_GRATUIT);
    EXPECT_EQ(Cli({"player", "delete", file, "9", "--yes"}).status, 1);
    EXPECT_EQ(Cli({"player", "status", file, "2", "sleepy"}).status, 2);
}

} // namespace
} // namespace kelo
