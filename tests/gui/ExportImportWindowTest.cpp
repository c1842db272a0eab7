// The window's exports and imports driven from the menu: the PGN and name card
// dialogs, the file dialogs, and what lands in the file or the tournament.

#include <filesystem>

#include <QAction>
#include <QTest>

#include "GuiFixture.h"
#include "commands/CommandIds.h"
#include "commands/TournamentFiles.h"
#include "gui/MainWindow.h"
#include "gui/PlayerListModel.h"
#include "model/Codes.h"
#include "support/TournamentBuilder.h"

using namespace kelo;
using kelo::gui::MainWindow;
namespace fs = std::filesystem;

namespace {

// The tournament saved, then opened as "kelo FILE" opens it.
void OpenInWindow(test::GuiHome& home, Tournament built, MainWindow& w) {
    const auto file = home.home.data() / "Built.kelo";
    if (!SaveTournament(home.ctx(), built, file)) qFatal("the tournament could not be saved");
    w.FirstUpdate(file.string());
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

class ExportImportWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void thePgnDialogRefusesABadBoardListThenWritesTheBoardsChosen();
    void theJsonExportWritesTheFileChosen();
    void theNameCardDialogsButtonsWriteASampleOrTheWholeSet();
    void resultsAndPlayersComeIntoTheOpenTournament();
};

void ExportImportWindowTest::thePgnDialogRefusesABadBoardListThenWritesTheBoardsChosen() {
    test::GuiHome home;
    Tournament t;
    MainWindow w(home.ctx(), t);
    OpenInWindow(home, test::TournamentBuilder("Club").players(4).rounds(2).build(), w);
    const fs::path out = home.home.data() / "club.pgn";
    home.home.prompter.files = {out.string()};
    bool stayedOpen = false;
    test::WhenModal([&](QWidget& dialog) {
        QCOMPARE(dialog.objectName(), QString("pgnDialog"));
        test::TypeInto(dialog, "tables", "2,x");
        test::Click(dialog, "ok");
        stayedOpen = dialog.isVisible();
        test::TypeInto(dialog, "round", "1");
        test::TypeInto(dialog, "tables", "2");
        test::Click(dialog, "ok");
    });
    w.Action(command::EXPORT_PGN)->trigger();
    QVERIFY(stayedOpen);
    QVERIFY2(home.home.prompter.ShownKeys() == std::vector<std::string>{"_QUELLES_TABLES_CHOISIR"},
             qPrintable(test::ShownKeys(home.home)));
    const std::string text = test::ReadFile(out);
    QVERIFY2(Holds(text, "[Round \"1.2\"]") && !Holds(text, "[Round \"1.1\"]") && !Holds(text, "[Round \"2.2\"]"),
             text.c_str());
}

void ExportImportWindowTest::theJsonExportWritesTheFileChosen() {
    test::GuiHome home;
    Tournament t;
    MainWindow w(home.ctx(), t);
    OpenInWindow(home, test::TournamentBuilder("Club").players(4).rounds(1).build(), w);
    const fs::path out = home.home.data() / "club.json";
    home.home.prompter.files = {out.string()};
    w.Action(command::EXPORT_JSON)->trigger();
    QVERIFY2(fs::exists(out), qPrintable(test::ShownKeys(home.home)));
    QVERIFY(Holds(test::ReadFile(out), "\"Player0004, Test\""));
    QCOMPARE(w.View().ColonneTri(), 2);
}

void ExportImportWindowTest::theNameCardDialogsButtonsWriteASampleOrTheWholeSet() {
    test::GuiHome home;
    Tournament t;
    MainWindow w(home.ctx(), t);
    OpenInWindow(home, test::TournamentBuilder("Club").players(5).build(), w);
    struct Case {
        const char* button;
        int cards;
    };
    for (const Case c : {Case{"test", 2}, Case{"generate", 5}}) {
        home.home.prompter.opened.clear();
        test::WhenModal([&](QWidget& dialog) {
            QCOMPARE(dialog.objectName(), QString("nameCardsDialog"));
            test::Click(dialog, "club");
            test::Click(dialog, "club5");
            test::Click(dialog, c.button);
        });
        w.Action(command::NAME_CARDS)->trigger();
        QVERIFY2(home.home.prompter.opened.size() == 1, qPrintable(test::ShownKeys(home.home)));
        const std::string page = test::ReadFile(home.home.prompter.opened.front());
        QCOMPARE(Count(page, "NOMINETTE NORMALE"), c.cards);
        QVERIFY2(Holds(page, "Club: "), c.button);
    }
}

void ExportImportWindowTest::resultsAndPlayersComeIntoTheOpenTournament() {
    test::GuiHome home;
    Tournament t;
    MainWindow w(home.ctx(), t);
    OpenInWindow(home, test::TournamentBuilder("Club").players(4).rounds(1).unplayed(1).build(), w);
    const fs::path results = home.home.data() / "r1.csv";
    test::WriteFile(results, "[RESULTS]\n[ROUND];1\n1;2;0-1\n3;4;1-0\n");
    home.home.prompter.files = {results.string()};
    w.Action(command::IMPORT_RESULTS)->trigger();
    QVERIFY2(t.joueurs.FindNodeByNi(2)->Rondes[0].Result == RES_WIN, qPrintable(test::ShownKeys(home.home)));
    QCOMPARE(t.joueurs.FindNodeByNi(3)->Rondes[0].Result, RES_WIN);

    const fs::path players = home.home.data() / "players.csv";
    test::WriteFile(players, "[PLAYER]\n;Newcomer, Ann;F;0;;1650;;BEL;0\n");
    home.home.prompter.files = {players.string()};
    w.Action(command::IMPORT_PLAYERS_CSV)->trigger();
    QCOMPARE(t.NbJoueurs(), 5);
    QCOMPARE(w.Model().rowCount(), 5);
    QCOMPARE(t.joueurs.FindNodeByNi(2)->Rondes[0].Result, RES_WIN);
}

QTEST_MAIN(ExportImportWindowTest)
#include "ExportImportWindowTest.moc"
