// Open, Save, Save As and New As on real files in a temporary data folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "commands/FileCommands.h"
#include "commands/TournamentFiles.h"
#include "model/TournamentFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

using test::ReadFile;
using test::WriteFile;

class FileCommands : public ::testing::Test {
protected:
    Context& ctx() { return *home.ctx; }
    test::ScriptedPrompter& prompter() { return home.prompter; }

    // A tournament as the user leaves it after editing.
    Tournament Edited(const std::string& name = "Open 2024", int rounds = 0) {
        Tournament t = test::TournamentBuilder(name).players(4).rounds(rounds).build();
        t.Modifie = MODIFIE_USER;
        return t;
    }

    // Writes a tournament file straight to disk, as another run of the program would have.
    fs::path OnDisk(const std::string& fileName, Tournament t) {
        const fs::path path = home.data() / fileName;
        WriteFile(path, WriteTournament(t));
        return path;
    }

    test::TestHome home;
};

TEST_F(FileCommands, SaveOfANewTournamentCreatesItsFileInTheTournamentsFolder) {
    Tournament t = Edited("Open 2024");
    ASSERT_EQ(SaveCommand(ctx(), t), CommandResult::Done);
    const fs::path expected = home.data() / "Open 2024.kelo";
    EXPECT_TRUE(fs::exists(expected));
    EXPECT_EQ(t.FichierCourant, expected.string());
    EXPECT_EQ(t.Modifie, MODIFIE_NON);
    EXPECT_TRUE(prompter().asked.empty());
    EXPECT_TRUE(prompter().shown.empty());
}

TEST_F(FileCommands, SaveBacksUpThePreviousFileByRoundCount) {
    Tournament t = Edited("Open", 3);
    t.FichierCourant = OnDisk("Open.kelo", Edited("Open as it was", 3)).string();
    const std::string before = ReadFile(t.FichierCourant);

    ASSERT_EQ(SaveCommand(ctx(), t), CommandResult::Done);
    EXPECT_EQ(ReadFile(home.data() / "Open.R03.kbak"), before);
    EXPECT_NE(ReadFile(home.data() / "Open.kelo"), before);
}

TEST_F(FileCommands, ANameCannotWriteOutsideTheTournamentsFolder) {
    fs::create_directories(home.data() / "tournaments");
    ctx().config.KeloPathDir = "tournaments/";
    Tournament t = Edited("../x");
    ASSERT_EQ(SaveCommand(ctx(), t), CommandResult::Done);
    EXPECT_TRUE(fs::exists(home.data() / "tournaments" / "x.kelo"));
    EXPECT_FALSE(fs::exists(home.data() / "x.kelo"));
}

TEST_F(FileCommands, SaveRefusals) {
    struct Case {
        const char* key;
        void (*setUp)(Tournament&, Context&);
    };
    const Case cases[] = {
        {"_PAS_DE_TOURNOI", [](Tournament& t, Context&) { t.TournoiOuvert = 0; }},
        {"_PAS_DE_NOM_DE_TOURNOI", [](Tournament& t, Context&) { t.hdr.Tournoi.clear(); }},
        {"_SEL_IMPOSSIBLE", [](Tournament&, Context& c) { c.FiltreActif = true; }},
        {"_SAUVER_IMPOSSIBLE_KBAK", [](Tournament& t, Context&) { t.ModeSauvegarde = 1; }},
    };
    for (const Case& c : cases) {
        test::TestHome fresh;
        Tournament t = Edited();
        c.setUp(t, *fresh.ctx);
        EXPECT_EQ(SaveCommand(*fresh.ctx, t), CommandResult::Refused) << c.key;
        EXPECT_EQ(fresh.prompter.ShownKeys(), std::vector<std::string>{c.key});
        EXPECT_EQ(t.Modifie, MODIFIE_USER);
        EXPECT_FALSE(fs::exists(fresh.data() / "Open 2024.kelo")) << c.key;
    }
}

TEST_F(FileCommands, AFailedSaveSaysSoAndKeepsTheChanges) {
    ctx().config.KeloPathDir = (home.data() / "no such folder").string() + "/";
    Tournament t = Edited();
    EXPECT_EQ(SaveCommand(ctx(), t), CommandResult::Refused);
    EXPECT_EQ(prompter().ShownKeys(), std::vector<std::string>{"_SAUVER_ERREUR"});
    EXPECT_EQ(t.Modifie, MODIFIE_USER);
}

TEST_F(FileCommands, AFullDiskDamagesNeitherTheTournamentNorTheBackupOfItsRound) {
    Tournament t = test::TournamentBuilder("Open").players(60).rounds(3).build();
    t.Modifie = MODIFIE_USER;
    t.FichierCourant = OnDisk("Open.kelo", test::TournamentBuilder("Open as it was").players(60).rounds(3).build()).string();
    const fs::path backup = home.data() / "Open.R03.kbak";
    Tournament earlier = test::TournamentBuilder("Open, an earlier save").players(5).rounds(3).build();
    WriteFile(backup, WriteTournament(earlier));
    const std::string file = ReadFile(t.FichierCourant);
    const std::string goodBackup = ReadFile(backup);
    ASSERT_GT(file.size(), 2 * goodBackup.size());

    {
        const test::FileSizeLimit limit(goodBackup.size() + 100);
        EXPECT_EQ(SaveCommand(ctx(), t), CommandResult::Refused);
    }
    EXPECT_EQ(prompter().ShownKeys(), std::vector<std::string>{"_SAUVER_ERREUR"});
    EXPECT_EQ(ReadFile(t.FichierCourant), file);
    EXPECT_EQ(ReadFile(backup), goodBackup);
    for (const auto& entry : fs::directory_iterator(home.data()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(FileCommands, SaveLeavesNoTemporaryFileBehindAndRemovesOneACrashLeft) {
    Tournament t = Edited();
    ASSERT_EQ(SaveCommand(ctx(), t), CommandResult::Done);
    WriteFile(home.data() / ".Open 2024.kelo.0123456789abcdef.tmp", "half a tournament");
    WriteFile(home.data() / ".Open 2024.kelo.notes", "not ours to remove");
    ASSERT_EQ(SaveCommand(ctx(), t), CommandResult::Done);
    fs::remove(home.data() / ".Open 2024.kelo.notes");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(home.data()))
        if (entry.path().extension() != ".log") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Open 2024.R00.kbak", "Open 2024.kelo"}));
}

TEST_F(FileCommands, TheUsersOwnTieBreaksBecomeTheFamilyDefault) {
    Tournament t = Edited();
    t.hdr.TbPersonel = TB_PERSO_USER;
    t.hdr.Departages = {11, 12, 13, 9, 2};
    ASSERT_EQ(SaveCommand(ctx(), t), CommandResult::Done);
    EXPECT_EQ(ctx().config.TB_PersoSW, t.hdr.Departages);
    EXPECT_EQ(ctx().config.TB_PersoRR, kRobinTieBreaks);
    EXPECT_NE(ReadFile(home.data() / "Kelo.ini").find("TB_PersoSW0=11"), std::string::npos);
}

TEST_F(FileCommands, OpenLoadsTheFileAndItsState) {
    const fs::path path = OnDisk("Open.kelo", test::TournamentBuilder("Open").players(6).rounds(2).build());
    Tournament t;
    ASSERT_EQ(OpenCommand(ctx(), t, path.string()), CommandResult::Done);
    EXPECT_EQ(t.TournoiOuvert, 1);
    EXPECT_EQ(t.NbJoueurs(), 6);
    EXPECT_EQ(t.RondesJouees, 2);
    EXPECT_EQ(t.AppariementFait, 1);
    EXPECT_EQ(t.MaxNi, 6);
    EXPECT_EQ(t.ModeSauvegarde, 0);
    EXPECT_EQ(t.FichierCourant, path.string());
    EXPECT_TRUE(fs::equivalent(ctx().TournamentsFolder(), home.data()));
}

TEST_F(FileCommands, ARefusedFileLeavesTheOpenTournamentAsItWas) {
    struct Case {
        const char* key;
        std::string bytes;
    };
    std::string good = WriteTournament(*std::make_unique<Tournament>(Edited("Good", 1)));
    const Case cases[] = {
        {"_FICHIER_ENDOMMAGE", good.substr(0, good.size() / 2)},
        {"_FICHIER_ENDOMMAGE", std::string("\x05\0\0\0v6.34garbage", 14)},
        {"_VERSION_TOO_OLD", std::string("\x05\0\0\0v4.99", 9)},
    };
    for (const Case& c : cases) {
        test::TestHome fresh;
        const fs::path path = fresh.data() / "bad.kelo";
        WriteFile(path, c.bytes);
        Tournament t = Edited("Mine", 2);
        t.FichierCourant = (fresh.data() / "Mine.kelo").string();
        const std::string before = WriteTournament(t);
        fresh.prompter.answers.push_back(Answer::No); // do not save Mine before opening
        EXPECT_EQ(OpenCommand(*fresh.ctx, t, path.string()), CommandResult::Refused);
        EXPECT_EQ(fresh.prompter.ShownKeys(), std::vector<std::string>{c.key});
        EXPECT_EQ(WriteTournament(t), before);
        EXPECT_EQ(t.FichierCourant, (fresh.data() / "Mine.kelo").string());
        EXPECT_EQ(t.Modifie, MODIFIE_USER) << "the changes are still to be saved";
    }
}

TEST_F(FileCommands, TooOldMessageNamesBothVersions) {
    const fs::path path = home.data() / "old.kelo";
    WriteFile(path, std::string("\x05\0\0\0v4.99", 9));
    Tournament t;
    EXPECT_EQ(OpenCommand(ctx(), t, path.string()), CommandResult::Refused);
    ASSERT_EQ(prompter().shown.size(), 1u);
    EXPECT_EQ(prompter().shown[0].text, "_VERSION_TOO_OLD : v4.99\nMinimum v5.00");
    EXPECT_EQ(prompter().shown[0].caption, "Kelo");
}

TEST_F(FileCommands, ABackupOpensInBackupModeAndIsSavedAsATournament) {
    const fs::path path = OnDisk("Open.R02.kbak", test::TournamentBuilder("Open").players(4).rounds(2).build());
    Tournament t;
    ASSERT_EQ(OpenCommand(ctx(), t, path.string()), CommandResult::Done);
    EXPECT_EQ(t.ModeSauvegarde, 1);
    t.Modifie = MODIFIE_USER;
    EXPECT_EQ(SaveCommand(ctx(), t), CommandResult::Refused);
    EXPECT_TRUE(AskToSave(ctx(), t)) << "backup mode discards changes without asking";
    EXPECT_EQ(t.Modifie, MODIFIE_NON);
    EXPECT_TRUE(prompter().asked.empty());

    prompter().files.push_back(std::nullopt);
    ASSERT_EQ(SaveAsCommand(ctx(), t), CommandResult::Cancelled);
    EXPECT_EQ(prompter().fileChoices.back().proposed, (home.data() / "Open.R02.kelo").string());
    prompter().files.push_back((home.data() / "Restored").string());
    ASSERT_EQ(SaveAsCommand(ctx(), t), CommandResult::Done);
    EXPECT_TRUE(fs::exists(home.data() / "Restored.kelo"));
    EXPECT_EQ(t.ModeSauvegarde, 0);
    EXPECT_EQ(t.FichierCourant, (home.data() / "Restored.kelo").string());
}

TEST_F(FileCommands, SaveAsAsksBeforeReplacingAndMovesTheTournamentsFolder) {
    fs::create_directories(home.data() / "elsewhere");
    const fs::path existing = OnDisk("elsewhere/Club.kelo", Edited("Club"));
    const std::string before = ReadFile(existing);
    Tournament t = Edited();

    prompter().files.push_back((home.data() / "elsewhere" / "Club.txt").string());
    prompter().answers.push_back(Answer::No);
    EXPECT_EQ(SaveAsCommand(ctx(), t), CommandResult::Cancelled);
    EXPECT_EQ(ReadFile(existing), before);
    EXPECT_EQ(prompter().asked.back().key, "_SAUVER_CONFIRMER");

    prompter().files.push_back((home.data() / "elsewhere" / "Club.txt").string());
    prompter().answers.push_back(Answer::Yes);
    ASSERT_EQ(SaveAsCommand(ctx(), t), CommandResult::Done);
    EXPECT_NE(ReadFile(existing), before);
    EXPECT_TRUE(fs::equivalent(ctx().TournamentsFolder(), home.data() / "elsewhere"));
}

TEST_F(FileCommands, AFileChangedByAnotherProgramIsNeverOverwrittenUnasked) {
    struct Case {
        const char* name;
        Answer answer;
        CommandResult result;
        bool fileIsOurs;       // the file now holds this program's version
        bool copyElsewhere;    // our version went to another file
    };
    const Case cases[] = {
        {"overwrite", Answer::Yes, CommandResult::Done, true, false},
        {"save as", Answer::No, CommandResult::Done, false, true},
        {"cancel", Answer::Cancel, CommandResult::Cancelled, false, false},
    };
    for (const Case& c : cases) {
        test::TestHome fresh;
        const fs::path file = fresh.data() / "Open.kelo";
        Tournament mine = Edited("Open");
        WriteFile(file, WriteTournament(mine));
        Tournament t;
        ASSERT_EQ(OpenCommand(*fresh.ctx, t, file.string()), CommandResult::Done) << c.name;
        Tournament theirs = Edited("Open, changed by a script");
        WriteFile(file, WriteTournament(theirs));
        const std::string other = ReadFile(file);

        t.hdr.Lieu = "Huy";
        t.Modifie = MODIFIE_USER;
        const fs::path elsewhere = fresh.data() / "Open mine.kelo";
        fresh.prompter.answers.push_back(c.answer);
        fresh.prompter.files.push_back(elsewhere.string());
        EXPECT_EQ(SaveCommand(*fresh.ctx, t), c.result) << c.name;
        ASSERT_FALSE(fresh.prompter.asked.empty()) << c.name;
        EXPECT_EQ(fresh.prompter.asked.front().key, "_FICHIER_MODIFIE_AILLEURS") << c.name;
        EXPECT_EQ(ReadFile(file) != other, c.fileIsOurs) << c.name;
        EXPECT_EQ(fs::exists(elsewhere), c.copyElsewhere) << c.name;
    }
}

TEST_F(FileCommands, AFileChangedByAnotherProgramIsReadAgainWhenTheUserSaysSo) {
    const fs::path file = OnDisk("Open.kelo", Edited("Open"));
    Tournament t;
    ASSERT_EQ(OpenCommand(ctx(), t, file.string()), CommandResult::Done);
    EXPECT_EQ(ReloadAfterOutsideChange(ctx(), t), CommandResult::Refused) << "nothing changed: nothing asked";
    EXPECT_TRUE(prompter().asked.empty());

    Tournament theirs = Edited("Open");
    theirs.hdr.Lieu = "Spa";
    WriteFile(file, WriteTournament(theirs));
    t.hdr.Lieu = "Huy";
    t.Modifie = MODIFIE_USER;
    prompter().answers = {Answer::No};
    EXPECT_EQ(ReloadAfterOutsideChange(ctx(), t), CommandResult::Cancelled);
    EXPECT_EQ(t.hdr.Lieu, "Huy");
    EXPECT_EQ(t.Modifie, MODIFIE_USER);
    prompter().answers = {Answer::Cancel};
    EXPECT_EQ(SaveCommand(ctx(), t), CommandResult::Cancelled) << "declining the reload does not allow an overwrite";

    prompter().answers = {Answer::Yes};
    EXPECT_EQ(ReloadAfterOutsideChange(ctx(), t), CommandResult::Done);
    EXPECT_EQ(t.hdr.Lieu, "Spa");
    EXPECT_EQ(t.Modifie, MODIFIE_NON);
    EXPECT_EQ(prompter().asked.back().key, "_FICHIER_MODIFIE_RECHARGER");
}

TEST_F(FileCommands, AFileThisProgramWroteLastIsSavedWithoutAQuestion) {
    const fs::path file = OnDisk("Open.kelo", Edited("Open"));
    Tournament t;
    ASSERT_EQ(OpenCommand(ctx(), t, file.string()), CommandResult::Done);
    for (const char* place : {"Huy", "Namur"}) {
        t.hdr.Lieu = place;
        t.Modifie = MODIFIE_USER;
        ASSERT_EQ(SaveCommand(ctx(), t), CommandResult::Done);
    }
    EXPECT_TRUE(prompter().asked.empty());
}

TEST_F(FileCommands, SaveAsOfAProgramChangeIsASave) {
    Tournament t = Edited();
    t.Modifie = MODIFIE_PROGRAM;
    ASSERT_EQ(SaveAsCommand(ctx(), t), CommandResult::Done);
    EXPECT_TRUE(prompter().fileChoices.empty());
    EXPECT_TRUE(fs::exists(home.data() / "Open 2024.kelo"));
}

TEST_F(FileCommands, AskToSaveFollowsWhoChangedTheTournament) {
    struct Case {
        const char* name;
        int modifie;
        std::optional<Answer> answer;
        bool proceeds;
        bool asked;
        bool saved;
    };
    const Case cases[] = {
        {"unchanged", MODIFIE_NON, std::nullopt, true, false, false},
        {"user says yes", MODIFIE_USER, Answer::Yes, true, true, true},
        {"user says no", MODIFIE_USER, Answer::No, true, true, false},
        {"user cancels", MODIFIE_USER, Answer::Cancel, false, true, false},
        {"program changed it", MODIFIE_PROGRAM, std::nullopt, true, false, true},
    };
    for (const Case& c : cases) {
        test::TestHome fresh;
        Tournament t = Edited();
        t.Modifie = c.modifie;
        if (c.answer) fresh.prompter.answers.push_back(*c.answer);
        EXPECT_EQ(AskToSave(*fresh.ctx, t), c.proceeds) << c.name;
        EXPECT_EQ(!fresh.prompter.asked.empty(), c.asked) << c.name;
        if (c.asked) {
            EXPECT_EQ(fresh.prompter.asked[0].key, "_SAUVER_VOTRE_TOURNOI");
        }
        EXPECT_EQ(fs::exists(fresh.data() / "Open 2024.kelo"), c.saved) << c.name;
    }
}

TEST_F(FileCommands, AskToSaveDoesNotGoOnWhenTheSaveIsRefused) {
    Tournament t = Edited();
    ctx().FiltreActif = true;
    prompter().answers.push_back(Answer::Yes);
    EXPECT_FALSE(AskToSave(ctx(), t));
    EXPECT_EQ(prompter().ShownKeys(), std::vector<std::string>{"_SEL_IMPOSSIBLE"});
}

TEST_F(FileCommands, NewAsTakesTheHeaderAndNeverOverwritesTheTemplate) {
    Tournament old = test::TournamentBuilder("Open 2023").players(8).rounds(5).build();
    old.hdr.Val1[0] = "+2000";
    const fs::path templatePath = OnDisk("Open 2023.kelo", old);
    const std::string templateBytes = ReadFile(templatePath);

    Tournament t;
    prompter().files.push_back(templatePath.string());
    bool dialogShown = false;
    ASSERT_EQ(NewAsCommand(ctx(), t,
                           [&](Tournament& n) {
                               dialogShown = true;
                               EXPECT_EQ(n.hdr.Tournoi, "_MENU_01.02 Open 2023");
                               EXPECT_TRUE(n.hdr.DateDebut.empty());
                               EXPECT_FALSE(n.hdr.Dates.has_value());
                               EXPECT_TRUE(n.hdr.Val1[0].empty());
                               EXPECT_EQ(n.NbJoueurs(), 0);
                               n.hdr.Tournoi = "Open 2024";
                               return true;
                           }),
              CommandResult::Done);
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(t.TournoiOuvert, 1);
    EXPECT_EQ(t.Modifie, MODIFIE_USER);
    ASSERT_EQ(SaveCommand(ctx(), t), CommandResult::Done);
    EXPECT_EQ(ReadFile(templatePath), templateBytes);
    EXPECT_TRUE(fs::exists(home.data() / "Open 2024.kelo"));
}

TEST_F(FileCommands, SavingARoundRobinFitsItsRoundsToThePlayers) {
    Tournament t = test::TournamentBuilder("RR").type(ROBIN_DBL).players(5).build();
    t.Modifie = MODIFIE_USER;
    ASSERT_EQ(SaveCommand(ctx(), t), CommandResult::Done);
    EXPECT_EQ(t.hdr.NbRondes, 10); // 5 players: 3 boards, 5 rounds a cycle, two cycles
    Tournament back;
    ASSERT_EQ(OpenCommand(ctx(), back, t.FichierCourant), CommandResult::Done);
    EXPECT_EQ(back.hdr.NbRondes, 10);
    EXPECT_EQ(back.hdr.Dates->size(), 10u);
}

TEST(TournamentFilesNames, BackupAndExtensionRules) {
    EXPECT_EQ(BackupPath("/t/Open.kelo", 3), fs::path("/t/Open.R03.kbak"));
    EXPECT_EQ(BackupPath("/t/Open v1.2.kelo", 12), fs::path("/t/Open v1.2.R12.kbak"));
    EXPECT_EQ(BackupPath("/t.d/.kelo", 1), fs::path("/t.d/.kelo.R01.kbak"));
    EXPECT_EQ(BackupPath("/t.d/Open", 1), fs::path("/t.d/Open.R01.kbak"));
    EXPECT_EQ(ExtensionOf("/t.d/Open"), "");
    EXPECT_EQ(ExtensionOf("/t/Open.KELO"), ".KELO");
}

} // namespace
} // namespace kelo
