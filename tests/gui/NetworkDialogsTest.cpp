// The network windows driven by keys and clicks against loopback servers: the
// rating report's sending dialog, the page upload with its settings, updates.

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "GuiFixture.h"
#include "base/KeloConfig.h"
#include "commands/CommandIds.h"
#include "commands/TournamentFiles.h"
#include "gui/MainWindow.h"
#include "gui/UploadSettingsDialog.h"
#include "model/TournamentFile.h"
#include "reports/ReportTournament.h"
#include "support/LoopbackServer.h"

using namespace kelo;

namespace {

void PointAt(test::GuiHome& home, const test::FederationServer& server) {
    std::string base = server.Address();
    base.pop_back();
    test::WriteFile(home.home.data() / "Kelo.Http.ini", test::FederationHttpIni(base));
}

// Chooses a radio button from the keyboard, as an arbiter tabbing through the dialog does.
void Choose(QWidget& root, const char* name) {
    auto* radio = root.findChild<QRadioButton*>(name);
    radio->setFocus();
    QTest::keyClick(radio, Qt::Key_Space);
}

void Open(test::GuiHome& home, gui::MainWindow& w) {
    Tournament t = test::ReportTournament();
    const auto file = home.home.data() / "Open.kelo";
    if (!SaveTournament(home.ctx(), t, file)) qFatal("the tournament could not be saved");
    w.FirstUpdate(file.string());
}

// A window on the open tournament, its addresses pointing at a stand-in of the federation.
struct Hall {
    Hall() {
        PointAt(home, server);
        Open(home, w);
    }
    test::GuiHome home;
    test::FederationServer server{home.home.data() / "srv"};
    Tournament t;
    gui::MainWindow w{home.ctx(), t};
};

} // namespace

class NetworkDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void aNationalReportIsGeneratedThenSentFromTheDialog();
    void theUploadSettingsFollowTheChosenMethodAndCancelKeepsNothing();
    void aPageIsUploadedThroughTheScript();
    void theUpdateDialogInstallsWhatTheServerOffers();
};

void NetworkDialogsTest::aNationalReportIsGeneratedThenSentFromTheDialog() {
    Hall hall;
    auto& [home, server, t, w] = hall;
    bool sendShownAfterGenerate = false, spanLocked = false;
    QString result;
    test::WhenModal([&](QWidget& dialog) {
        spanLocked = !dialog.findChild<QWidget*>("firstRound")->isEnabled();
        test::TypeInto(dialog, "email", "td@club.example");
        test::Click(dialog, "generate");
        sendShownAfterGenerate = dialog.findChild<QPushButton*>("send")->isVisible();
        test::Click(dialog, "send");
        result = dialog.findChild<QPlainTextEdit*>("resultText")->toPlainText();
        test::Click(dialog, "quit");
    });
    w.RunCommand(command::REPORT_NATIONAL);
    QVERIFY(spanLocked);
    QVERIFY2(sendShownAfterGenerate, qPrintable(test::ShownKeys(home.home)));
    QVERIFY2(result.contains(QString::fromStdString(home.ctx().Translate("_ENVOI_STATIC_ENVOI_OK"))), qPrintable(result));
    QCOMPARE(t.hdr.NATAto, 4);
    QCOMPARE(home.home.prompter.opened.size(), std::size_t{1});
    QVERIFY(home.home.prompter.opened[0].find("smtp.php?File=S_KELO_") != std::string::npos);
    QCOMPARE(server.Requests().back()["params"]["email"].get<std::string>(), std::string("td@club.example"));
}

void NetworkDialogsTest::theUploadSettingsFollowTheChosenMethodAndCancelKeepsNothing() {
    test::GuiHome home;
    gui::UploadSettingsDialog dialog(home.ctx(), "page.html");
    dialog.show();
    Choose(dialog, "byApi");
    QVERIFY(!dialog.findChild<QLineEdit*>("ftpServer")->isEnabled());
    QVERIFY(dialog.findChild<QLineEdit*>("apiServer")->isEnabled());
    Choose(dialog, "byFtp");
    QVERIFY(dialog.findChild<QLineEdit*>("ftpServer")->isEnabled());
    QVERIFY(!dialog.findChild<QLineEdit*>("apiFolder")->isEnabled());
    test::TypeInto(dialog, "ftpServer", "ftp.club.example");
    dialog.reject();
    QVERIFY(home.ctx().local.FTP_Server.empty());
    QVERIFY(!std::filesystem::exists(home.home.data() / "Kelo.Local.ini"));
}

void NetworkDialogsTest::aPageIsUploadedThroughTheScript() {
    Hall hall;
    auto& [home, server, t, w] = hall;
    const auto page = home.home.data() / "standings.html";
    test::WriteFile(page, "<html>standings</html>");
    home.home.prompter.files = {page.string()};
    std::string base = server.Address();
    base.pop_back();
    test::WhenModal([&](QWidget& dialog) {
        Choose(dialog, "byApi");
        test::TypeInto(dialog, "apiServer", QString::fromStdString(base + "/null"));
        test::TypeInto(dialog, "apiFolder", "club");
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    w.RunCommand(command::UPLOAD_PAGES);
    const auto requests = server.Requests();
    QVERIFY2(!requests.empty(), qPrintable(test::ShownKeys(home.home)));
    QCOMPARE(requests.back()["params"]["dir"].get<std::string>(), std::string("../club/"));
    QVERIFY(test::ReadFile(home.home.data() / "Kelo.Local.ini").find("API_UploadDir=club/") != std::string::npos);
}

void NetworkDialogsTest::theUpdateDialogInstallsWhatTheServerOffers() {
    test::GuiHome home;
    test::FederationServer server(home.home.data() / "srv");
    PointAt(home, server);
    const std::string clubs = "[CLUBS]\n999=Cercle des Tests\n";
    test::WriteFile(server.Files() / "Kelo.Clubs.ini", clubs);
    test::WriteFile(server.ListingFile(), R"([{"name":"Kelo.Clubs.ini","mtime":"2999-01-01 10:00","size":)" +
                                              std::to_string(clubs.size()) + "}]");
    Tournament t;
    gui::MainWindow w(home.ctx(), t);
    int offered = 0;
    test::WhenModal([&](QWidget& dialog) {
        offered = dialog.findChild<QListWidget*>("offers")->count();
        test::Click(dialog, "update");
    });
    w.RunCommand(command::CHECK_UPDATES);
    QCOMPARE(offered, 1);
    QCOMPARE(test::ReadFile(home.home.data() / "Kelo.Clubs.ini"), clubs);
}

QTEST_MAIN(NetworkDialogsTest)
#include "NetworkDialogsTest.moc"
