// The main view's command table: refusals in order, the question to save, the
// work handed over, and what the window layer is told to do.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "commands/CommandIds.h"
#include "commands/MainViewCommands.h"
#include "commands/Startup.h"
#include "model/TournamentFile.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

using Status = ViewCommandStatus;

// Every key a refusal letter gives; "A" is a question rather than a message.
std::string KeyOf(char letter) {
    switch (letter) {
    case 'T': return "_PAS_DE_TOURNOI";
    case 'N': return "_PAS_DE_NOM_DE_TOURNOI";
    case 'J': return "_PAS_DE_JOUEURS";
    case 'O': return "_ORGANISATEUR_MANQUANT";
    case 'S': return "_SEL_IMPOSSIBLE";
    case 'P': return "_PAS_DE_APPARIEMENTS";
    default: return "_SAUVER_VOTRE_TOURNOI";
    }
}

// An open tournament that passes every refusal.
Tournament Ready() {
    Tournament t = test::TournamentBuilder("Open").players(4).rounds(1).build();
    t.Modifie = MODIFIE_NON;
    return t;
}

// Makes the listed refusals fail and leaves the others passing.
void Fail(std::string_view letters, Tournament& t, Context& ctx) {
    for (const char letter : letters) {
        switch (letter) {
        case 'T': t.TournoiOuvert = 0; break;
        case 'N': t.hdr.Tournoi.clear(); break;
        case 'J': t.joueurs.RemoveAllPlayers(); break;
        case 'O': t.hdr.Organisateur.clear(); break;
        case 'S': ctx.FiltreActif = true; break;
        case 'P': t.AppariementFait = 0; break;
        case 'A': t.Modifie = MODIFIE_USER; break; // the scripted user cancels
        }
    }
}

std::vector<std::string> Messages(const test::ScriptedPrompter& p) {
    std::vector<std::string> keys = p.ShownKeys();
    for (const Message& m : p.asked) keys.push_back(m.key);
    return keys;
}

class MainViewCommands : public ::testing::Test {
protected:
    Context& ctx() { return *home.ctx; }
    test::ScriptedPrompter& prompter() { return home.prompter; }

    fs::path OnDisk(const std::string& fileName, Tournament t) {
        const fs::path path = home.data() / fileName;
        test::WriteFile(path, WriteTournament(t));
        return path;
    }

    test::TestHome home;
};

TEST_F(MainViewCommands, EachCommandRefusesInTheListedOrder) {
    struct Row {
        int id;
        std::string_view letters;
    };
    const Row rows[] = {
        {32781, "A"},   {32782, "A"},   {32783, "A"},   {32784, "TNS"}, {32785, "TNS"}, {32786, "T"},
        {32798, "T"},   {32787, "TJ"},  {32788, "A"},   {32792, "A"},   {32793, "TN"},  {32794, "A"},
        {32796, "TJ"},  {32797, "TJP"}, {32799, ""},    {32801, "TS"},  {32802, "T"},   {32803, "TJS"},
        {32804, "TJ"},  {32805, "TJ"},  {32806, "TJ"},  {32807, "TJS"}, {32808, "TJS"}, {32842, "T"},
        {32843, "TJ"},  {32844, "TJ"},  {32845, "T"},   {32846, "TJ"},  {32847, ""},    {32848, "TJS"},
        {32849, "TJ"},  {32850, "S"},   {32851, "S"},   {32852, "S"},   {32853, "S"},   {32867, ""},
        {32869, "T"},   {32876, "TJS"}, {32877, "TJS"}, {32878, "TJS"}, {32879, "TJS"}, {32880, "TJS"},
        {32884, "TJ"},  {32886, "TJ"},  {32901, "TJ"},  {32960, "TJS"}, {32970, "TJO"}, {32973, "S"},
        {32974, "S"},   {32975, "S"},   {32976, "S"},   {32977, "TN"},  {32978, "TN"},  {57664, ""},
        {32800, ""},    {32931, ""},    {32932, ""},    {32962, ""},    {32888, ""},
    };
    ASSERT_EQ(ViewCommands().size(), std::size(rows));
    for (const Row& row : rows) {
        const ViewCommand* command = FindViewCommand(row.id);
        ASSERT_NE(command, nullptr) << row.id;
        // Refusal i fails while those before it pass and those after it fail too:
        // only the first failing one may speak.
        for (std::size_t i = 0; i <= row.letters.size(); ++i) {
            test::TestHome fresh;
            Tournament t = Ready();
            Fail(row.letters.substr(i), t, *fresh.ctx);
            const Status status = RunRefusals(*fresh.ctx, t, *command);
            const std::string where = std::to_string(row.id) + " at " + std::to_string(i);
            if (i == row.letters.size()) {
                EXPECT_EQ(status, Status::Done) << where;
                EXPECT_TRUE(Messages(fresh.prompter).empty()) << where;
                continue;
            }
            const char letter = row.letters[i];
            EXPECT_EQ(status, letter == 'A' ? Status::Cancelled : Status::Refused) << where;
            EXPECT_EQ(Messages(fresh.prompter), std::vector<std::string>{KeyOf(letter)}) << where;
        }
    }
}

TEST_F(MainViewCommands, ABackupNamedAtStartUpOpensInBackupModeAndCannotBeSaved) {
    const fs::path backup = OnDisk("Open.R02.kbak", test::TournamentBuilder("Open").players(4).rounds(2).build());
    const EnvLookup env = [](const char* name) -> std::optional<std::string> {
        return std::string_view(name) == "LANG" ? std::optional<std::string>("en_GB.UTF-8") : std::nullopt;
    };
    ASSERT_TRUE(StartUp(ctx(), env, false));
    Tournament t;
    const CommandOutcome opened = FirstUpdate(ctx(), t, backup.string());
    EXPECT_EQ(opened.status, Status::Done);
    EXPECT_EQ(opened.sortKey, 2);
    EXPECT_TRUE(opened.refillList && opened.refreshTitle && opened.refreshMenus);
    EXPECT_EQ(t.TournoiOuvert, 1);
    EXPECT_EQ(t.ModeSauvegarde, 1);
    EXPECT_EQ(t.NbJoueurs(), 4);

    const std::string before = test::ReadFile(backup);
    prompter().shown.clear();
    t.Modifie = MODIFIE_USER;
    EXPECT_EQ(RunViewCommand(ctx(), t, 32784).status, Status::Refused);
    EXPECT_EQ(prompter().ShownKeys(), std::vector<std::string>{"_SAUVER_IMPOSSIBLE_KBAK"});
    EXPECT_EQ(test::ReadFile(backup), before);
}

TEST_F(MainViewCommands, WithoutAFileTheFirstUpdateLeavesNoTournamentOpen) {
    Tournament t = Ready();
    const CommandOutcome out = FirstUpdate(ctx(), t, std::nullopt);
    EXPECT_EQ(out.status, Status::Done);
    EXPECT_TRUE(out.refreshMenus);
    EXPECT_EQ(t.TournoiOuvert, 0);
    EXPECT_EQ(t.AppariementFait, 0);
    EXPECT_EQ(t.RondesJouees, 0);
}

TEST_F(MainViewCommands, OpenAsksToSaveOnceByHowTheTournamentChanged) {
    struct Case {
        int modifie;
        std::optional<Answer> answer;
        bool asked;
        bool saved;
        Status status;
    };
    const Case cases[] = {
        {MODIFIE_NON, std::nullopt, false, false, Status::Done},
        {MODIFIE_USER, Answer::Yes, true, true, Status::Done},
        {MODIFIE_USER, Answer::No, true, false, Status::Done},
        {MODIFIE_USER, Answer::Cancel, true, false, Status::Cancelled},
        {MODIFIE_PROGRAM, std::nullopt, false, true, Status::Done}, // the identifier was made: saved unasked
    };
    for (const Case& c : cases) {
        test::TestHome fresh;
        const fs::path other = fresh.data() / "Other.kelo";
        test::WriteFile(other, WriteTournament(*std::make_unique<Tournament>(
                                   test::TournamentBuilder("Other").players(3).build())));
        Tournament t = Ready();
        t.Modifie = c.modifie;
        if (c.answer) fresh.prompter.answers.push_back(*c.answer);

        const CommandOutcome out = RunViewCommand(*fresh.ctx, t, 32782, CommandInput{.path = other.string()});
        const std::string where = "Modifie " + std::to_string(c.modifie);
        EXPECT_EQ(out.status, c.status) << where;
        EXPECT_EQ(fresh.prompter.asked.size(), c.asked ? 1u : 0u) << where;
        EXPECT_EQ(fs::exists(fresh.data() / "Open.kelo"), c.saved) << where;
        EXPECT_EQ(t.hdr.Tournoi, c.status == Status::Done ? "Other" : "Open") << where;
    }
}

TEST_F(MainViewCommands, AnOpenGivenUpKeepsTheTournamentToBeSaved) {
    Tournament t = Ready();
    t.Modifie = MODIFIE_USER;
    prompter().answers.push_back(Answer::No); // not saved now
    prompter().files.push_back(std::nullopt); // and no file chosen
    EXPECT_EQ(RunViewCommand(ctx(), t, 32782).status, Status::Cancelled);
    EXPECT_EQ(t.Modifie, MODIFIE_USER);
    EXPECT_EQ(t.hdr.Tournoi, "Open");
}

TEST_F(MainViewCommands, NewClosesTheTournamentAndOpensWhatTheSettingsConfirm) {
    for (const bool confirmed : {true, false}) {
        test::TestHome fresh;
        Tournament t = Ready();
        t.Modifie = MODIFIE_USER;
        fresh.prompter.answers.push_back(Answer::No);
        int playersSeenByDialog = -1;
        const CommandInput input{.tournamentSettings = [&](Tournament& shown) {
            playersSeenByDialog = shown.NbJoueurs();
            return confirmed;
        }};
        const CommandOutcome out = RunViewCommand(*fresh.ctx, t, 32781, input);
        EXPECT_EQ(out.status, confirmed ? Status::Done : Status::Cancelled);
        EXPECT_TRUE(out.refillList && out.refreshTitle);
        EXPECT_EQ(fresh.prompter.asked.size(), 1u);
        EXPECT_EQ(playersSeenByDialog, 0);
        EXPECT_EQ(t.TournoiOuvert, confirmed ? 1 : 0);
        EXPECT_TRUE(t.hdr.Tournoi.empty());
    }
}

TEST_F(MainViewCommands, ImportsReplaceTheTournamentOnlyWithWhatWasImported) {
    const std::string trf = std::string(KELO_SOURCE_DIR) + "/../tests/exchange/data/wcc1972.trf";
    Tournament t = Ready();
    prompter().files = {trf};
    EXPECT_EQ(RunViewCommand(ctx(), t, command::IMPORT_TRF).status, Status::Done);
    EXPECT_EQ(t.NbJoueurs(), 2) << "the two players of the match";
    EXPECT_EQ(t.RondesJouees, 21);

    const Tournament before = t;
    test::WriteFile(home.data() / "broken.csv", "[TOURNAMENT]\n1;Open\n[NONSENSE]\n");
    prompter().files = {(home.data() / "broken.csv").string()};
    t.Modifie = MODIFIE_NON;
    EXPECT_EQ(RunViewCommand(ctx(), t, command::IMPORT_CSV).status, Status::Refused);
    EXPECT_EQ(t.hdr, before.hdr) << "an abandoned import leaves the open tournament as it was";

    prompter().files = {};
    EXPECT_EQ(RunViewCommand(ctx(), t, command::IMPORT_TRF).status, Status::Cancelled) << "no file chosen";
}

TEST_F(MainViewCommands, EveryCommandOfTheTableHasItsWork) {
    for (const ViewCommand& c : ViewCommands()) EXPECT_TRUE(IsCommandAvailable(c.id)) << c.id;
    Tournament t = Ready();
    EXPECT_EQ(RunViewCommand(ctx(), t, 32822).status, Status::Unknown) << "help belongs to the main frame";
    EXPECT_FALSE(IsCommandAvailable(32822));
}

TEST_F(MainViewCommands, WindowsLeftToTheWindowLayer) {
    struct Case {
        int id;
        Window window;
    };
    const Case cases[] = {
        {32786, Window::TournamentSettings}, {32798, Window::TournamentSettings}, {32787, Window::Print},
        {32797, Window::PairingView},        {32799, Window::Options},            {32801, Window::Registration},
        {32802, Window::DatabaseSearch},     {32867, Window::Columns},            {32886, Window::Selection},
        {57664, Window::About},              {32800, Window::Shortcuts},          {32931, Window::FontChooser},
    };
    for (const Case& c : cases) {
        Tournament t = Ready();
        const CommandOutcome out = RunViewCommand(ctx(), t, c.id);
        EXPECT_EQ(out.status, Status::Done) << c.id;
        EXPECT_EQ(out.window, c.window) << c.id;
    }
}

TEST_F(MainViewCommands, StandingsRankThePlayersAndSortTheListByPlace) {
    // Round 1 pairs 1-2 and 3-4, white winning: 1 and 3 on one point, 2 and 4 on none.
    Tournament t = Ready();
    const CommandOutcome out = RunViewCommand(ctx(), t, 32796);
    EXPECT_EQ(out.status, Status::Done);
    EXPECT_EQ(out.sortKey, 2);
    EXPECT_TRUE(out.refillList);
    for (const JOUEUR& p : t.joueurs) EXPECT_EQ(p.Classement <= 2, p.Ni % 2 == 1) << p.Ni;
}

TEST_F(MainViewCommands, StatusCommandsChangeTheSelectedPlayersOrAll) {
    Tournament t = Ready();
    CommandOutcome out = RunViewCommand(ctx(), t, 32850, CommandInput{.selected = {2}});
    EXPECT_EQ(out.status, Status::Done);
    EXPECT_TRUE(out.refillList);
    EXPECT_EQ(t.joueurs.FindByNi(2).Absent, ABSENT_ABSENT);
    EXPECT_EQ(t.joueurs.FindByNi(1).Absent, t.joueurs.FindByNi(3).Absent);
    EXPECT_EQ(t.Modifie, MODIFIE_USER);

    out = RunViewCommand(ctx(), t, 32975);
    EXPECT_EQ(out.status, Status::Done);
    for (const JOUEUR& p : t.joueurs) EXPECT_EQ(p.Paye, PAYE_OUI) << p.Ni;
}

TEST_F(MainViewCommands, FontResetAsksThenForgetsTheFontUntilTheNextStart) {
    ctx().config.font.lfFaceName = "DejaVu Sans";
    Tournament t;
    prompter().answers.push_back(Answer::No);
    EXPECT_EQ(RunViewCommand(ctx(), t, 32932).status, Status::Cancelled);
    EXPECT_EQ(ctx().config.font.lfFaceName, "DejaVu Sans");
    ASSERT_EQ(prompter().asked.size(), 1u);
    EXPECT_EQ(prompter().asked[0].key, "_FONT_RESET");
    EXPECT_EQ(prompter().asked[0].caption, "Font");

    prompter().answers.push_back(Answer::Yes);
    const CommandOutcome out = RunViewCommand(ctx(), t, 32932);
    EXPECT_EQ(out.status, Status::Done);
    EXPECT_TRUE(out.applyFont && out.refillList);
    EXPECT_EQ(ctx().config.font, FontSettings{});
    EXPECT_EQ(test::ReadFile(home.data() / "Kelo.ini").find("[FONT]"), std::string::npos);

    FontSettings chosen;
    chosen.lfFaceName = "Noto Sans";
    EXPECT_TRUE(ApplyChosenFont(ctx(), chosen).applyFont);
    EXPECT_NE(test::ReadFile(home.data() / "Kelo.ini").find("lfFaceName=Noto Sans\n"), std::string::npos);
}

TEST_F(MainViewCommands, TitleAndInformationPane) {
    Tournament t = test::TournamentBuilder("Open").players(4).rounds(2).build();
    EXPECT_EQ(WindowTitle(t), "Kelo. v6.34 - ");
    t.FichierCourant = "/data/Open.kelo";
    EXPECT_EQ(WindowTitle(t), "Kelo. v6.34 - (/data/Open.kelo)");

    // No language is loaded: every key stands for its text.
    EXPECT_EQ(InformationText(ctx(), t), "   _TOURNOI: Open. \n   _CLASSEMENT_APRES 2.");
    Tournament pending = test::TournamentBuilder("Open").players(4).rounds(2).unplayed(2).build();
    EXPECT_EQ(InformationText(ctx(), pending), "   _TOURNOI: Open. \n   _CLASSEMENT_APRES 1.");
    EXPECT_EQ(pending.DerniereRonde, 1);
    Tournament unnamed;
    EXPECT_EQ(InformationText(ctx(), unnamed), "   ");
}

} // namespace
} // namespace kelo
