// kelo-cli options: the program options of Kelo.ini shown and changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/Commands.h"
#include "support/RatingListFiles.h"
#include "support/Process.h"
#include "support/TestHome.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

class CliOptions : public ::testing::Test {
protected:
    test::ProcessResult Cli(std::vector<std::string> args) {
        std::vector<std::string> command{"options"};
        command.insert(command.end(), args.begin(), args.end());
        return test::RunKeloCli(home.path().string(), std::move(command));
    }
    std::string KeloIni() { return test::ReadFile(home / "Kelo.ini"); }

    test::TempDir home;
};

TEST_F(CliOptions, AFirstRunShowsTheDefaults) {
    const auto r = Cli({});
    ASSERT_EQ(r.status, 0) << r.err;
    // The language follows the system (LANG is English here); the first run puts
    // the tournaments and pages into folders of the data folder.
    EXPECT_EQ(r.out, "LanguageKELO=en\n"
                     "KeloPathDir=KeloTournois/\n"
                     "HtmlPathDir=Html/\n"
                     "PlayerPathFile=\n"
                     "FidePathFile=\n"
                     "BaseCsv=\n"
                     "FideEmail=\n"
                     "CsvSep=;\n"
                     "NbFiches=6\n"
                     "TyFeuilles=0\n"
                     "Utf8Html=0\n"
                     "Utf8Csv=0\n"
                     "Utf8Txt=0\n"
                     "UseTooltip=1\n"
                     "LockWait=10\n"
                     "FideFederation=BEL\n"
                     "PairingEngine=\n"
                     "NetConnectWait=15\n"
                     "NetStallWait=30\n"
                     "CaFile=\n"
                     "AdminCode=\n"
                     "TestCode=\n");
}

TEST_F(CliOptions, ChangesAreWrittenAndShownNextTime) {
    const fs::path tournaments = home / "new" / "tournaments";
    auto r = Cli({"NbFiches=4", "Utf8Html=1", "CsvSep=\xC2\xA7", "FideEmail=arbitre@example.org",
                  "KeloPathDir=" + tournaments.string(), "PlayerPathFile=/lists/players.sqlite"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(tournaments)) << "a missing folder is created";

    const std::string ini = KeloIni();
    for (const std::string line : {"NbFiches=4\n", "Utf8Html=1\n", "CsvSep=\xA7\n", "FideEmail=arbitre@example.org\n",
                                   "PlayerPathFile=/lists/players.sqlite\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line;
    EXPECT_NE(ini.find("KeloPathDir=" + tournaments.string() + "/\n"), std::string::npos);

    r = Cli({});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\nCsvSep=\xC2\xA7\n"), std::string::npos) << "the separator is one character of code page 1252";
    EXPECT_NE(r.out.find("\nNbFiches=4\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nKeloPathDir=" + tournaments.string() + "/\n"), std::string::npos);
}

TEST_F(CliOptions, ARefusedValueStopsTheCommandAndWritesNothing) {
    ASSERT_EQ(Cli({}).status, 0);
    test::WriteFile(home / "plain file", "x");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* key;
    };
    const Case cases[] = {
        {{"NbFiches=six"}, 1, "_OPTIONS_NOMBRE"},
        {{"NbFiches=-1"}, 1, "_OPTIONS_NOMBRE"},
        {{"UseTooltip="}, 1, "_OPTIONS_NOMBRE"},
        {{"NbFiches=4", "CsvSep=;;"}, 1, "_OPTIONS_SEPARATEUR"}, // NbFiches is not kept either
        {{"CsvSep="}, 1, "_OPTIONS_SEPARATEUR"},
        {{"FideFederation=Bel"}, 1, "_OPTIONS_FEDERATION"},
        {{"FideFederation=BELG"}, 1, "_OPTIONS_FEDERATION"},
        {{"LanguageKELO=pt"}, 1, "_OPTIONS_LANGUE"},
        {{"LanguageKELO=de"}, 1, "_LANGUAGE_FILE_ERROR"}, // a known code, but no German files are installed
        {{"HtmlPathDir=" + (home / "plain file" / "html").string()}, 1, "_OPTIONS_DOSSIER"},
        {{"BaseCsv=/lists/a=b.csv"}, 1, "_OPTIONS_VALEUR"},
        {{"Colour=red"}, 2, "_CLI_USAGE"},
        {{"NbFiches"}, 2, "_CLI_USAGE"},
        {{"FideEmail=\xE4\xB8\xAD@example.org"}, 2, "_CLI_USAGE"}, // not in code page 1252
    };
    const std::string before = KeloIni();
    for (const Case& c : cases) {
        const auto r = Cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_EQ(r.err.rfind(std::string(c.key) + ": ", 0), 0u) << r.err;
        EXPECT_EQ(KeloIni(), before) << c.args.back();
    }
}

TEST_F(CliOptions, ANewLanguageSpeaksAtOnce) {
    auto r = Cli({"LanguageKELO=fr", "NbFiches=x"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "_OPTIONS_NOMBRE: Cette option demande un nombre entier : NbFiches=x\n");
    EXPECT_NE(KeloIni().find("LanguageKELO=en\n"), std::string::npos);

    ASSERT_EQ(Cli({"LanguageKELO=nl"}).status, 0);
    r = Cli({"NbFiches=x"});
    EXPECT_EQ(r.err, "_OPTIONS_NOMBRE: Deze optie vraagt een geheel getal: NbFiches=x\n");
}

TEST_F(CliOptions, ANewDatabasePathIsUsedByTheNextLookUp) {
    test::TestHome h;
    fs::create_directories(h.data() / "old");
    fs::create_directories(h.data() / "new");
    test::RatingListFiles old(h.data() / "old");
    test::RatingListFiles lists(h.data() / "new");
    lists.Add(test::NationalPlayer{.id = 1234, .name = "DUBOIS, MARIE"});
    h.ctx->config.PlayerPathFile = old.national();
    h.ctx->config.FidePathFile = old.fide();
    h.ctx->databases.SetPaths(old.national(), old.fide());
    RECPLAY rec;
    ASSERT_EQ(h.ctx->databases.sqliteReadMatricule(1234, rec), 0);

    Tournament t;
    std::ostringstream out;
    cli::Session s{*h.ctx, t, out};
    cli::ParsedArgs args;
    args.positional = {"PlayerPathFile=" + lists.national()};
    ASSERT_EQ(cli::RunOptions(s, args), cli::kExitDone);
    EXPECT_EQ(h.ctx->databases.sqliteReadMatricule(1234, rec), 1);
}

} // namespace
} // namespace kelo
