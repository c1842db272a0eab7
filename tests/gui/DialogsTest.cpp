// The window's prompter and the program's dialogs: options, shortcuts, About.

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "GuiFixture.h"
#include "base/AdminCode.h"
#include "commands/CommandIds.h"
#include "gui/InformationDialog.h"
#include "gui/MainWindow.h"
#include "gui/OptionsDialog.h"
#include "gui/QtPrompter.h"

using namespace kelo;

class DialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void thePrompterShowsTextsInTheirCodePageAndReturnsTheAnswer();
    void optionsAreCheckedByTheCoreAndKeptInKeloIni();
    void aShortcutChosenInTheDialogRunsItsCommand();
    void aboutShowsVersionLanguagesAndLanguageFile();
    void anImportReportOpensTheInformationDialogWhichSavesIt();
    void anAdministratorCodeIsKeptAsAHashAndNeverShown();
};

void DialogsTest::thePrompterShowsTextsInTheirCodePageAndReturnsTheAnswer() {
    gui::QtPrompter prompter;
    QString shown;
    test::WhenModal([&shown](QWidget& box) {
        shown = static_cast<QMessageBox&>(box).text();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    prompter.Show(Message{"_KEY", "Pr\xe9sent \x80", "Kelo", Icon::Warning});
    QCOMPARE(shown, QString::fromUtf8("Présent €"));

    test::WhenModal([](QWidget& box) { static_cast<QMessageBox&>(box).button(QMessageBox::No)->click(); });
    QCOMPARE(prompter.Ask(Message{"_Q", "Save?"}, Buttons::YesNoCancel), Answer::No);
}

void DialogsTest::optionsAreCheckedByTheCoreAndKeptInKeloIni() {
    test::GuiHome home;
    gui::OptionsDialog dialog(home.ctx());
    dialog.show();
    test::TypeInto(dialog, "option_CsvSep", ",");
    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // A tournaments folder that cannot be a folder is refused and the dialog stays.
    const auto blocker = home.home.data() / "a-file";
    test::WriteFile(blocker, "x");
    dialog.findChild<QWidget*>("option_KeloPathDir")
        ->findChild<QLineEdit*>()
        ->setText(QString::fromStdString((blocker / "sub").string()));
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY2(home.home.prompter.ShownKeys() == std::vector<std::string>{"_OPTIONS_DOSSIER"},
             qPrintable(test::ShownKeys(home.home)));
    QVERIFY(dialog.isVisible());
    QCOMPARE(home.ctx().config.CsvSep, std::string(";"));

    dialog.findChild<QWidget*>("option_KeloPathDir")->findChild<QLineEdit*>()->setText("Tournois/");
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(home.ctx().config.CsvSep, std::string(","));
    QVERIFY(test::ReadFile(home.home.data() / "Kelo.ini").find("CsvSep=,") != std::string::npos);
}

void DialogsTest::aShortcutChosenInTheDialogRunsItsCommand() {
    test::GuiHome home;
    Tournament t;
    gui::MainWindow w(home.ctx(), t);
    w.FirstUpdate(std::nullopt);
    test::WhenModal([](QWidget& dialog) {
        auto* table = dialog.findChild<QTableWidget*>("shortcutTable");
        const auto rows = table->findItems("Release notes", Qt::MatchExactly);
        QVERIFY(!rows.isEmpty());
        table->setCurrentCell(rows.front()->row(), 0);
        test::Click(dialog, "shortcutCtrl");
        test::Click(dialog, "shortcutShift");
        test::TypeInto(dialog, "shortcutKey", "F7");
        test::Click(dialog, "assign");
        QCOMPARE(table->item(rows.front()->row(), 1)->text(), QString("Ctrl+Shft+F7"));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    w.RunCommand(command::SHORTCUTS);
    QCOMPARE(w.Action(command::RELEASES)->shortcut(), QKeySequence("Ctrl+Shift+F7"));
    QVERIFY(test::ReadFile(home.home.data() / "Kelo.Raccourcis.ini").find("NewA=Ctrl+Shft+F7") != std::string::npos);

    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F7, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(home.home.prompter.opened.size(), std::size_t{1}); // the release notes, in the browser
}

void DialogsTest::aboutShowsVersionLanguagesAndLanguageFile() {
    test::GuiHome home;
    Tournament t;
    gui::MainWindow w(home.ctx(), t);
    QStringList lines;
    test::WhenModal([&lines](QWidget& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            lines << label->text();
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    w.RunCommand(command::APP_ABOUT);
    const QString all = lines.join("\n");
    QVERIFY2(all.contains("Version: v6.34") && all.contains("KELO:en") && all.contains("Kelo.Lang.en.ini"),
             qPrintable(all));
}

void DialogsTest::anImportReportOpensTheInformationDialogWhichSavesIt() {
    test::GuiHome home;
    gui::QtPrompter prompter;
    std::vector<std::string> viewed;
    prompter.SetReportViewer([&viewed](const Message& m) { viewed.push_back(m.key); });
    prompter.Show(Message{"_CSV_MAUVAIS_FICHIER", "Ligne 3 \xe9"});
    QCOMPARE(viewed, std::vector<std::string>{"_CSV_MAUVAIS_FICHIER"});
    test::WhenModal([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); });
    prompter.Show(Message{"_OTHER", "short"}); // any other message is a box
    QCOMPARE(viewed.size(), std::size_t{1});

    gui::InformationDialog dialog(home.ctx(), Message{"_CSV_MAUVAIS_FICHIER", "Ligne 3 \xe9\r\n"});
    QCOMPARE(dialog.Text().toPlainText(), QString::fromUtf8("Ligne 3 é\n"));
    test::Click(dialog, "save");
    QCOMPARE(test::ReadFile(home.home.data() / "KeloCsvInfos.txt"), std::string("Ligne 3 \xe9\r\n"));
}

void DialogsTest::anAdministratorCodeIsKeptAsAHashAndNeverShown() {
    test::GuiHome home;
    {
        gui::OptionsDialog dialog(home.ctx());
        dialog.show();
        test::TypeInto(dialog, "option_AdminCode", "hall-2026");
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    const std::string stored = home.ctx().config.AdminCode;
    QVERIFY(MatchesAdminCode("hall-2026", stored));
    QVERIFY(test::ReadFile(home.home.data() / "Kelo.ini").find("hall-2026") == std::string::npos);

    gui::OptionsDialog again(home.ctx());
    again.show();
    auto* field = again.findChild<QLineEdit*>("option_AdminCode");
    QVERIFY(field->text().isEmpty());
    QVERIFY(!field->placeholderText().contains("hall"));
    QTest::mouseClick(again.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(home.ctx().config.AdminCode, stored); // left empty: kept
}

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
