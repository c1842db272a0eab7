// What the report and export commands refuse, and that a refusal writes nothing.

#include <gtest/gtest.h>

#include "base/Folders.h"
#include "reports/FideReport.h"
#include "reports/JsonExport.h"
#include "reports/NameCards.h"
#include "reports/NationalReport.h"
#include "reports/PgnExport.h"
#include "reports/ReportTournament.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

namespace fs = std::filesystem;

class ReportRefusals : public ::testing::Test {
  protected:
    ReportRefusals() { InstallDataOnFirstRun(ctx.folders); }

    // The keys told, and whether a file appeared at the path.
    template <typename Write> std::vector<std::string> Run(Write write) {
        home.prompter.shown.clear();
        const auto written = write(out);
        EXPECT_FALSE(written.has_value());
        EXPECT_FALSE(fs::exists(out)) << "a refusal writes nothing";
        return home.prompter.ShownKeys();
    }

    test::TestHome home;
    Context& ctx = *home.ctx;
    Tournament t = test::ReportTournament();
    const fs::path out = home.data() / "out" / "report.txt";
};

using Keys = std::vector<std::string>;

TEST_F(ReportRefusals, FideReport) {
    const auto fide = [&](ReportSpan span) {
        return [&, span](const fs::path& path) { return WriteFideReport(ctx, t, {span, 1, "BEL"}, path); };
    };
    EXPECT_EQ(Run(fide({0, 4})), Keys{"_RONDES_LIMITES"});
    EXPECT_EQ(Run(fide({3, 2})), Keys{"_RONDES_LIMITES"});
    EXPECT_EQ(Run(fide({1, 5})), Keys{"_RONDES_LIMITES"});
    t.hdr.Tournoi = t.hdr.Lieu = t.hdr.FideArbitre1 = " ";
    EXPECT_EQ(Run(fide({1, 4})), (Keys{"_TOURNOI_TOURNOI_OBLI", "_TOURNOI_LIEU_OBLI", "_TOURNOI_ARBITRE1_OBLI"}));
    t.hdr.FideHomolog = 0;
    EXPECT_EQ(Run(fide({1, 4})), Keys{"_TOURNOI_NON_FIDE"});
    t.joueurs.RemoveAllPlayers();
    EXPECT_EQ(Run(fide({1, 4})), Keys{"_PAS_DE_JOUEURS"});
    t.TournoiOuvert = 0;
    EXPECT_EQ(Run(fide({1, 4})), Keys{"_PAS_DE_TOURNOI"});
}

TEST_F(ReportRefusals, EnglishTablesMissingFromTheDataFolder) {
    const fs::path english = ctx.folders.data / "Languages" / "Kelo.Lang.en.ini";
    const auto fide = [&](const fs::path& path) { return WriteFideReport(ctx, t, {{1, 4}, 1, "BEL"}, path); };
    const auto json = [&](const fs::path& path) { return WriteJsonExport(ctx, t, path); };
    test::WriteFile(english, "[TIE_BREAK_STRING]\n_AUCUN = None\n");
    EXPECT_EQ(Run(fide), Keys{"_LANGUAGE_NOT_FOUND"});
    EXPECT_NE(home.prompter.shown.front().text.find("[CADENCES] not found in"), std::string::npos);
    EXPECT_EQ(home.prompter.shown.front().caption, "Kelo FIDE");
    test::WriteFile(english, "[CADENCES]\n_STD_CADENCE_01 = 90 min\n");
    EXPECT_EQ(Run(json), Keys{"_LANGUAGE_NOT_FOUND"});
    EXPECT_EQ(home.prompter.shown.front().caption, "Json");
    fs::remove(english);
    EXPECT_EQ(Run(json), Keys{"_LANGUAGE_NOT_FOUND"});
}

TEST_F(ReportRefusals, NationalPgnAndCards) {
    EXPECT_EQ(Run([&](const fs::path& p) {
                  return WriteNationalReport(ctx, t, {{1, 4}, " ", "123", false}, p);
              }),
              Keys{"_NOM_OU_EMAIL"});
    const auto pgn = [&](std::optional<int> round, std::string boards) {
        return [&, round, boards](const fs::path& p) { return WritePgnExport(ctx, t, {round, boards}, p); };
    };
    EXPECT_EQ(Run(pgn(5, "")), Keys{"_QUELLE_CHOISIR"});
    EXPECT_EQ(home.prompter.shown.front().text, ctx.Translate("_QUELLE_CHOISIR") + " 4");
    for (const char* boards : {"1,x", "3-1", "2;;4", "-2", "0"})
        EXPECT_EQ(Run(pgn(2, boards)), Keys{"_QUELLES_TABLES_CHOISIR"}) << boards;
    const auto cards = [&](const fs::path& p) { return WriteNameCards(ctx, t, {}, p); };
    const fs::path body = ctx.folders.data / "Logos" / kCardBodyTemplate;
    test::WriteFile(body,
                    "<body>[ORGANISATEUR][IMAGE][TOURNOI][LOGO_FEDE]\n// [LOGO_CLUB] in a comment does not count\n");
    EXPECT_EQ(Run(cards), Keys{"_CH_INVALID_BODY_FILE"});
    EXPECT_EQ(home.prompter.shown.front().caption, kCardBodyTemplate);
    fs::remove(body);
    EXPECT_EQ(Run(cards), Keys{"_ENVOI_FICHIER_INCONNU"});
    t.hdr.Organisateur.clear();
    EXPECT_EQ(Run(cards), Keys{"_ORGANISATEUR_MANQUANT"});
}

TEST_F(ReportRefusals, AFileThatCannotBeWrittenIsTold) {
    test::WriteFile(home.data() / "plain", "x");
    const auto written = WriteJsonExport(ctx, t, home.data() / "plain" / "t.json");
    EXPECT_FALSE(written.has_value());
    EXPECT_EQ(home.prompter.ShownKeys(), Keys{"_FILE_OPEN_ERROR"});
}

} // namespace
} // namespace kelo
