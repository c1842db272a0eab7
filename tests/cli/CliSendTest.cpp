// kelo-cli send and update as an arbiter runs them, against stand-ins of the
// federation's scripts (HTTP) and of a club's FTP server, all on 127.0.0.1.

#include <gtest/gtest.h>

#include <filesystem>
#include <zip.h>

#include "model/TournamentFile.h"
#include "reports/ReportTournament.h"
#include "support/LoopbackServer.h"
#include "support/Process.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

namespace fs = std::filesystem;

class CliSend : public ::testing::Test {
  protected:
    CliSend() {
        Tournament t = test::ReportTournament();
        test::WriteFile(file, WriteTournament(t));
        Addresses("null", "empty");
    }
    void Addresses(const std::string& report, const std::string& result, std::string base = {}) {
        if (base.empty()) base = server.Address();
        if (base.ends_with('/')) base.pop_back();
        test::WriteFile(home / "Kelo.Http.ini", test::FederationHttpIni(base, report, result));
    }
    test::ProcessResult Cli(std::vector<std::string> args) const {
        return test::RunKeloCli(home.path().string(), std::move(args));
    }
    Tournament Reread() const {
        Tournament t;
        ReadTournament(test::ReadFile(file), t, {});
        return t;
    }
    std::vector<nlohmann::json> Puts() const {
        std::vector<nlohmann::json> puts;
        for (auto& r : server.Requests())
            if (r["method"] == "PUT") puts.push_back(r);
        return puts;
    }

    test::TempDir home;
    test::FederationServer server{home / "srv"};
    const fs::path file = home / "open.kelo";
};

TEST_F(CliSend, ANationalReportIsUploadedAnnouncedAndItsRoundsRecorded) {
    const auto r = Cli({"send", file.string(), "national", "--email", "td@club.example", "--keep-email"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto puts = Puts();
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0]["params"]["club"], "123");
    EXPECT_EQ(puts[0]["params"]["email"], "td@club.example");
    EXPECT_EQ(puts[0]["params"]["type"], "kelo");
    const std::string name = puts[0]["params"]["name"];
    EXPECT_TRUE(name.starts_with("S_KELO_")) << name;
    fs::path report;
    for (const auto& entry : fs::recursive_directory_iterator(home.path()))
        if (entry.path().filename() == name) report = entry.path();
    ASSERT_FALSE(report.empty()) << "the report stays on disk";
    EXPECT_EQ(test::ReadFile(puts[0]["body"].get<std::string>()), test::ReadFile(report));
    EXPECT_NE(r.err.find("open: " + server.Address() + "ok/smtp.php?File="), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("&Destinataire=NATA&Club=123&From=td%40club.example"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Claes"), std::string::npos) << "the non-affiliated players are listed: " << r.out;
    const Tournament t = Reread();
    EXPECT_EQ(t.hdr.NATAfrom, 1);
    EXPECT_EQ(t.hdr.NATAto, 4);
    EXPECT_NE(test::ReadFile(home / "Kelo.ini").find("EnvoiMail=td@club.example"), std::string::npos);

    // Everything is sent now: nothing more goes out.
    const auto again = Cli({"send", file.string(), "national"});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("_TOUTES_LES_RONDES_ENVOYEES"), std::string::npos) << again.err;
    EXPECT_EQ(Puts().size(), 1u);
}

TEST_F(CliSend, AFideReportGoesAsTrfAndOnlyAdministratorsChooseTheRounds) {
    const auto refused = Cli({"send", file.string(), "fide", "--from", "2", "--to", "3"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("_ENVOI_RONDES_ADMIN"), std::string::npos) << refused.err;
    const auto wrong = Cli({"send", file.string(), "fide", "--code", "guess"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("_PWD_ADMIN_BAD"), std::string::npos) << wrong.err;
    EXPECT_TRUE(Puts().empty());

    ASSERT_EQ(Cli({"options", "AdminCode=hall-2026", "TestCode=trial"}).status, 0);
    EXPECT_EQ(test::ReadFile(home / "Kelo.ini").find("hall-2026"), std::string::npos) << "only a hash is kept";
    const auto test = Cli({"send", file.string(), "fide", "--code", "trial", "--from", "2", "--to", "3"});
    ASSERT_EQ(test.status, 0) << test.err;
    ASSERT_EQ(Puts().size(), 1u);
    EXPECT_EQ(Puts()[0]["params"]["type"], "trf");
    EXPECT_EQ(Puts()[0]["params"]["status"], "test");
    EXPECT_NE(test.err.find("&Destinataire=test&"), std::string::npos) << test.err;
    EXPECT_EQ(Reread().hdr.FIDEto, 3);
}

TEST_F(CliSend, ARefusedOrFailedUploadRecordsNothing) {
    const struct {
        const char* answer;
        bool refuse;
        const char* shown;
    } cases[] = {
        {"remarks", false, "msg=club unknown val=99"},
        {"empty500", false, "r_code=500"},
        {"scripterror", false, "Parse error"},
        {"null", true, "_KELO_NO_CONNECTIONS"},
        {"stall", false, "Timeout was reached"}, // the server takes the report and never answers
    };
    ASSERT_EQ(Cli({"options", "NetStallWait=1"}).status, 0);
    for (const auto& c : cases) {
        Addresses(c.answer, "empty", c.refuse ? test::RefusingAddress() : std::string());
        const auto r = Cli({"send", file.string(), "national", "--email", "td@club.example"});
        EXPECT_EQ(r.status, 1) << c.answer;
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("open: "), std::string::npos) << "no notice after a failure: " << r.err;
        EXPECT_EQ(Reread().hdr.NATAto, 0) << c.answer;
    }
    EXPECT_EQ(Cli({"send", file.string(), "fide", "--bogus"}).status, 2);
    EXPECT_EQ(Cli({"send", file.string(), "everything"}).status, 2);
}

TEST_F(CliSend, TheResultsGoAsAUtf8PageThenTheProcessingPageOpens) {
    const auto r = Cli({"send", file.string(), "results"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto puts = Puts();
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0]["path"], "/empty/upload_tournament.php");
    const std::string page = test::ReadFile(puts[0]["body"].get<std::string>());
    EXPECT_NE(page.find("charset='utf-8'"), std::string::npos);
    const std::string guid = Reread().hdr.Guid;
    ASSERT_FALSE(guid.empty());
    EXPECT_NE(r.err.find("open: " + server.Address() + "ok/tournament.php?Guid="), std::string::npos) << r.err;
    for (const auto& entry : fs::recursive_directory_iterator(home.path()))
        EXPECT_NE(entry.path().filename(), guid + ".html") << "the sent page is removed";

    Addresses("null", "remarks");
    EXPECT_EQ(Cli({"send", file.string(), "results"}).status, 1) << "only an empty answer is success";

    Tournament t = Reread();
    t.hdr.Organisateur.clear();
    t.hdr.Logo = "12345678901";
    test::WriteFile(file, WriteTournament(t));
    const auto missing = Cli({"send", file.string(), "results"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("_MANQUE_DES_CHAMPS"), std::string::npos) << missing.err;
}

TEST_F(CliSend, APageGoesThroughTheUploadScriptOrByFtp) {
    const fs::path page = home / "Open 2024 #1.html";
    test::WriteFile(page, "<html>standings</html>");
    std::string base = server.Address();
    base.pop_back();
    test::WriteFile(home / "Kelo.Local.ini", "SendMethode=1\n[FTP]\n[API]\nAPI_Server=" + base + "/null\nAPI_UploadDir=club/\n");
    const auto viaScript = Cli({"send", file.string(), "page", page.string()});
    ASSERT_EQ(viaScript.status, 0) << viaScript.err;
    ASSERT_EQ(Puts().size(), 1u);
    EXPECT_EQ(Puts()[0]["path"], "/null/api/apiKeloHtmlUpload.php");
    EXPECT_EQ(Puts()[0]["params"]["file"], "Open 2024 #1.html");
    EXPECT_EQ(Puts()[0]["params"]["dir"], "../club/");

    const fs::path root = home / "ftp-root";
    fs::create_directories(root / "www");
    test::LoopbackServer ftp("ftp_server.py", {"--home", root.string(), "--user", "club", "--password", "pw-123"});
    test::WriteFile(home / "Kelo.Local.ini", "SendMethode=0\n[FTP]\nFTP_Name=club\nFTP_Server=127.0.0.1:" +
                                                 std::to_string(ftp.Port()) +
                                                 "\nFTP_UserName=club\nFTP_Password=pw-123\nFTP_UploadDir=www/\n[API]\n");
    const auto viaFtp = Cli({"send", file.string(), "page"});
    ASSERT_EQ(viaFtp.status, 0) << viaFtp.err;
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(root / "www")) pages += entry.path().extension() == ".html";
    EXPECT_EQ(pages, 1) << "the complete page by default";

    const auto missing = Cli({"send", file.string(), "page", (home / "none.html").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("_PAS_DE_FICHIER_HTML"), std::string::npos) << missing.err;
}

void Zip(const fs::path& path, const std::string& name, const std::string& bytes) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    ASSERT_GE(zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0), 0), 0);
    ASSERT_EQ(zip_close(zip), 0);
}

TEST_F(CliSend, UpdateListsThenInstallsTheNewerFilesAndRefusesAHostileArchive) {
    ASSERT_EQ(Cli({"options", "FidePathFile=" + (home / "Bases" / "fide.sqlite").string()}).status, 0);
    test::WriteFile(home / "Bases" / "fide.sqlite", "old list");
    const std::string clubs = "[CLUBS]\n999=Cercle des Tests\n";
    test::WriteFile(server.Files() / "Kelo.Clubs.ini", clubs);
    Zip(server.Files() / "fide.sqlite.zip", "fide.sqlite", "new list");
    const auto size = [&](const char* name) { return std::to_string(fs::file_size(server.Files() / name)); };
    test::WriteFile(server.ListingFile(),
                    R"([{"name":"Kelo.Clubs.ini","mtime":"2999-01-01 10:00","size":)" + size("Kelo.Clubs.ini") +
                        R"(},{"name":"fide.sqlite.zip","mtime":"2999-01-01 10:00","size":)" + size("fide.sqlite.zip") +
                        R"(},{"name":"Kelo.Country.ini","mtime":"2000-01-01 10:00","size":5},)" +
                        R"({"name":"KeloSetup_v9.01.exe","mtime":"2999-01-01 10:00","size":7}])");

    const auto check = Cli({"update", "--check"});
    ASSERT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.out, "Kelo.Clubs.ini\t" + size("Kelo.Clubs.ini") + "\nfide.sqlite.zip\t" +
                             size("fide.sqlite.zip") + "\nKeloSetup_v9.01.exe\t7\n");
    EXPECT_EQ(test::ReadFile(home / "Bases" / "fide.sqlite"), "old list") << "--check changes nothing";

    const auto update = Cli({"update"});
    ASSERT_EQ(update.status, 0) << update.err;
    EXPECT_EQ(test::ReadFile(home / "Kelo.Clubs.ini"), clubs);
    EXPECT_EQ(test::ReadFile(home / "Bases" / "fide.sqlite"), "new list");
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "Backup"), {}), 1) << "the old club list is kept";
    EXPECT_NE(update.err.find("_KELO_SETUP_AILLEURS"), std::string::npos) << "an installer is only announced";
    EXPECT_FALSE(fs::exists(home / "KeloSetup_v9.01.exe"));

    Zip(server.Files() / "fide.sqlite.zip", "../../escaped.sqlite", "evil");
    test::WriteFile(server.ListingFile(), R"([{"name":"fide.sqlite.zip","mtime":"2999-01-01 10:00","size":)" +
                                              size("fide.sqlite.zip") + "}]");
    const auto hostile = Cli({"update"});
    EXPECT_EQ(hostile.status, 1);
    EXPECT_NE(hostile.err.find("_TELECHARGER_ERREUR_3"), std::string::npos) << hostile.err;
    EXPECT_EQ(test::ReadFile(home / "Bases" / "fide.sqlite"), "new list");
    EXPECT_FALSE(fs::exists(home.path().parent_path() / "escaped.sqlite"));
}

} // namespace
} // namespace kelo
