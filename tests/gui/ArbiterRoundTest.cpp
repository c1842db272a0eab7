// An arbiter's first round in the window: ten players registered through the
// registration dialog (by national id) and the search window (by name), the
// round paired, every result typed on the keyboard in the pairing view, and
// the standings the main list shows afterwards.

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "GuiFixture.h"
#include "commands/CommandIds.h"
#include "commands/PlayerListView.h"
#include "gui/DatabaseSearchWindow.h"
#include "gui/MainWindow.h"
#include "gui/PairingWindow.h"
#include "gui/PlayerListModel.h"
#include "support/RatingListFiles.h"

using namespace kelo;

namespace {

constexpr int kPlayers = 10;
const char* const kNames[kPlayers] = {"ADAMS, ANN",   "BAKER, BEN",  "CLARK, CLEO", "DAVIS, DAN",   "EVANS, EVE",
                                      "FOSTER, FRED", "GREEN, GINA", "HARRIS, HAL", "IRVING, IRIS", "JONES, JACK"};

void Press(QWidget& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) qFatal("the window does not become active");
    QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, key, modifiers);
}

// New: the settings dialog with a name, a club and three rounds.
void NewTournament(gui::MainWindow& w) {
    test::WhenModal([](QWidget& dialog) {
        test::TypeInto(dialog, "tournoi", "Open Keyboard");
        test::TypeInto(dialog, "logo", "101");
        test::TypeInto(dialog, "nbRondes", "3");
        test::Click(dialog, "ok");
    });
    w.RunCommand(command::NEW);
}

// The national id typed, Enter (the look-up runs and the focus goes to Save), Space saves.
void RegisterById(gui::MainWindow& w, int id) {
    test::WhenModal([id](QWidget& dialog) {
        if (!QTest::qWaitForWindowActive(&dialog)) qFatal("the registration window is not active");
        QWidget* field = dialog.findChild<QLineEdit*>("matricule");
        QCOMPARE(dialog.focusWidget(), field); // the dialog opens on the national ID
        QTest::keyClicks(field, QString::number(id));
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
    });
    w.RunCommand(command::PLAYER_ADD);
}

// The name's first letters typed in the search window, the only hit double-clicked.
void AddFromSearch(gui::DatabaseSearchWindow& search, const char* name) {
    auto* field = search.findChild<QLineEdit*>("searchName");
    field->clear();
    field->setFocus();
    QTest::keyClicks(field, QString(name).left(5));
    if (search.HitCount() != 1) qFatal("%s: %d hits", name, search.HitCount());
    const QPoint at = search.Hits().visualRect(search.Hits().model()->index(0, 0)).center();
    QTest::mouseClick(search.Hits().viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(search.Hits().viewport(), Qt::LeftButton, {}, at);
}

QString Cell(const gui::MainWindow& w, int row, int column) {
    return w.Model().index(row, column - 1).data().toString().trimmed();
}

} // namespace

class ArbiterRoundTest : public QObject {
    Q_OBJECT
  private slots:
    void tenPlayersAndAWholeRoundFromTheKeyboard();
};

void ArbiterRoundTest::tenPlayersAndAWholeRoundFromTheKeyboard() {
    test::GuiHome home;
    test::RatingListFiles lists(home.home.dir.path());
    for (int i = 0; i < kPlayers; ++i)
        lists.Add(test::NationalPlayer{.id = 1001 + i, .name = kNames[i], .elo = std::to_string(2000 - 50 * i)});
    home.ctx().config.PlayerPathFile = lists.national();
    home.ctx().config.FidePathFile = lists.fide();
    home.ctx().databases.SetPaths(lists.national(), lists.fide());
    Tournament t;
    gui::MainWindow w(home.ctx(), t);
    w.FirstUpdate(std::nullopt);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    NewTournament(w);
    QCOMPARE(t.TournoiOuvert, 1);

    for (int i = 0; i < kPlayers / 2; ++i)
        RegisterById(w, 1001 + i);
    QVERIFY2(t.joueurs.size() == kPlayers / 2, qPrintable(test::ShownKeys(home.home)));
    w.RunCommand(command::DATABASE_SEARCH);
    auto* search = w.findChild<gui::DatabaseSearchWindow*>();
    QVERIFY(search != nullptr);
    for (int i = kPlayers / 2; i < kPlayers; ++i)
        AddFromSearch(*search, kNames[i]);
    QVERIFY2(t.joueurs.size() == kPlayers, qPrintable(test::ShownKeys(home.home)));
    QCOMPARE(w.Model().rowCount(), kPlayers);
    search->close();

    w.RunCommand(command::PAIRING);
    QVERIFY2(t.RondesJouees == 1, qPrintable(test::ShownKeys(home.home)));
    auto* view = w.findChild<gui::PairingWindow*>();
    QVERIFY(view != nullptr && view->isVisible());
    QTRY_VERIFY(view->isActiveWindow());
    // White wins, a draw, black wins, a forfeit win, a double forfeit; Tab and Space close.
    view->Table().setFocus();
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_7})
        Press(*view, key);
    Press(*view, Qt::Key_Tab);
    QCOMPARE(view->focusWidget(), view->findChild<QPushButton*>("ok"));
    Press(*view, Qt::Key_Space);
    QTRY_VERIFY(w.findChild<gui::PairingWindow*>() == nullptr);

    // The list by place: three players on 1, two on ½, five on 0.
    Press(w, Qt::Key_F5);
    QStringList points;
    for (int row = 0; row < kPlayers; ++row)
        points << Cell(w, row, COL_PTS);
    QCOMPARE(points, (QStringList{"1.0", "1.0", "1.0", "0.5", "0.5", "0.0", "0.0", "0.0", "0.0", "0.0"}));
    QCOMPARE(Cell(w, 0, COL_CL), QString("1"));
    QVERIFY(t.Modifie != 0);
}

QTEST_MAIN(ArbiterRoundTest)
#include "ArbiterRoundTest.moc"
