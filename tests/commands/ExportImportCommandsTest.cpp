// The window's exports and imports through the command table: what the dialog
// and the file dialog give, what is written or read, and what is refused before
// the user is asked for a file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/Folders.h"
#include "commands/CommandIds.h"
#include "commands/MainViewCommands.h"
#include "model/TournamentFile.h"
#include "scoring/CategoryIndex.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

using Status = ViewCommandStatus;

class ExportImportCommands : public ::testing::Test {
  protected:
    ExportImportCommands() {
        InstallDataOnFirstRun(ctx().folders);
        t.Modifie = MODIFIE_NON;
    }
    Context& ctx() { return *home.ctx; }
    test::ScriptedPrompter& prompter() { return home.prompter; }
    fs::path In(const std::string& name) const { return home.data() / name; }

    test::TestHome home;
    // Two rounds of four players: boards 1 and 2 in each.
    Tournament t = test::TournamentBuilder("Open").players(4).rounds(2).build();
};

TEST_F(ExportImportCommands, PgnTakesTheRoundAndBoardsOfTheDialogAndChecksThemBeforeTheFile) {
    struct Case {
        std::optional<PgnRequest> dialog;
        bool fileGiven;
        Status status;
        std::vector<std::string> told;
        bool fileAsked;
        std::vector<std::string> rounds; // the Round tags written
    };
    const Case cases[] = {
        {PgnRequest{2, "2"}, true, Status::Done, {}, true, {"2.2"}},
        {PgnRequest{1, "1;2"}, true, Status::Done, {}, true, {"1.1", "1.2"}},
        {PgnRequest{1, ""}, false, Status::Cancelled, {}, true, {}},
        {PgnRequest{3, ""}, true, Status::Refused, {"_QUELLE_CHOISIR"}, false, {}},
        {PgnRequest{1, "1,x"}, true, Status::Refused, {"_QUELLES_TABLES_CHOISIR"}, false, {}},
        {std::nullopt, true, Status::Cancelled, {}, false, {}},
    };
    for (const Case& c : cases) {
        test::TestHome fresh;
        const fs::path out = fresh.data() / "games.pgn";
        if (c.fileGiven) fresh.prompter.files.push_back(out.string());
        const CommandInput input{.pgnRequest = [&] { return c.dialog; }};
        const std::string where = c.dialog ? std::to_string(*c.dialog->round) + " " + c.dialog->boards : "left";
        EXPECT_EQ(RunViewCommand(*fresh.ctx, t, command::EXPORT_PGN, input).status, c.status) << where;
        EXPECT_EQ(fresh.prompter.ShownKeys(), c.told) << where;
        EXPECT_EQ(fresh.prompter.fileChoices.size(), c.fileAsked ? 1u : 0u) << where;
        if (c.fileAsked && c.dialog) {
            const FileChoice& choice = fresh.prompter.fileChoices.front();
            EXPECT_EQ(fs::path(choice.proposed).filename(), "Open_R0" + std::to_string(*c.dialog->round) + ".pgn");
            EXPECT_EQ(choice.filterName, "PGN Files");
        }
        EXPECT_EQ(fs::exists(out), !c.rounds.empty()) << where;
        if (c.rounds.empty()) continue;
        const std::string text = test::ReadFile(out);
        for (const std::string& round : {"1.1", "1.2", "2.1", "2.2"}) {
            const bool wanted = std::find(c.rounds.begin(), c.rounds.end(), round) != c.rounds.end();
            EXPECT_EQ(text.find("[Round \"" + round + "\"]") != std::string::npos, wanted) << where << " " << round;
        }
    }
}

TEST_F(ExportImportCommands, JsonIsWrittenWhereTheUserSaysWithTheStandingsAndTheListShownByPlace) {
    t.joueurs.FindNodeByNi(1)->Classement = 0;
    prompter().files.push_back(In("open.json").string());
    const CommandOutcome out = RunViewCommand(ctx(), t, command::EXPORT_JSON);
    EXPECT_EQ(out.status, Status::Done);
    EXPECT_EQ(out.sortKey, 2);
    EXPECT_EQ(fs::path(prompter().fileChoices.front().proposed).filename(), "Open.json");
    const std::string text = test::ReadFile(In("open.json"));
    EXPECT_NE(text.find("\"Tournament\": \"Open\""), std::string::npos) << text.substr(0, 300);
    EXPECT_GT(t.joueurs.FindNodeByNi(1)->Classement, 0) << "the standings were computed";

    EXPECT_EQ(RunViewCommand(ctx(), t, command::EXPORT_JSON).status, Status::Cancelled) << "no file chosen";
}

TEST_F(ExportImportCommands, NameCardsFollowTheDialogAndAreShownInTheBrowser) {
    NameCardOptions options;
    options.numbering = true;
    options.clubLine = CardLine::Five;
    const CommandInput input{.cardOptions = [&] { return std::optional(options); }};
    const CommandOutcome out = RunViewCommand(ctx(), t, command::NAME_CARDS, input);
    ASSERT_EQ(out.status, Status::Done) << ::testing::PrintToString(prompter().ShownKeys());
    EXPECT_TRUE(out.refillList);
    ASSERT_EQ(prompter().opened.size(), 1u);
    const std::string page = test::ReadFile(prompter().opened.front());
    EXPECT_NE(page.find("Player0004, Test"), std::string::npos);
    EXPECT_NE(page.find("Club: "), std::string::npos) << "the club line the dialog asked for";

    prompter().opened.clear();
    EXPECT_EQ(RunViewCommand(ctx(), t, command::NAME_CARDS).status, Status::Cancelled) << "the dialog was left";
    EXPECT_TRUE(prompter().opened.empty());
}

TEST_F(ExportImportCommands, ResultsComeIntoTheOpenTournamentsPairings) {
    Tournament open = test::TournamentBuilder("Open").players(4).rounds(1).unplayed(1).build();
    open.FichierCourant = In("Open.kelo").string();
    test::WriteFile(open.FichierCourant, WriteTournament(open));
    test::WriteFile(In("r1.csv"), "[RESULTS]\n[ROUND];1\n1;2;0-1\n3;4;1/2\n");
    prompter().files.push_back(In("r1.csv").string());
    const CommandOutcome out = RunViewCommand(ctx(), open, command::IMPORT_RESULTS);
    EXPECT_EQ(out.status, Status::Done) << ::testing::PrintToString(prompter().ShownKeys());
    EXPECT_TRUE(out.refillList && out.refreshTitle);
    EXPECT_EQ(open.joueurs.FindNodeByNi(1)->Rondes[0].Result, RES_LOSS);
    EXPECT_EQ(open.joueurs.FindNodeByNi(2)->Rondes[0].Result, RES_WIN);
    EXPECT_EQ(open.joueurs.FindNodeByNi(3)->Rondes[0].Result, RES_DRAW);
    EXPECT_FALSE(ctx().locks.Holds(open.FichierCourant)) << "the lock ends with the import";

    // A game the file contradicts refuses the whole file.
    const Tournament before = open;
    test::WriteFile(In("r2.csv"), "[RESULTS]\n[ROUND];1\n3;4;1-0\n1;2;1-0\n");
    prompter().files.push_back(In("r2.csv").string());
    EXPECT_EQ(RunViewCommand(ctx(), open, command::IMPORT_RESULTS).status, Status::Refused);
    EXPECT_EQ(open.joueurs.FindNodeByNi(3)->Rondes[0].Result, before.joueurs.FindNodeByNi(3)->Rondes[0].Result);
}

TEST_F(ExportImportCommands, PlayersComeIntoTheOpenTournamentAndThoseKnownAreMarkedPresent) {
    t.joueurs.FindNodeByNi(2)->Absent = ABSENT_ABSENT;
    t.hdr.Categorie = CAT_LIBRE;
    t.hdr.Val1[0] = "Juniors";
    const std::string known = t.joueurs.FindNodeByNi(2)->Nom;
    test::WriteFile(In("players.csv"), "[PLAYER]\n;" + known + ";M;0;;0;;BEL;0\n;Newcomer, Ann;F;0;;1650;;BEL;0\n");
    prompter().files.push_back(In("players.csv").string());
    const CommandOutcome out = RunViewCommand(ctx(), t, command::IMPORT_PLAYERS_CSV);
    EXPECT_EQ(out.status, Status::Done);
    EXPECT_TRUE(out.refillList);
    EXPECT_EQ(t.NbJoueurs(), 5);
    EXPECT_EQ(t.joueurs.FindNodeByNi(2)->Absent, ABSENT_PRESENT);
    EXPECT_EQ(t.joueurs.FindNodeByNi(5)->Nom, "Newcomer, Ann");
    EXPECT_EQ(t.joueurs.FindNodeByNi(5)->Elo, 1650);
    EXPECT_EQ(t.Modifie, MODIFIE_USER);
    EXPECT_EQ(t.hdr.Tournoi, "Open") << "the open tournament stays itself";
    EXPECT_EQ(t.hdr.Val1[0], "Juniors") << "a file without categories keeps the tournament's";

    EXPECT_EQ(RunViewCommand(ctx(), t, command::IMPORT_PLAYERS_CSV).status, Status::Cancelled) << "no file chosen";
    EXPECT_EQ(t.NbJoueurs(), 5);
}

} // namespace
} // namespace kelo
