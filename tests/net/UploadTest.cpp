// The uploads against a stand-in of the federation's scripts on 127.0.0.1.
#include <gtest/gtest.h>

#include "net/Upload.h"
#include "support/LoopbackServer.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

using test::FederationServer;

TransferSettings Quick() {
    TransferSettings s;
    s.connectSeconds = 5;
    s.stallSeconds = 2;
    s.userAgent = "Kelo/v6.34";
    return s;
}

struct UploadCase {
    const char* script;
    UploadStatus report; // the rating reports and pages
    UploadStatus result; // the results page
    const char* shown;   // a piece of the text the user is shown ("" for none)
};

void PrintTo(const UploadCase& c, std::ostream* os) { *os << c.script; }

class AnswerForms : public testing::TestWithParam<UploadCase> {};

TEST_P(AnswerForms, EachAnswerOfTheScriptsIsReadAsItMeans) {
    test::TestHome home;
    const Context& ctx = *home.ctx;
    FederationServer server(home.dir / "srv");
    const auto file = home.dir / "S_KELO_S1_Open_R01-05.123";
    test::WriteFile(file, "012 Open\n");
    const UploadCase& c = GetParam();
    const std::string script = server.Address() + c.script + "/upload.php";

    const UploadResult report = HttpPutFile(ctx, script + "?club=123&name=", file, "S_KELO_S1_Open_R01-05.123", Quick());
    EXPECT_EQ(report.status, c.report) << report.text;
    EXPECT_NE(report.text.find(c.shown), std::string::npos) << report.text;
    const UploadResult result = ResultPutFile(ctx, script, file, Quick());
    EXPECT_EQ(result.status, c.result) << result.text;

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["method"], "PUT");
    EXPECT_EQ(requests[0]["params"]["name"], "S_KELO_S1_Open_R01-05.123");
    EXPECT_EQ(requests[0]["agent"], "Kelo/v6.34");
    EXPECT_EQ(test::ReadFile(requests[0]["body"].get<std::string>()), "012 Open\n");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, AnswerForms,
    testing::Values(
        UploadCase{"null", UploadStatus::Sent, UploadStatus::ScriptError, ""},
        UploadCase{"empty", UploadStatus::Sent, UploadStatus::Sent, ""},
        UploadCase{"remarks", UploadStatus::Remarks, UploadStatus::Unparsable, " msg=club unknown val=99\n"},
        UploadCase{"object", UploadStatus::ScriptError, UploadStatus::Remarks, "guid refused"},
        UploadCase{"badjson", UploadStatus::Unparsable, UploadStatus::Unparsable, "byte position of error"},
        UploadCase{"jsonnolist", UploadStatus::ScriptError, UploadStatus::Remarks, "{\"ok\":true}"},
        UploadCase{"scripterror", UploadStatus::ScriptError, UploadStatus::ScriptError, "<b>Parse error</b>"},
        // An HTTP error is a failure whatever its body says.
        UploadCase{"empty500", UploadStatus::Failed, UploadStatus::Failed, "r_code=500"},
        UploadCase{"null500", UploadStatus::ScriptError, UploadStatus::ScriptError, "HTTP 500"}));

TEST(Upload, TheResultScriptsObjectAnswerListsItsMessageAndValue) {
    test::TestHome home;
    FederationServer server(home.dir / "srv");
    const auto file = home.dir / "page.html";
    test::WriteFile(file, "<html></html>");
    const UploadResult result = ResultPutFile(*home.ctx, server.Address() + "object/up.php", file, Quick());
    EXPECT_NE(result.text.find(" msg='guid refused'\n val='abc'\n"), std::string::npos) << result.text;
}

TEST(Upload, AJsonAnswerThatCannotBeReadIsToldNotThrown) {
    test::TestHome home;
    TransferOutcome answer;
    answer.status = 200;
    answer.contentType = "application/json";
    for (const char* body : {"[{\"message\":1e999999}]", "[{\"message\": \"x\"", "{\"value\":-1e400}"}) {
        answer.body = body;
        EXPECT_EQ(ReadReportAnswer(*home.ctx, answer).status,
                  std::string_view(body).find("[{") == std::string_view::npos ? UploadStatus::ScriptError
                                                                              : UploadStatus::Unparsable)
            << body;
        EXPECT_EQ(ReadResultAnswer(*home.ctx, answer).status, UploadStatus::Unparsable) << body;
    }
}

TEST(Upload, AMissingFileIsToldAndNothingIsSent) {
    test::TestHome home;
    FederationServer server(home.dir / "srv");
    const UploadResult r = HttpPutFile(*home.ctx, server.Address() + "null/up.php?name=", home.dir / "gone.txt",
                                       "gone.txt", Quick());
    EXPECT_EQ(r.status, UploadStatus::Remarks);
    EXPECT_NE(r.text.find("gone.txt"), std::string::npos);
    EXPECT_TRUE(server.Requests().empty());
}

TEST(Upload, ARefusedConnectionAndAStalledServerAreFailuresNotSuccesses) {
    test::TestHome home;
    const auto file = home.dir / "page.html";
    test::WriteFile(file, "<html></html>");
    EXPECT_EQ(ResultPutFile(*home.ctx, test::RefusingAddress() + "up.php", file, Quick()).status,
              UploadStatus::Failed);
    FederationServer server(home.dir / "srv");
    // The stalled server never answers: the stall timeout (1 s here) ends the wait.
    TransferSettings impatient = Quick();
    impatient.stallSeconds = 1;
    EXPECT_EQ(ResultPutFile(*home.ctx, server.Address() + "stall/up.php", file, impatient).status,
              UploadStatus::Failed);
}

TEST(Upload, APageNameAndFolderArePercentEncodedWhole) {
    test::TestHome home;
    FederationServer server(home.dir / "srv");
    const auto file = home.dir / "Open de Paris #1 +&%.html";
    test::WriteFile(file, "<html></html>");
    const UploadResult r =
        HtmlPutFile(*home.ctx, server.Address() + "null/api/apiKeloHtmlUpload.php", file, "../club a&b=c/", Quick());
    ASSERT_EQ(r.status, UploadStatus::Sent) << r.text;
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["params"]["file"], "Open de Paris #1 +&%.html");
    EXPECT_EQ(requests[0]["params"]["dir"], "../club a&b=c/");
    EXPECT_EQ(requests[0]["agent"], "apiKeloHtmlUpload/Kelo v6.34");
}

TEST(Upload, CertificatesAreCheckedAndAGivenOneIsTrusted) {
    test::TestHome home;
    FederationServer server(home.dir / "srv", true);
    const auto file = home.dir / "report.txt";
    test::WriteFile(file, "012 Open\n");
    const std::string url = server.Address() + "null/up.php?name=";
    EXPECT_EQ(HttpPutFile(*home.ctx, url, file, "report.txt", Quick()).status, UploadStatus::Failed);
    TransferSettings trusting = Quick();
    trusting.caFile = server.Certificate().string();
    const UploadResult r = HttpPutFile(*home.ctx, url, file, "report.txt", trusting);
    EXPECT_EQ(r.status, UploadStatus::Sent) << r.text;
}

TEST(Upload, EscapeQueryLeavesOnlyTheUnreservedCharacters) {
    EXPECT_EQ(EscapeQuery("a-Z_0.9~"), "a-Z_0.9~");
    EXPECT_EQ(EscapeQuery("a b#c+d%e&f=g/h?"), "a%20b%23c%2Bd%25e%26f%3Dg%2Fh%3F");
    EXPECT_EQ(EscapeQuery("\xE9"), "%E9");
}

} // namespace
} // namespace kelo
