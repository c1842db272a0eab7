// The registration dialog and the database search window: look-ups as a field
// is left, the "*" shortcut, Enter moving the focus, the presence boxes, the
// checks of Save in their order, searches as they are typed and a double click.

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "GuiFixture.h"
#include "commands/CommandIds.h"
#include "commands/TournamentFiles.h"
#include "gui/DatabaseSearchWindow.h"
#include "gui/MainWindow.h"
#include "gui/PlayerListModel.h"
#include "gui/RegistrationDialog.h"
#include "support/RatingListFiles.h"
#include "support/TournamentBuilder.h"

using namespace kelo;
using test::NationalPlayer;

namespace {

struct Lists {
    explicit Lists(test::GuiHome& home) : files(home.home.dir.path()) {
        files.Add(NationalPlayer{.id = 1001, .name = "DUPONT, JEAN", .elo = "1850"})
            .Add(NationalPlayer{.id = 1002, .name = "DUPONTEL, ANNE", .sex = "F"})
            .Add(NationalPlayer{.id = 1003, .name = "MARTIN, LUC", .affiliated = "false"})
            .Add(test::FidePlayer{.id = 777001, .name = "KOVACS, ILONA", .fed = "HUN", .standard = "2210", .sex = "F"});
        home.ctx().config.PlayerPathFile = files.national();
        home.ctx().config.FidePathFile = files.fide();
        home.ctx().databases.SetPaths(files.national(), files.fide());
    }
    test::RatingListFiles files;
};

void Show(QWidget& w) {
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) qFatal("the window did not become active");
}

QString Text(QWidget& root, const char* name) { return root.findChild<QLineEdit*>(name)->text(); }

// Qt's own double click comes after a first click on the same row.
void DoubleClick(QTableView& table, int row) {
    const QPoint at = table.visualRect(table.model()->index(row, 0)).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, at);
}

void PressEnter(QWidget& field) {
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_Return);
}

} // namespace

class RegistrationWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void saveChecksComeInTheirOrder_data();
    void saveChecksComeInTheirOrder();
    void leavingTheNationalIdFillsThePlayerAndEnterGoesToSave();
    void theStarShortcutHandsTheNameToTheSearch();
    void presenceBoxesExcludeEachOther();
    void textsOutsideTheCodePageAreRefused();
    void searchesRunAsTypedAndADoubleClickAddsThePlayer();
    void theMainWindowOpensBothAndShowsTheNewPlayer();
    void aPlayerOfTheListIsCorrectedInTheSameDialog();
};

void RegistrationWindowsTest::saveChecksComeInTheirOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no name") << ""
                             << "_NOM";
    QTest::newRow("registered name") << "Player0001, Test"
                                     << "_JOUEUR_DEJA_ENREGISTRE";
    QTest::newRow("another case is another name") << "PLAYER0001, TEST"
                                                  << "";
}

void RegistrationWindowsTest::saveChecksComeInTheirOrder() {
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    test::GuiHome home;
    Tournament t = test::TournamentBuilder().players(2).build();
    gui::RegistrationDialog dialog(home.ctx(), t, RegistrationForm(home.ctx(), t));
    Show(dialog);
    test::TypeInto(dialog, "nom", name);
    test::TypeInto(dialog, "extraPts", "1.3");
    test::Click(dialog, "feeFree");
    test::Click(dialog, "save");
    if (!refusal.isEmpty()) {
        QVERIFY2(home.home.prompter.ShownKeys() == std::vector<std::string>{refusal.toStdString()},
                 qPrintable(test::ShownKeys(home.home)));
        QVERIFY(dialog.isVisible());
        QCOMPARE(t.joueurs.size(), std::size_t{2});
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const JOUEUR* p = t.joueurs.FindNodeByNi(3);
    QVERIFY(p != nullptr);
    QCOMPARE(QString::fromStdString(p->Nom), name);
    QCOMPARE(p->Paye, int(PAYE_GRATUIT));
    QCOMPARE(p->ExtraPts, 5);
}

void RegistrationWindowsTest::leavingTheNationalIdFillsThePlayerAndEnterGoesToSave() {
    test::GuiHome home;
    Lists lists(home);
    Tournament t = test::TournamentBuilder().players(2).build();
    gui::RegistrationDialog dialog(home.ctx(), t, RegistrationForm(home.ctx(), t));
    Show(dialog);
    auto* id = dialog.findChild<QLineEdit*>("matricule");
    QVERIFY(id->hasFocus());
    QTest::keyClicks(id, "1001");
    PressEnter(*id);
    QCOMPARE(dialog.focusWidget(), dialog.findChild<QPushButton*>("save"));
    QCOMPARE(Text(dialog, "nom"), QString("Dupont, Jean"));
    QCOMPARE(Text(dialog, "elo"), QString("1850"));
    QVERIFY(dialog.findChild<QComboBox*>("country")->currentText().startsWith("BEL"));
    QVERIFY(!dialog.findChild<QLabel*>("flag")->pixmap().isNull());
    QVERIFY(dialog.isVisible()); // Enter never closes

    // From any other field Enter goes to the next one.
    auto* name = dialog.findChild<QLineEdit*>("nom");
    PressEnter(*name);
    QVERIFY(dialog.focusWidget() != name);
    QVERIFY(dialog.isVisible());

    // A FIDE id left fills a player of the FIDE list alone.
    gui::RegistrationDialog fide(home.ctx(), t, RegistrationForm(home.ctx(), t));
    Show(fide);
    test::TypeInto(fide, "matFide", "777001");
    QCOMPARE(Text(fide, "nom"), QString("Kovacs, Ilona"));
    QCOMPARE(Text(fide, "eloFide"), QString("2210"));
    QVERIFY(fide.findChild<QRadioButton*>("sexF")->isChecked());
    QVERIFY(fide.findChild<QComboBox*>("country")->currentText().startsWith("HUN"));
    fide.close();
    Show(dialog);

    // An unknown id is told and the typed id stays.
    test::TypeInto(dialog, "matricule", "4242");
    QVERIFY2(home.home.prompter.ShownKeys() == std::vector<std::string>{"_MATRICULE_INEXISTANT"},
             qPrintable(test::ShownKeys(home.home)));
    QCOMPARE(Text(dialog, "matricule"), QString("4242"));
}

void RegistrationWindowsTest::theStarShortcutHandsTheNameToTheSearch() {
    for (const auto& [typed, search] : std::vector<std::pair<QString, QString>>{{"Dup*", ""}, {"Dupo*", "Dupo"}}) {
        test::GuiHome home;
        Tournament t = test::TournamentBuilder().players(2).build();
        gui::RegistrationDialog dialog(home.ctx(), t, RegistrationForm(home.ctx(), t));
        Show(dialog);
        auto* name = dialog.findChild<QLineEdit*>("nom");
        name->setFocus();
        QTest::keyClicks(name, typed);
        QCOMPARE(dialog.isVisible(), search.isEmpty());
        QCOMPARE(QString::fromStdString(dialog.SearchName().value_or("")), search);
    }
}

void RegistrationWindowsTest::presenceBoxesExcludeEachOther() {
    test::GuiHome home;
    Tournament t = test::TournamentBuilder().players(2).build();
    gui::RegistrationDialog dialog(home.ctx(), t, RegistrationForm(home.ctx(), t));
    Show(dialog);
    auto* absent = dialog.findChild<QCheckBox*>("absent");
    auto* forfait = dialog.findChild<QCheckBox*>("forfait");
    test::Click(dialog, "absent");
    QVERIFY(absent->isChecked());
    test::TypeInto(dialog, "absentRondes", "3,4");
    test::Click(dialog, "forfait");
    QVERIFY(forfait->isChecked());
    QVERIFY(!absent->isChecked());
    QVERIFY(Text(dialog, "absentRondes").isEmpty());
    // Leaving the absence rounds marks the player absent, even with the field empty.
    test::TypeInto(dialog, "absentRondes", "");
    QVERIFY(absent->isChecked());
    QVERIFY(!forfait->isChecked());

    // A round robin offers none of them.
    Tournament robin = test::TournamentBuilder().players(2).build();
    robin.hdr.Type = ROBIN;
    gui::RegistrationDialog inRobin(home.ctx(), robin, RegistrationForm(home.ctx(), robin));
    Show(inRobin);
    QVERIFY(!inRobin.findChild<QCheckBox*>("absent")->isVisible());
    QVERIFY(!inRobin.findChild<QLineEdit*>("absentRondes")->isVisible());
    QVERIFY(!inRobin.findChild<QLineEdit*>("extraPts")->isEnabled());
}

void RegistrationWindowsTest::textsOutsideTheCodePageAreRefused() {
    test::GuiHome home;
    Tournament t = test::TournamentBuilder().players(2).build();
    gui::RegistrationDialog dialog(home.ctx(), t, RegistrationForm(home.ctx(), t));
    Show(dialog);
    auto* name = dialog.findChild<QLineEdit*>("nom");
    name->setFocus();
    QTest::keyClicks(name, "Ren");
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("Ж"));
    QApplication::sendEvent(name, &letter);
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("é"));
    QApplication::sendEvent(name, &accented);
    QCOMPARE(name->text(), QString::fromUtf8("René"));
    QVERIFY2(home.home.prompter.ShownKeys() == std::vector<std::string>{"_TEXTE_HORS_CP1252"},
             qPrintable(test::ShownKeys(home.home)));
}

void RegistrationWindowsTest::searchesRunAsTypedAndADoubleClickAddsThePlayer() {
    test::GuiHome home;
    Lists lists(home);
    Tournament t = test::TournamentBuilder().players(2).build();
    gui::DatabaseSearchWindow search(home.ctx(), t);
    QSignalSpy added(&search, &gui::DatabaseSearchWindow::PlayerAdded);
    Show(search);
    QVERIFY(search.findChild<QRadioButton*>("modeBoth")->isChecked());
    QVERIFY(!search.findChild<QLineEdit*>("csvPath")->isEnabled());
    auto* name = search.findChild<QLineEdit*>("searchName");
    name->setFocus();
    QTest::keyClicks(name, "DUP");
    QCOMPARE(search.HitCount(), 0);
    QTest::keyClicks(name, "O");
    QCOMPARE(search.HitCount(), 2);
    QTest::keyClicks(name, "NTE");
    QCOMPARE(search.HitCount(), 1);
    const QModelIndex first = search.Hits().model()->index(0, 0);
    QCOMPARE(first.data().toString(), QString("Dupontel, Anne"));
    QCOMPARE(search.Hits().model()->headerData(1, Qt::Horizontal).toString().isEmpty(), false);

    DoubleClick(search.Hits(), 0);
    QVERIFY2(added.count() == 1, qPrintable(test::ShownKeys(home.home)));
    QCOMPARE(t.joueurs.FindNodeByNi(added.front().front().toInt())->Nom, std::string("Dupontel, Anne"));

    // Clubs from the third character; non-affiliated players only when asked.
    auto* club = search.findChild<QLineEdit*>("searchClub");
    club->setFocus();
    QTest::keyClicks(club, "101");
    QCOMPARE(search.HitCount(), 2);
    test::Click(search, "nonAffiliated");
    QCOMPARE(search.HitCount(), 3);

    // The CSV mode empties the searches and offers its file and separator.
    test::Click(search, "modeCsv");
    QVERIFY(search.findChild<QLineEdit*>("csvPath")->isEnabled());
    QVERIFY(name->text().isEmpty());
}

void RegistrationWindowsTest::theMainWindowOpensBothAndShowsTheNewPlayer() {
    test::GuiHome home;
    Lists lists(home);
    Tournament t;
    gui::MainWindow w(home.ctx(), t);
    const auto file = home.home.data() / "Built.kelo";
    Tournament built = test::TournamentBuilder().players(2).build();
    QVERIFY(SaveTournament(home.ctx(), built, file));
    w.FirstUpdate(file.string());

    // "Martin*" in the registration dialog goes on in the search window.
    test::WhenModal([](QWidget& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("nom");
        name->setFocus();
        QTest::keyClicks(name, "MARTIN*");
    });
    w.RunCommand(command::PLAYER_ADD);
    auto* search = w.findChild<gui::DatabaseSearchWindow*>();
    QVERIFY(search != nullptr);
    QCOMPARE(search->findChild<QLineEdit*>("searchName")->text(), QString("MARTIN"));
    QCOMPARE(search->HitCount(), 1);

    home.home.prompter.answers.push_back(Answer::Yes); // not affiliated: added anyway
    DoubleClick(search->Hits(), 0);
    QCOMPARE(t.joueurs.size(), std::size_t{3});
    const QModelIndex current = w.List().currentIndex();
    QCOMPARE(w.Model().NiAt(current.row()), 3);
}

void RegistrationWindowsTest::aPlayerOfTheListIsCorrectedInTheSameDialog() {
    test::GuiHome home;
    Tournament t;
    gui::MainWindow w(home.ctx(), t);
    const auto file = home.home.data() / "Built.kelo";
    Tournament built = test::TournamentBuilder().players(3).build();
    QVERIFY(SaveTournament(home.ctx(), built, file));
    w.FirstUpdate(file.string());
    const int row = w.Model().RowOf(2);
    QString shownName;
    test::WhenModal([&shownName](QWidget& dialog) {
        shownName = Text(dialog, "nom");
        test::TypeInto(dialog, "elo", "1999");
        test::Click(dialog, "save");
    });
    emit w.List().activated(w.Model().index(row, 0)); // a double click or Enter on the row
    QCOMPARE(shownName, QString("Player0002, Test"));
    QCOMPARE(t.joueurs.FindNodeByNi(2)->Elo, 1999);
    QCOMPARE(t.joueurs.size(), std::size_t{3});
}

QTEST_MAIN(RegistrationWindowsTest)
#include "RegistrationWindowsTest.moc"
