// The main window driven as an arbiter drives it: keys, clicks and dialogs.

#include <algorithm>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include "GuiFixture.h"
#include "commands/CommandIds.h"
#include "commands/MainFrame.h"
#include "commands/TournamentFiles.h"
#include "gui/MainWindow.h"
#include "gui/PairingWindow.h"
#include "gui/PlayerListModel.h"
#include "gui/SettingsDialog.h"
#include "model/Codes.h"
#include "model/TournamentFile.h"
#include "pairing/PairingView.h"
#include "players/Registration.h"
#include "support/RatingListFiles.h"
#include "support/TournamentBuilder.h"

using namespace kelo;
using kelo::gui::MainWindow;

namespace {

constexpr int kPlayers = 6;

// The settings dialog of New, filled as a user fills it: name, club, rounds.
void FillNewTournament(const QString& name) {
    test::WhenModal([name](QWidget& dialog) {
        test::TypeInto(dialog, "tournoi", name);
        test::TypeInto(dialog, "logo", "101");
        test::TypeInto(dialog, "nbRondes", "2");
        test::Click(dialog, "ok");
    });
}

// A shortcut reaches the active window, as it does on a desktop after a dialog closes.
void Press(QWidget& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) qFatal("the window does not become active");
    QTest::keyClick(&w, key, modifiers);
}

QString Cell(const MainWindow& w, int row, int column) {
    return w.Model().index(row, column - 1).data().toString().trimmed();
}

// Players registered from the national list by their ids, through the core's
// registration form (the windows' own path is the arbiter's round test).
void RegisterFromDatabase(Context& ctx, Tournament& t) {
    for (int id = 1; id <= kPlayers; ++id) {
        RegistrationForm form(ctx, t);
        form.fields.matricule = std::to_string(1000 + id);
        form.OnKillFocusMatricule();
        if (form.OnSave() != CommandResult::Done) qFatal("player %d not registered", id);
    }
}

// The tournament saved, then opened as "kelo FILE" opens it.
void OpenInWindow(test::GuiHome& home, Tournament built, MainWindow& w) {
    const auto file = home.home.data() / "Built.kelo";
    if (!SaveTournament(home.ctx(), built, file)) qFatal("the tournament could not be saved");
    w.FirstUpdate(file.string());
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void aWholeTournamentFromNewToReopening();
    void theListModelKeepsTheItemModelRules();
    void headerClicksSortByTheCoresKeys();
    void aRefusedCommandShowsItsMessageAndChangesNothing();
    void hiddenColumnsAreKeptInTheSettings();
    void theColumnChooserOpensOnce();
    void textOutsideTheTournamentsCodePageIsRefusedAtTheField();
    void theFourCategoryChecksExcludeEachOther();
    void aChangeMadeOnDiskIsOfferedAndNeverOverwritten();
    void aPageCommandWritesThePageAndShowsItInTheBrowser();
    void thePrintDialogChecksTheRoundBeforeThePrinterIsChosen();
};

void MainWindowTest::aWholeTournamentFromNewToReopening() {
    test::GuiHome home;
    test::RatingListFiles lists(home.home.data());
    for (int id = 1; id <= kPlayers; ++id)
        lists.Add(test::NationalPlayer{.id = 1000 + id,
                                       .name = QString("Player%1, Demo").arg(id).toStdString(),
                                       .elo = std::to_string(2000 - 50 * id)});
    home.ctx().databases.SetPaths(lists.national(), lists.fide());
    Tournament t;
    auto w = std::make_unique<MainWindow>(home.ctx(), t);
    w->FirstUpdate(std::nullopt);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    FillNewTournament("Open Window");
    Press(*w, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(t.TournoiOuvert, 1);
    QCOMPARE(QString::fromStdString(t.hdr.Tournoi), QString("Open Window"));
    QCOMPARE(t.hdr.NbRondes, 2);
    QVERIFY(w->InformationText().contains("Open Window"));

    RegisterFromDatabase(home.ctx(), t);
    QTest::mouseClick(w->findChild<QToolBar*>("toolbar")->widgetForAction(
                          w->findChild<QAction*>(QString("toolbar%1").arg(frame::TB_PAIRING))),
                      Qt::LeftButton);
    QVERIFY2(t.RondesJouees == 1, qPrintable(test::ShownKeys(home.home)));
    // A successful pairing shows its round in the pairing view.
    auto* view = w->findChild<gui::PairingWindow*>();
    QVERIFY(view != nullptr && view->isVisible());
    QCOMPARE(view->View().Round(), 1);
    for (int table = 1; table <= kPlayers / 2; ++table)
        QCOMPARE(SetResultOfTable(home.ctx(), t, 1, table, RES_WIN), ViewStatus::Done);

    Press(*w, Qt::Key_F5);
    QCOMPARE(w->View().ColonneTri(), 2);
    QCOMPARE(w->Model().rowCount(), kPlayers);
    QCOMPARE(Cell(*w, 0, COL_CL), QString("1"));
    QCOMPARE(Cell(*w, 0, COL_PTS), QString("1.0"));
    QCOMPARE(Cell(*w, kPlayers - 1, COL_PTS), QString("0.0"));

    Press(*w, Qt::Key_S, Qt::ControlModifier);
    // Pairing saved it first, under its name in the tournaments folder.
    const std::string file = t.FichierCourant;
    QCOMPARE(std::filesystem::path(file), home.ctx().TournamentsFolder() / "Open Window.kelo");
    QVERIFY(std::filesystem::exists(file));
    QVERIFY(w->windowTitle().contains(QString::fromStdString(file)));
    QVERIFY(w->close());

    Tournament reopened;
    MainWindow again(home.ctx(), reopened);
    again.FirstUpdate(file);
    QCOMPARE(again.Model().rowCount(), kPlayers);
    QCOMPARE(reopened.RondesJouees, 1);
    QCOMPARE(Cell(again, 0, COL_PTS), QString("1.0"));
    QVERIFY(again.InformationText().contains("Open Window"));
}

void MainWindowTest::theListModelKeepsTheItemModelRules() {
    test::GuiHome home;
    Tournament t;
    MainWindow w(home.ctx(), t);
    QAbstractItemModelTester tester(&w.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    OpenInWindow(home, test::TournamentBuilder().players(12).rounds(2).build(), w);
    w.RunCommand(command::STANDINGS);
    QCOMPARE(w.Model().rowCount(), 12);
    w.List().selectRow(3);
    const int selected = w.Model().NiAt(3);
    w.Model().sort(COL_NOM - 1, Qt::AscendingOrder);
    // The selection follows its player to his new row.
    QCOMPARE(w.Model().NiAt(w.List().currentIndex().row()), selected);
    w.RunCommand(command::ALL_ABSENT);
    QCOMPARE(w.Model().rowCount(), 12);
}

void MainWindowTest::headerClicksSortByTheCoresKeys() {
    test::GuiHome home;
    Tournament t;
    MainWindow w(home.ctx(), t);
    OpenInWindow(home, test::TournamentBuilder().players(8).rounds(1).build(), w);
    w.show();
    w.RunCommand(command::STANDINGS);
    QHeaderView* header = w.List().horizontalHeader();
    auto click = [header](int column) {
        const int x = header->sectionViewportPosition(column - 1) + header->sectionSize(column - 1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    struct Case {
        int column;
        int key;
    };
    // Place, place again (reversed), name, then a column that does not sort.
    for (const Case c : {Case{COL_CL, -COL_CL}, Case{COL_NOM, COL_NOM}, Case{COL_PTS, COL_NOM}}) {
        click(c.column);
        QCOMPARE(w.View().ColonneTri(), c.key);
    }
    QCOMPARE(Cell(w, 0, COL_NOM), QString("Player0001, Test"));
}

void MainWindowTest::aRefusedCommandShowsItsMessageAndChangesNothing() {
    test::GuiHome home;
    Tournament t;
    MainWindow w(home.ctx(), t);
    w.FirstUpdate(std::nullopt);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString title = w.windowTitle();
    Press(w, Qt::Key_S, Qt::ControlModifier);
    Press(w, Qt::Key_F9);
    QCOMPARE(home.home.prompter.ShownKeys(), (std::vector<std::string>{"_PAS_DE_TOURNOI", "_PAS_DE_TOURNOI"}));
    QCOMPARE(t.TournoiOuvert, 0);
    QCOMPARE(w.windowTitle(), title);
    QVERIFY(std::filesystem::is_empty(home.ctx().TournamentsFolder()) ||
            !std::filesystem::exists(home.ctx().TournamentsFolder()));
}

void MainWindowTest::hiddenColumnsAreKeptInTheSettings() {
    test::GuiHome home;
    Tournament t;
    {
        MainWindow w(home.ctx(), t);
        OpenInWindow(home, test::TournamentBuilder().players(4).build(), w);
        w.findChild<QAction*>(QString("column%1").arg(frame::COLUMN_FIRST + COL_DNAISS - 1))->trigger();
        QVERIFY(w.List().isColumnHidden(COL_DNAISS - 1));
        w.RunCommand(command::STANDINGS); // a refill keeps the layout
        QVERIFY(w.List().isColumnHidden(COL_DNAISS - 1));
        QVERIFY(w.close());
    }
    MainWindow later(home.ctx(), t);
    later.FirstUpdate((home.home.data() / "Built.kelo").string());
    QVERIFY(later.List().isColumnHidden(COL_DNAISS - 1));
    QVERIFY(!later.List().isColumnHidden(COL_NOM - 1));
}

void MainWindowTest::theColumnChooserOpensOnce() {
    test::GuiHome home;
    Tournament t;
    MainWindow w(home.ctx(), t);
    OpenInWindow(home, test::TournamentBuilder().players(4).build(), w);
    w.RunCommand(command::COLUMNS);
    w.RunCommand(command::COLUMNS);
    QCOMPARE(w.findChildren<QDialog*>("columnsDialog").size(), 1);
}

void MainWindowTest::textOutsideTheTournamentsCodePageIsRefusedAtTheField() {
    test::GuiHome home;
    Tournament t;
    MainWindow w(home.ctx(), t);
    OpenInWindow(home, test::TournamentBuilder().players(4).build(), w);
    test::WhenModal([](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("tournoi");
        name->setFocus();
        name->end(false);
        QTest::keyClick(name, Qt::Key_Space);
        // QTest types ASCII only: the key event carries the letter as a keyboard would.
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("Ł"));
        QApplication::sendEvent(name, &letter);
        QCOMPARE(name->text(), QString("Open Test "));
        test::Click(dialog, "exit");
    });
    w.RunCommand(command::TOURNAMENT_SETTINGS);
    QVERIFY2(home.home.prompter.ShownKeys() == std::vector<std::string>{"_TEXTE_HORS_CP1252"},
             qPrintable(test::ShownKeys(home.home)));
    QCOMPARE(QString::fromStdString(t.hdr.Tournoi), QString("Open Test"));
}

void MainWindowTest::theFourCategoryChecksExcludeEachOther() {
    test::GuiHome home;
    Tournament t;
    MainWindow w(home.ctx(), t);
    auto check = [&w](int id) { return w.findChild<QAction*>(QString("check%1").arg(id)); };
    check(frame::CHECK_CAT10)->trigger();
    check(frame::CHECK_CLAS)->trigger();
    check(frame::CHECK_CAT02)->trigger();
    QVERIFY(!check(frame::CHECK_CAT10)->isChecked());
    QVERIFY(check(frame::CHECK_CAT02)->isChecked());
    QVERIFY(check(frame::CHECK_CLAS)->isChecked());
}

void MainWindowTest::aChangeMadeOnDiskIsOfferedAndNeverOverwritten() {
    test::GuiHome home;
    const std::string file = (home.home.data() / "Club.kelo").string();
    Tournament mine = test::TournamentBuilder("Club").players(4).build();
    test::WriteFile(file, WriteTournament(mine));
    Tournament t;
    MainWindow w(home.ctx(), t);
    w.FirstUpdate(file);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // A script enters something while the window is idle; the arbiter keeps his own version.
    Tournament theirs = test::TournamentBuilder("Club").players(5).build();
    test::WriteFile(file, WriteTournament(theirs));
    const std::string other = test::ReadFile(file);
    const auto asked = [&home](const char* key) {
        const auto& all = home.home.prompter.asked;
        return std::any_of(all.begin(), all.end(), [key](const Message& m) { return m.key == key; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(asked("_FICHIER_MODIFIE_RECHARGER"), 5000);
    QCOMPARE(w.Model().rowCount(), 4);

    // Saving now asks again; Cancel (the scripted default) leaves the other program's file whole.
    t.Modifie = MODIFIE_USER;
    Press(w, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(asked("_FICHIER_MODIFIE_AILLEURS"));
    QCOMPARE(test::ReadFile(file), other);

    // Read again, the window shows the other program's players.
    home.home.prompter.answers = {Answer::Yes};
    theirs.hdr.Lieu = "Spa";
    test::WriteFile(file, WriteTournament(theirs));
    QTRY_COMPARE_WITH_TIMEOUT(w.Model().rowCount(), 5, 5000);
    QCOMPARE(t.hdr.Lieu, std::string("Spa"));
}

void MainWindowTest::aPageCommandWritesThePageAndShowsItInTheBrowser() {
    test::GuiHome home;
    Tournament t;
    MainWindow w(home.ctx(), t);
    OpenInWindow(home, test::TournamentBuilder("Club").players(4).build(), w);
    w.Action(command::HTML_STANDINGS)->trigger();
    QCOMPARE(home.home.prompter.opened.size(), std::size_t{1});
    const std::string page = test::ReadFile(home.home.prompter.opened[0]);
    QVERIFY(page.find("<html") != std::string::npos);
    QVERIFY(home.home.prompter.shown.empty());
}

void MainWindowTest::thePrintDialogChecksTheRoundBeforeThePrinterIsChosen() {
    test::GuiHome home;
    Tournament t;
    MainWindow w(home.ctx(), t);
    OpenInWindow(home, test::TournamentBuilder("Club").players(4).rounds(2).build(), w);
    bool stayedOpen = false;
    test::WhenModal([&](QWidget& dialog) {
        QCOMPARE(dialog.objectName(), QString("printDialog"));
        test::TypeInto(dialog, "round", "9");
        test::Click(dialog, "ok");
        stayedOpen = dialog.isVisible(); // refused: no printer is asked for
        dialog.close();
    });
    w.Action(command::PRINT)->trigger();
    QVERIFY(stayedOpen);
    QVERIFY2(!home.home.prompter.shown.empty(), "the round is refused with a message");
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
