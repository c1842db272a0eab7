// The selection window, the initial-order dialogs before a round robin, the
// forbidden pairs and the player card.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "GuiFixture.h"
#include "commands/CommandIds.h"
#include "commands/TournamentFiles.h"
#include "gui/ForbiddenPairsWindow.h"
#include "gui/InitialOrderDialogs.h"
#include "gui/MainWindow.h"
#include "gui/PlayerCardWindow.h"
#include "gui/PlayerListModel.h"
#include "gui/SelectionWindow.h"
#include "scoring/Standings.h"
#include "support/TournamentBuilder.h"

using namespace kelo;

namespace {

void Show(QWidget& w) {
    w.show();
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w)) qFatal("the window did not become active");
}

QCheckBox* Box(QWidget& w, int criterion) { return w.findChild<QCheckBox*>(QString("criterion%1").arg(criterion)); }
QRadioButton* Choice(QWidget& w, int criterion, int choice) {
    return w.findChild<QRadioButton*>(QString("criterion%1_%2").arg(criterion).arg(choice));
}
QString Field(QWidget& w, const QString& name) { return w.findChild<QLineEdit*>(name)->text(); }

void OpenInWindow(test::GuiHome& home, Tournament built, gui::MainWindow& w) {
    const auto file = home.home.data() / "Built.kelo";
    if (!SaveTournament(home.ctx(), built, file)) qFatal("the tournament could not be saved");
    w.FirstUpdate(file.string());
}

} // namespace

class WorkingWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void selectionControlsAreCoupled();
    void selectionExecutesResetsAndCloses();
    void robinOrderChosenAndTypedBeforeTheFirstRound();
    void forbiddenPairsAreShownByGroup();
    void playerCardMovesThroughTheList();
};

void WorkingWindowsTest::selectionControlsAreCoupled() {
    test::GuiHome home;
    Tournament t = test::TournamentBuilder().players(4).build();
    gui::SelectionWindow w(home.ctx(), t);
    Show(w);
    // A radio group's box chooses its first button; a button checks its box.
    test::Click(w, "criterion1");
    QVERIFY(Choice(w, 1, 0)->isChecked());
    test::Click(w, "criterion2_2");
    QVERIFY(Box(w, 2)->isChecked());
    test::Click(w, "criterion2");
    QVERIFY(!Choice(w, 2, 0)->isChecked() && !Choice(w, 2, 2)->isChecked());
    // Include and exclude of one subject clear each other.
    test::Click(w, "criterion5");
    test::Click(w, "criterion6");
    QVERIFY(!Box(w, 5)->isChecked());
    QVERIFY(Box(w, 6)->isChecked());
    // A text checks its box; emptied, it clears it; a cleared range box empties both texts.
    test::TypeInto(w, "criterion18_text", "BEL");
    QVERIFY(Box(w, 18)->isChecked());
    test::TypeInto(w, "criterion18_text", "");
    QVERIFY(!Box(w, 18)->isChecked());
    test::TypeInto(w, "criterion21_to", "2000");
    QVERIFY(!Box(w, 21)->isChecked()); // an upper bound alone keeps the box as it is
    test::TypeInto(w, "criterion21_text", "1500");
    QVERIFY(Box(w, 21)->isChecked());
    test::Click(w, "criterion21");
    QVERIFY(Field(w, "criterion21_text").isEmpty() && Field(w, "criterion21_to").isEmpty());
}

void WorkingWindowsTest::selectionExecutesResetsAndCloses() {
    test::GuiHome home;
    Tournament t;
    gui::MainWindow main(home.ctx(), t);
    OpenInWindow(home, test::TournamentBuilder().players(6).rounds(1).build(), main);
    main.RunCommand(command::SELECTION);
    auto* w = main.findChild<gui::SelectionWindow*>();
    QVERIFY(w != nullptr);
    test::Click(*w, "criterion1_1"); // women
    test::TypeInto(*w, "criterion20_text", "1");
    test::Click(*w, "execute");
    QVERIFY(home.ctx().FiltreActif);
    QCOMPARE(Field(*w, "criterion20_to"), QString("1")); // a single value is the whole range
    QCOMPARE(main.Model().rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(t.joueurs.FindNodeByNi(main.Model().NiAt(row))->Sexe, 2);

    test::Click(*w, "reset");
    QVERIFY(!home.ctx().FiltreActif);
    QVERIFY(!Box(*w, 1)->isChecked());
    QCOMPARE(main.Model().rowCount(), 6);

    test::Click(*w, "criterion1");
    test::Click(*w, "execute");
    QCOMPARE(main.Model().rowCount(), 3);
    test::Click(*w, "exit");
    QVERIFY(!home.ctx().FiltreActif);
    QCOMPARE(main.Model().rowCount(), 6);
}

void WorkingWindowsTest::robinOrderChosenAndTypedBeforeTheFirstRound() {
    test::GuiHome home;
    Tournament t;
    gui::MainWindow main(home.ctx(), t);
    Tournament robin = test::TournamentBuilder().players(4).build();
    robin.hdr.Type = ROBIN;
    robin.hdr.NbRondes = 3;
    robin.hdr.Dates = std::vector<std::string>(3, "15/01/2024");
    OpenInWindow(home, robin, main);

    // Cancel in the method dialog stops the pairing.
    test::WhenModal([](QWidget& dialog) { test::Click(dialog, "cancel"); });
    main.RunCommand(command::PAIRING);
    QCOMPARE(t.RondesJouees, 0);

    // Manual: an incomplete order is refused and the window stays; clicks from
    // the last player up give the reverse order.
    test::WhenModal([](QWidget& method) {
        test::Click(method, "method3");
        test::WhenModal([](QWidget& manual) {
            auto& table = *manual.findChild<QTableWidget*>("manualOrderTable");
            const auto click = [&table](int row) {
                QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                                  table.visualRect(table.model()->index(row, 4)).center());
            };
            click(3);
            test::Click(manual, "ok");
            QVERIFY(manual.isVisible());
            for (int row = 2; row >= 0; --row)
                click(row);
            test::Click(manual, "ok");
        });
        test::Click(method, "ok");
    });
    main.RunCommand(command::PAIRING);
    QVERIFY2(home.home.prompter.ShownKeys().front() == "_RANKING_PAS_COMPLET", qPrintable(test::ShownKeys(home.home)));
    QVERIFY2(t.RondesJouees > 0, qPrintable(test::ShownKeys(home.home)));
    for (int ni = 1; ni <= 4; ++ni)
        QCOMPARE(t.joueurs.FindNodeByNi(ni)->Ranking, 5 - ni);
}

void WorkingWindowsTest::forbiddenPairsAreShownByGroup() {
    test::GuiHome home;
    Tournament t = test::TournamentBuilder().players(4).build();
    t.hdr.Exclusions = 0;
    t.hdr.ExclValues = "1,2:3,17";
    gui::ForbiddenPairsWindow w(home.ctx(), t);
    QStringList cells;
    for (int row = 0; row < w.Table().rowCount(); ++row)
        cells << w.Table().item(row, 0)->text() + "|" + w.Table().item(row, 1)->text();
    QCOMPARE(cells.size(), 6);
    QVERIFY(cells[0].startsWith("1|  1 - Player0001"));
    QVERIFY(cells[4].endsWith(QString::fromStdString(home.ctx().Translate("_JOUEUR_INCONNU"))));
    QVERIFY(cells[2].contains("--"));
}

void WorkingWindowsTest::playerCardMovesThroughTheList() {
    test::GuiHome home;
    Tournament t = test::TournamentBuilder().players(4).rounds(2).build();
    ComputeStandings(home.ctx(), t, true);
    gui::PlayerCardWindow card(home.ctx(), t, {3, 1, 4, 2}, 1);
    Show(card);
    QCOMPARE(card.Shown(), 1);
    QCOMPARE(card.Table().rowCount(), 2);
    QVERIFY(card.Title().contains("Player0001"));
    QCOMPARE(card.Table().item(0, 1)->text(), QString("2"));    // the opponent of round 1
    QCOMPARE(card.Table().item(1, 10)->text(), QString("2.0")); // two wins
    test::Click(card, "next");
    QCOMPARE(card.Shown(), 4);
    test::Click(card, "previous");
    test::Click(card, "previous");
    test::Click(card, "previous");
    QCOMPARE(card.Shown(), 3); // the first stays the first
}

QTEST_MAIN(WorkingWindowsTest)
#include "WorkingWindowsTest.moc"
