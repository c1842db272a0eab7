// The pairing view's window: digit keys and arrows, result buttons, optional
// columns and formats, the swap after a fallback pairing, OK and the close box.

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "GuiFixture.h"
#include "commands/CommandIds.h"
#include "commands/TournamentFiles.h"
#include "gui/MainWindow.h"
#include "gui/PairingTableModel.h"
#include "gui/PairingWindow.h"
#include "support/TournamentBuilder.h"

using namespace kelo;

namespace {

// Nine players, round 1 not played yet: four games on boards 1-4, player 9 on the bye.
Tournament FirstRound() { return test::TournamentBuilder().players(9).rounds(1).unplayed(1).build(); }

int ResultOf(const Tournament& t, int ni) { return t.joueurs.FindNodeByNi(ni)->Rondes.at(0).Result; }
int OpponentOf(const Tournament& t, int ni) { return t.joueurs.FindNodeByNi(ni)->Rondes.at(0).Advers; }

int CurrentRow(const gui::PairingWindow& w) { return w.Table().currentIndex().row(); }

QStringList Headers(const gui::PairingWindow& w) {
    QStringList titles;
    for (int c = 0; c < w.Model().columnCount(); ++c)
        titles << w.Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return titles;
}

void Show(QWidget& w) {
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) qFatal("the window did not become active");
}

} // namespace

class PairingWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void digitKeysEnterResultsAndSelectTheNextGame_data();
    void digitKeysEnterResultsAndSelectTheNextGame();
    void arrowsMoveAndRowsWithoutAGameTakeNoResult();
    void buttonsEnterTheSpecialResults();
    void optionalColumnsAndTheTableOfAllRounds();
    void swapIsOfferedOnlyAfterAFallbackPairing();
    void aNumberWhoseGameHasAResultIsRefusedAndRightClicksSwap();
    void okComputesTheStandingsAndTheCloseBoxDoesNot();
    void theMainWindowOpensTheViewOnceAndClosesItToPairAgain();
    void printButtonsGoThroughTheSystemPrintDialog();
};

void PairingWindowTest::digitKeysEnterResultsAndSelectTheNextGame_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("white");
    QTest::addColumn<int>("black");
    QTest::addColumn<int>("row");
    QTest::newRow("1 win") << int(Qt::Key_1) << false << int(RES_WIN) << int(RES_LOSS) << 1;
    QTest::newRow("2 draw") << int(Qt::Key_2) << false << int(RES_DRAW) << int(RES_DRAW) << 1;
    QTest::newRow("3 loss") << int(Qt::Key_3) << false << int(RES_LOSS) << int(RES_WIN) << 1;
    QTest::newRow("4 forfeit win") << int(Qt::Key_4) << false << int(RES_WIN_FF) << int(RES_LOSS_FF) << 1;
    QTest::newRow("5 half forfeit") << int(Qt::Key_5) << false << int(RES_HALF_FF) << int(RES_HALF_FF) << 1;
    QTest::newRow("6 forfeit loss") << int(Qt::Key_6) << false << int(RES_LOSS_FF) << int(RES_WIN_FF) << 1;
    QTest::newRow("7 double forfeit") << int(Qt::Key_7) << false << int(RES_DOUBLE_FF) << int(RES_DOUBLE_FF) << 1;
    QTest::newRow("keypad 3") << int(Qt::Key_3) << true << int(RES_LOSS) << int(RES_WIN) << 1;
    QTest::newRow("0 clears") << int(Qt::Key_0) << false << int(RES_NONE) << int(RES_NONE) << 1;
    QTest::newRow("8 is no result") << int(Qt::Key_8) << false << int(RES_DRAW) << int(RES_DRAW) << 0;
}

void PairingWindowTest::digitKeysEnterResultsAndSelectTheNextGame() {
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(int, white);
    QFETCH(int, black);
    QFETCH(int, row);
    test::GuiHome home;
    Tournament t = test::TournamentBuilder().players(9).rounds(1).unplayed(1).game(1, 1, 2, RES_DRAW).build();
    gui::PairingWindow w(home.ctx(), t);
    Show(w);
    QCOMPARE(CurrentRow(w), 0);
    QTest::keyClick(&w.Table(), Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(ResultOf(t, 1), white);
    QCOMPARE(ResultOf(t, 2), black);
    QCOMPARE(CurrentRow(w), row);
}

void PairingWindowTest::arrowsMoveAndRowsWithoutAGameTakeNoResult() {
    test::GuiHome home;
    Tournament t = FirstRound();
    gui::PairingWindow w(home.ctx(), t);
    Show(w);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(&w.Table(), Qt::Key_Down);
    QCOMPARE(CurrentRow(w), 4); // the bye row is the last
    QTest::keyClick(&w.Table(), Qt::Key_1);
    QCOMPARE(ResultOf(t, 9), int(RES_BYE_1));
    QCOMPARE(CurrentRow(w), 4);
    QTest::keyClick(&w.Table(), Qt::Key_Up);
    QCOMPARE(CurrentRow(w), 3);
    QCOMPARE(w.View().Selected(), std::size_t{3});
    // A click on a row is where the next key writes.
    w.Table().setCurrentIndex(w.Model().index(1, 0));
    QTest::keyClick(&w.Table(), Qt::Key_3);
    QCOMPARE(ResultOf(t, 3), int(RES_LOSS));
    QCOMPARE(ResultOf(t, 7), int(RES_NONE));
}

void PairingWindowTest::buttonsEnterTheSpecialResults() {
    test::GuiHome home;
    Tournament t = FirstRound();
    gui::PairingWindow w(home.ctx(), t);
    Show(w);
    const std::vector<std::pair<int, int>> cases = {
        {RES_HALF_ZERO, RES_ZERO_HALF}, {RES_ZERO_HALF, RES_HALF_ZERO}, {RES_ZERO_ZERO, RES_ZERO_ZERO}};
    int white = 1;
    for (const auto& [whiteCode, blackCode] : cases) {
        test::Click(w, qPrintable(QString("result_%1").arg(whiteCode)));
        QCOMPARE(ResultOf(t, white), whiteCode);
        QCOMPARE(ResultOf(t, white + 1), blackCode);
        white += 2;
    }
    w.Table().setCurrentIndex(w.Model().index(0, 0));
    test::Click(w, "result_0"); // RAZ
    QCOMPARE(ResultOf(t, 1), int(RES_NONE));
    QCOMPARE(ResultOf(t, 2), int(RES_NONE));
}

void PairingWindowTest::optionalColumnsAndTheTableOfAllRounds() {
    test::GuiHome home;
    Tournament t = test::TournamentBuilder().players(9).rounds(2).unplayed(2).build();
    t.hdr.EloOuPays = 4; // the country columns shown from the start
    gui::PairingWindow w(home.ctx(), t);
    Show(w);
    QCOMPARE(w.findChild<QListWidget*>("roundList")->currentRow(), 1); // the first round with a game to play
    QCOMPARE(Headers(w), (QStringList{"Board", "Player", "Pts", "Fed", "Result", "Player", "Pts", "Fed"}));
    test::Click(w, "showRating");
    QVERIFY(w.findChild<QCheckBox*>("showRating")->isChecked());
    test::Click(w, "showCountry");
    QVERIFY(!w.findChild<QCheckBox*>("showCountry")->isChecked());
    QCOMPARE(Headers(w), (QStringList{"Board", "Player", "Pts", "Elo", "Result", "Player", "Pts", "Elo"}));
    QCOMPARE(w.Model().data(w.Model().index(0, 2), Qt::DisplayRole).toString(),
             QString("1.0")); // white's points before round 2

    w.findChild<QListWidget*>("roundList")->setCurrentRow(0);
    QCOMPARE(w.View().Round(), 1);
    QCOMPARE(w.Model().data(w.Model().index(0, 4), Qt::DisplayRole).toString().trimmed(), QString("1-0"));
    test::Click(w, "formatTable");
    QCOMPARE(w.Model().columnCount(), 3 + 2);
    QCOMPARE(w.Model().rowCount(), 9);
    QTest::keyClick(&w.Table(), Qt::Key_2); // no result is entered in the table of all rounds
    QCOMPARE(ResultOf(t, 1), int(RES_WIN));
    test::Click(w, "formatList");
    w.findChild<QListWidget*>("roundList")->setCurrentRow(2); // the line of all rounds
    QVERIFY(w.Model().AllRounds());
}

void PairingWindowTest::swapIsOfferedOnlyAfterAFallbackPairing() {
    for (const bool fallback : {false, true}) {
        test::GuiHome home;
        Tournament t = FirstRound();
        t.ApparSecours = fallback ? 1 : 0;
        gui::PairingWindow w(home.ctx(), t);
        Show(w);
        auto* check = w.findChild<QCheckBox*>("swapCheck");
        QCOMPARE(check->isVisible(), fallback);
        QCOMPARE(check->isChecked(), fallback);
        QCOMPARE(w.findChild<QLabel*>("fallbackNotice")->isVisible(), fallback);
        QCOMPARE(w.findChild<QPushButton*>("result_16384")->isVisible(), !fallback);
        QCOMPARE(w.findChild<QLineEdit*>("swapNumber1")->isEnabled(), fallback);
        QCOMPARE(w.findChild<QCheckBox*>("showRank")->isChecked(), fallback);
        QTest::keyClick(&w.Table(), Qt::Key_1); // digits do nothing while swapping
        QCOMPARE(ResultOf(t, 1), fallback ? int(RES_NONE) : int(RES_WIN));
    }
}

void PairingWindowTest::aNumberWhoseGameHasAResultIsRefusedAndRightClicksSwap() {
    test::GuiHome home;
    Tournament t = test::TournamentBuilder().players(9).rounds(1).unplayed(1).game(1, 1, 2, RES_WIN).build();
    t.ApparSecours = 1;
    gui::PairingWindow w(home.ctx(), t);
    Show(w);
    test::TypeInto(w, "swapNumber1", "1");
    QVERIFY2(home.home.prompter.ShownKeys() == std::vector<std::string>{"_SWAP_RESULTATS"},
             qPrintable(test::ShownKeys(home.home)));
    QVERIFY(w.findChild<QLineEdit*>("swapNumber1")->text().isEmpty());

    // White of board 2 (player 3), then black of board 3 (player 6): swapped at once.
    const auto click = [&w](int row, int logical) {
        for (int c = 0; c < w.Model().columnCount(); ++c)
            if (w.Model().LogicalColumn(c) == logical)
                emit w.Table().customContextMenuRequested(w.Table().visualRect(w.Model().index(row, c)).center());
    };
    click(1, 2);
    QCOMPARE(w.findChild<QLineEdit*>("swapNumber1")->text(), QString("3"));
    click(2, 8);
    QCOMPARE(OpponentOf(t, 3), 5);
    QCOMPARE(OpponentOf(t, 6), 4);
    QVERIFY(w.findChild<QLineEdit*>("swapNumber1")->text().isEmpty());
    QVERIFY(w.findChild<QCheckBox*>("swapCheck")->isChecked()); // right clicks keep swap mode for the next pair

    // Typed numbers: the swap button swaps and ends swap mode.
    test::TypeInto(w, "swapNumber1", "3");
    test::TypeInto(w, "swapNumber2", "4");
    test::Click(w, "swapOk");
    QCOMPARE(OpponentOf(t, 4), 5);
    QVERIFY(!w.findChild<QCheckBox*>("swapCheck")->isChecked());
    QVERIFY(w.findChild<QPushButton*>("result_16384")->isVisible());
}

void PairingWindowTest::okComputesTheStandingsAndTheCloseBoxDoesNot() {
    for (const bool ok : {false, true}) {
        test::GuiHome home;
        Tournament t = test::TournamentBuilder().players(4).rounds(1).unplayed(1).build();
        gui::PairingWindow w(home.ctx(), t);
        QSignalSpy changed(&w, &gui::PairingWindow::StandingsChanged);
        Show(w);
        QTest::keyClick(&w.Table(), Qt::Key_3); // player 2 beats player 1
        if (ok)
            test::Click(w, "ok");
        else
            w.close();
        QCOMPARE(changed.count(), ok ? 1 : 0);
        QCOMPARE(t.joueurs.FindNodeByNi(2)->Classement == 1, ok);
        QCOMPARE(ResultOf(t, 2), int(RES_WIN)); // kept either way
    }
}

void PairingWindowTest::theMainWindowOpensTheViewOnceAndClosesItToPairAgain() {
    test::GuiHome home;
    Tournament t;
    gui::MainWindow w(home.ctx(), t);
    const auto file = home.home.data() / "Built.kelo";
    Tournament built = FirstRound();
    built.hdr.NbRondes = 3;
    built.hdr.Dates = std::vector<std::string>(3, "15/01/2024");
    QVERIFY(SaveTournament(home.ctx(), built, file));
    w.FirstUpdate(file.string());
    w.Action(command::PAIRING_VIEW)->trigger();
    w.Action(command::PAIRING_VIEW)->trigger();
    QCOMPARE(w.findChildren<gui::PairingWindow*>().size(), 1);
    QPointer<gui::PairingWindow> first = w.findChild<gui::PairingWindow*>();
    for (int game = 0; game < 4; ++game)
        QTest::keyClick(&first->Table(), Qt::Key_1);
    QCOMPARE(t.joueurs.FindNodeByNi(1)->Rondes.at(0).Result, int(RES_WIN));

    // Pairing the next round closes the view on round 1 and opens one on round 2.
    w.RunCommand(command::PAIRING);
    QVERIFY2(t.RondesJouees == 2, qPrintable(test::ShownKeys(home.home)));
    QTRY_VERIFY(first.isNull());
    auto* second = w.findChild<gui::PairingWindow*>();
    QVERIFY(second != nullptr && second->isVisible());
    QCOMPARE(second->View().Round(), 2);
    test::Click(*second, "ok");
    QTRY_COMPARE(w.findChildren<gui::PairingWindow*>().size(), 0); // deleted on close
}

void PairingWindowTest::printButtonsGoThroughTheSystemPrintDialog() {
    test::GuiHome home;
    Tournament t = FirstRound();
    gui::PairingWindow w(home.ctx(), t);
    Show(w);
    for (const char* button : {"printTable", "printAlpha", "printGrid", "printResults"}) {
        QString shown;
        test::WhenModal([&shown](QWidget& dialog) {
            shown = dialog.metaObject()->className();
            static_cast<QDialog&>(dialog).reject();
        });
        test::Click(w, button);
        QVERIFY2(shown.contains("PrintDialog"), qPrintable(QString(button) + ": " + shown));
    }
    QVERIFY2(home.home.prompter.ShownKeys().empty(), qPrintable(test::ShownKeys(home.home)));
}

QTEST_MAIN(PairingWindowTest)
#include "PairingWindowTest.moc"
