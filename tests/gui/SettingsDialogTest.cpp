// The tournament settings dialog: its checks at Ok, in order, as a user meets
// them; the controls that follow the type; Exit leaves the tournament alone.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "GuiFixture.h"
#include "gui/SettingsDialog.h"
#include "model/Codes.h"
#include "support/TournamentBuilder.h"

using namespace kelo;
using kelo::gui::SettingsDialog;

namespace {

// Chooses an entry of a combo box from the keyboard.
void Choose(QWidget& root, const char* name, int index) {
    auto* combo = root.findChild<QComboBox*>(name);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

struct Case {
    const char* name;
    std::function<void(QWidget&)> edit; // on top of a valid new tournament
    const char* message;                // "" when Ok closes the dialog
};

// A new tournament every check accepts: named, with a club, 4 rounds over 4 days.
void Valid(QWidget& d) {
    test::TypeInto(d, "tournoi", "Open Test");
    test::TypeInto(d, "logo", "101");
    test::TypeInto(d, "nbRondes", "4");
    test::TypeInto(d, "dateDebut", "01/07/2024");
    test::TypeInto(d, "dateFin", "04/07/2024");
}

} // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void okChecksEveryPageInOrder_data();
    void okChecksEveryPageInOrder();
    void aRoundRobinTakesItsRoundsFromThePlayers();
    void exitLeavesTheTournamentAsItWas();
    void aChangeOnOnePageKeepsWhatWasChosenOnTheOthers();
    void everyPageIsReachedFromTheKeyboard();

  private:
    const Case* cases_ = nullptr;
};

void SettingsDialogTest::okChecksEveryPageInOrder_data() {
    QTest::addColumn<int>("row");
    static const Case cases[] = {
        {"valid", [](QWidget&) {}, ""},
        {"no name", [](QWidget& d) { test::TypeInto(d, "tournoi", ""); }, "_PAS_DE_NOM_DE_TOURNOI"},
        {"no name before no club",
         [](QWidget& d) {
             test::TypeInto(d, "tournoi", "");
             test::TypeInto(d, "logo", "");
         },
         "_PAS_DE_NOM_DE_TOURNOI"},
        {"no club", [](QWidget& d) { test::TypeInto(d, "logo", ""); }, "_PAS_DE_CLUB"},
        {"logo of 11 characters is cut at 10", [](QWidget& d) { test::TypeInto(d, "logo", "ABCDEFGHIJK"); }, ""},
        {"double Swiss with odd rounds",
         [](QWidget& d) {
             Choose(d, "type", SWISS_DBL);
             test::TypeInto(d, "nbRondes", "7");
         },
         "_DOUBLE_RONDE"},
        {"rating limit below 401",
         [](QWidget& d) {
             test::Click(d, "scheme1");
             test::TypeInto(d, "cat1_1", "300");
         },
         "_CATEGORIES_LIMIT"},
        {"dates that do not match the rounds",
         [](QWidget& d) {
             test::Click(d, "computeDates");
             test::TypeInto(d, "nbRondes", "5");
         },
         "_NOMBRE_DE_DATES_DIFFERENT"},
        {"forbidden pairs outside a plain Swiss",
         [](QWidget& d) {
             Choose(d, "type", SWISS_321);
             test::Click(d, "forbiddenPairs");
         },
         "_EXCLUSIONS_NO_01"},
        {"FIDE rating without an arbiter", [](QWidget& d) { test::Click(d, "fideHomolog"); },
         "_MATRICULE_FIDE_OBLIGATOIRE"},
        {"double round before categories",
         [](QWidget& d) {
             Choose(d, "type", SWISS_DBL);
             test::TypeInto(d, "nbRondes", "7");
             test::Click(d, "scheme1");
             test::TypeInto(d, "cat1_1", "300");
         },
         "_DOUBLE_RONDE"},
    };
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row)
        QTest::newRow(cases[row].name) << row;
    cases_ = cases;
}

void SettingsDialogTest::okChecksEveryPageInOrder() {
    QFETCH(int, row);
    const Case& c = cases_[row];
    test::GuiHome home;
    Tournament t;
    SettingsDialog dialog(home.ctx(), t, TournamentSettings::ForNewTournament(home.ctx(), t.hdr), true);
    dialog.show();
    Valid(dialog);
    c.edit(dialog);
    home.home.prompter.shown.clear();
    test::Click(dialog, "ok");
    const auto keys = home.home.prompter.ShownKeys();
    if (std::string(c.message).empty()) {
        QVERIFY2(dialog.result() == QDialog::Accepted, qPrintable(test::ShownKeys(home.home)));
        QCOMPARE(t.TournoiOuvert, 1);
        QCOMPARE(t.hdr.Dates->size(), std::size_t{4});
        QVERIFY(t.hdr.Logo.size() <= 10);
    } else {
        QVERIFY2(!keys.empty() && keys.front() == c.message, qPrintable(test::ShownKeys(home.home)));
        QVERIFY(dialog.isVisible()); // the dialog stays open with the user's input
        QCOMPARE(t.TournoiOuvert, 0);
    }
}

void SettingsDialogTest::aRoundRobinTakesItsRoundsFromThePlayers() {
    test::GuiHome home;
    Tournament t = test::TournamentBuilder().players(9).build();
    SettingsDialog dialog(home.ctx(), t, TournamentSettings(home.ctx(), t.hdr), false);
    dialog.show();
    Choose(dialog, "type", ROBIN);
    QCOMPARE(dialog.findChild<QSpinBox*>("nbRondes")->value(), 9);
    for (const char* order : {"apparOrder0", "apparOrder1"})
        QVERIFY(!dialog.findChild<QAbstractButton*>(order)->isEnabled());
    QVERIFY(!dialog.findChild<QAbstractButton*>("apparOrder2")->isVisible());
    // The round-robin preset and the user's own list only.
    for (const char* key : {"_TIEBREAK_FIDE_RR", "_TIEBREAK_PERSONEL", "_TIEBREAK_FIDE_IRR"}) {
        const auto preset = QString("preset%1").arg(*PresetIndex(key));
        QCOMPARE(dialog.findChild<QAbstractButton*>(preset)->isEnabled(), std::string(key) != "_TIEBREAK_FIDE_IRR");
    }
}

void SettingsDialogTest::aChangeOnOnePageKeepsWhatWasChosenOnTheOthers() {
    test::GuiHome home;
    Tournament t;
    SettingsDialog dialog(home.ctx(), t, TournamentSettings::ForNewTournament(home.ctx(), t.hdr), true);
    dialog.show();
    Valid(dialog);
    test::Click(dialog, "eloUsed1");        // the FIDE rating, on the options page
    Choose(dialog, "type", SWISS_ACCELERE); // the first page changes the type
    test::Click(dialog, "computeDates");
    QVERIFY(dialog.findChild<QAbstractButton*>("eloUsed1")->isChecked());
    QCOMPARE(dialog.findChild<QLineEdit*>("tournoi")->text(), QString("Open Test"));
    QCOMPARE(dialog.findChild<QListWidget*>("dates")->count(), 4);
    test::Click(dialog, "ok");
    QCOMPARE(t.hdr.EloUsed, 1);
    QCOMPARE(t.hdr.Type, SWISS_ACCELERE);
}

void SettingsDialogTest::exitLeavesTheTournamentAsItWas() {
    test::GuiHome home;
    Tournament t = test::TournamentBuilder().players(4).build();
    const TournamentHeader before = t.hdr;
    SettingsDialog dialog(home.ctx(), t, TournamentSettings(home.ctx(), t.hdr), false);
    dialog.show();
    test::TypeInto(dialog, "tournoi", "Changed");
    test::TypeInto(dialog, "nbRondes", "9");
    test::Click(dialog, "exit");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(t.hdr == before);
}

void SettingsDialogTest::everyPageIsReachedFromTheKeyboard() {
    test::GuiHome home;
    Tournament t;
    SettingsDialog dialog(home.ctx(), t, TournamentSettings::ForNewTournament(home.ctx(), t.hdr), true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QTabWidget& tabs = dialog.Tabs();
    dialog.findChild<QLineEdit*>("tournoi")->setFocus();
    for (int page = 1; page < tabs.count(); ++page) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs.currentIndex(), page);
    }
    // Tab goes from the name to the organiser, as the pages read.
    tabs.setCurrentIndex(0);
    dialog.findChild<QLineEdit*>("tournoi")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("organisateur"));
}

QTEST_MAIN(SettingsDialogTest)
#include "SettingsDialogTest.moc"
