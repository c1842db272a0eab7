// kelo-cli export as an arbiter runs it, and the files read back by the programs
// that receive them: the engine's TRF reader, pgn-extract and jq.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "TrfReader.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "model/TournamentFile.h"
#include "reports/ReportOrder.h"
#include "reports/ReportTournament.h"
#include "scoring/Points.h"
#include "support/Process.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

namespace fs = std::filesystem;

class CliExport : public ::testing::Test {
  protected:
    CliExport() {
        // Both sides of the "½-0" game would disagree for a reader that checks both cells.
        JOUEUR* one = t.joueurs.FindNodeByNi(1);
        JOUEUR* four = t.joueurs.FindNodeByNi(4);
        one->Rondes[2].Result = four->Rondes[2].Result = RES_DRAW;
        ComputeStandings(t, true);
        test::WriteFile(file, WriteTournament(t));
    }
    test::ProcessResult Cli(std::vector<std::string> args) const {
        args.insert(args.begin(), {"export", file.string()});
        return test::RunKeloCli(home.path().string(), args);
    }
    // The path printed by a successful export.
    fs::path Exported(std::vector<std::string> args) const {
        const auto r = Cli(args);
        EXPECT_EQ(r.status, 0) << r.err;
        const fs::path path = r.out.substr(0, r.out.find('\n'));
        EXPECT_TRUE(fs::exists(path)) << r.out;
        return path;
    }

    test::TempDir home;
    const fs::path file = home / "open.kelo";
    Tournament t = test::ReportTournament();
};

char ExpectedCellResult(const Tournament& t, const JOUEUR& p, int round) {
    const RONDE& e = p.Rondes[static_cast<std::size_t>(round - 1)];
    if (e.Table == TABLE_BYE) return 'U';
    if (e.Table == TABLE_FORFEIT) return 'Z';
    if (e.Table == TABLE_ABSENT) return AbsenceResultCode(t.hdr, p, round - 1) == RES_DRAW ? 'H' : 'Z';
    switch (e.Result) {
    case RES_WIN:
        return '1';
    case RES_WIN_FF:
        return '+';
    case RES_LOSS_FF:
        return '-';
    case RES_LOSS:
        return '0';
    default:
        return '='; // a draw, played or by forfeit
    }
}

TEST_F(CliExport, FideReportReadBackByTheEnginesTrfReader) {
    const fs::path path = Exported({"fide"});
    EXPECT_EQ(path.filename(), "S_FIDE_900001_Open dete 2024_20240709.txt");
    const auto read = dutch::ReadTrf(test::ReadFile(path));
    ASSERT_TRUE(std::holds_alternative<dutch::Tournament>(read))
        << std::get<dutch::TrfError>(read).message << " line " << std::get<dutch::TrfError>(read).line;
    const auto& players = std::get<dutch::Tournament>(read).players;
    const ReportOrder order(t);
    ASSERT_EQ(players.size(), order.Players().size());
    for (std::size_t i = 0; i < players.size(); ++i) {
        const JOUEUR& p = *order.Players()[i];
        EXPECT_EQ(players[i].id, static_cast<int>(i) + 1);
        EXPECT_EQ(players[i].points, SumPoints(t.hdr, p, 4) * 10 / 4) << p.Nom;
        ASSERT_EQ(players[i].rounds.size(), 4u);
        for (int r = 1; r <= 4; ++r) {
            const dutch::RoundCell& cell = players[i].rounds[static_cast<std::size_t>(r - 1)];
            const RONDE& e = p.Rondes[static_cast<std::size_t>(r - 1)];
            const bool game = e.Table < TABLE_BYE;
            EXPECT_EQ(cell.opponent, game ? order.LineOf(e.Advers) : 0) << p.Nom << " round " << r;
            EXPECT_EQ(cell.result, ExpectedCellResult(t, p, r)) << p.Nom << " round " << r;
        }
    }
}

// Name -> points, as kelo-cli standings prints them.
std::map<std::string, std::string> PointsByName(const test::ProcessResult& standings) {
    std::map<std::string, std::string> points;
    const auto rows = test::TabSeparatedRows(standings.out);
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].size() > 3) points[rows[i][2]] = rows[i][3];
    return points;
}

TEST_F(CliExport, FideReportImportedAgainGivesTheSamePlayersAndPoints) {
    // A FIDE report states no point system: the round trip holds for the standard one.
    t.hdr.Type = SWISS;
    ComputeStandings(t, true);
    test::WriteFile(file, WriteTournament(t));
    const fs::path report = Exported({"fide"});
    const std::string imported = (home / "imported.kelo").string();
    const auto import = test::RunKeloCli(home.path().string(), {"import", "trf", report.string(), "--out", imported});
    ASSERT_EQ(import.status, 0) << import.err;

    // Names are folded in the report.
    std::map<std::string, std::string> expected;
    for (const JOUEUR& p : t.joueurs)
        expected[Cp1252ToUtf8(FoldAccents(p.Nom))] = Format("%.1f", SumPoints(t.hdr, p, 4) / 4.0);
    EXPECT_EQ(PointsByName(test::RunKeloCli(home.path().string(), {"standings", imported})), expected);
}

TEST_F(CliExport, TheFederationOfTheFideReportIsASetting) {
    ASSERT_EQ(test::RunKeloCli(home.path().string(), {"options", "FideFederation=NED"}).status, 0);
    const std::string report =
        test::ReadFile(Exported({"fide", "--out", (home / "r.trf").string(), "--from", "2", "--to", "3"}));
    EXPECT_NE(report.find("\n032 NED\n"), std::string::npos) << report;
    EXPECT_EQ(report.rfind("012 Open d'ete 2024 Rounds 2 - 3\n", 0), 0u);
}

TEST_F(CliExport, NationalReportWithTheSendingOptions) {
    const fs::path path =
        Exported({"national", "--sender", "arbitre@example.org", "--club", "C\xC3\xA9rcle", "--from", "2"});
    EXPECT_EQ(path.filename(), "S_KELO_S3_Open dete 2024_R02-04.123");
    const std::string report = test::ReadFile(path);
    EXPECT_NE(report.find("00D Envoi par : arbitre@example.org\n00E Envoi par le club : C\xE9rcle\n"),
              std::string::npos);
    const std::string unaffiliated = test::ReadFile(
        Exported({"national", "--sender", "a", "--affiliated-only", "--out", (home / "n.txt").string()}));
    EXPECT_NE(unaffiliated.find("0000 -    0000 -    0000 -    0000 -    \n"), std::string::npos) << unaffiliated;
}

TEST_F(CliExport, PgnReadByPgnExtractHoldsOneGamePerPlayedPairing) {
    int pairings = 0;
    for (const JOUEUR& p : t.joueurs)
        for (const RONDE& e : p.Rondes)
            pairings += e.Color == 1 && e.Table < TABLE_BYE ? 1 : 0;
    const fs::path path = Exported({"pgn"});
    EXPECT_EQ(path.filename(), "Open d\xC3\xA9t\xC3\xA9 2024.pgn");
    const auto read = test::RunProcess({KELO_PGN_EXTRACT_PATH, "-o", (home / "all.pgn").string(), path.string()});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.err.find(std::to_string(pairings) + " games matched out of " + std::to_string(pairings)),
              std::string::npos)
        << read.err;
    EXPECT_EQ(Exported({"pgn", "--round", "3", "--tables", "1;3"}).filename(), "Open d\xC3\xA9t\xC3\xA9 2024_R03.pgn");
}

TEST_F(CliExport, JsonParsedByJq) {
    const fs::path path = Exported({"json"});
    EXPECT_EQ(path.filename(), "Open d\xC3\xA9t\xC3\xA9 2024.json");
    const auto jq = [&path](const std::string& filter) {
        const auto r = test::RunProcess({KELO_JQ_PATH, "-r", filter, path.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    EXPECT_EQ(jq(".Kelo.Player | length"), "6\n");
    EXPECT_EQ(jq(".Kelo.TournamentDesc.Place"), "Li\xC3\xA8ge\n");
    EXPECT_EQ(jq(".Kelo.TournamentDesc.Organizer"), "Cercle <Les Tours> & Fous\n");
    EXPECT_EQ(jq(".Kelo.Player[] | select(.Ni == 6) | .Name"), "Claes, \xC5\x92tienne\n")
        << "code page 1252, not Latin-1";
    EXPECT_EQ(jq("[.Kelo.Player[].RoundArray[]] | length"), "24\n");
}

TEST_F(CliExport, NameCardsInTheHtmlFolder) {
    const fs::path path = Exported({"cards", "--numbering", "--federation", "flag", "--rating-line", "4", "--test"});
    EXPECT_EQ(path.filename(), "Open_d\xC3\xA9t\xC3\xA9_2024.html");
    const std::string page = test::ReadFile(path);
    EXPECT_NE(page.find("Cercle &lt;Les Tours&gt; &amp; Fous"), std::string::npos);
    EXPECT_NE(page.find("<img src='Flags/BEL.gif' alt='[BEL]'>"), std::string::npos);
}

TEST_F(CliExport, RefusalsAndUsage) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* key;
    };
    const Case cases[] = {
        {{"fide", "--from", "3", "--to", "9"}, 1, "_RONDES_LIMITES"},
        {{"national", "--sender", "", "--out", "x"}, 1, "_NOM_OU_EMAIL"},
        {{"pgn", "--round", "7"}, 1, "_QUELLE_CHOISIR"},
        {{"pdf"}, 2, "_CLI_USAGE"},
        {{"fide", "--fide-block", "4"}, 2, "_CLI_USAGE"},
        {{"fide", "--from", "two"}, 2, "_CLI_USAGE"},
        {{"cards", "--rating-line", "6"}, 2, "_CLI_USAGE"},
        {{"cards", "--order", "rating"}, 2, "_CLI_USAGE"},
        {{"json", "--colour"}, 2, "_CLI_USAGE"},
    };
    for (const Case& c : cases) {
        const auto r = Cli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.front();
        EXPECT_EQ(r.err.rfind(std::string(c.key) + ": ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    for (const auto& entry : fs::recursive_directory_iterator(home.path())) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        EXPECT_FALSE(name.starts_with("S_") || ext == ".pgn" || ext == ".json" || ext == ".html")
            << "written: " << name;
    }
    EXPECT_FALSE(fs::exists("x"));
}

} // namespace
} // namespace kelo
