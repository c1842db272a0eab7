// The page upload to an FTP server on 127.0.0.1 (Debian's pyftpdlib).
#include <gtest/gtest.h>

#include "net/Ftp.h"
#include "support/LoopbackServer.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

TEST(Ftp, AddressesEscapeEveryPartAndKeepAnAbsoluteRoot) {
    EXPECT_EQ(FtpAddress("h:21", "", "a b.html"), "ftp://h:21/a%20b.html");
    EXPECT_EQ(FtpAddress("h", "www/open #1/", "p.html"), "ftp://h/www/open%20%231/p.html");
    EXPECT_EQ(FtpAddress("h", "/var/www", "p.html"), "ftp://h/%2Fvar/www/p.html");
}

TEST(Ftp, APageReachesItsFolderAndABadLoginIsRefusedWithoutTracingThePassword) {
    test::TestHome home;
    const auto root = home.dir / "ftp-root";
    std::filesystem::create_directories(root / "www" / "club a");
    test::LoopbackServer server("ftp_server.py", {"--home", root.string(), "--user", "arbiter", "--password",
                                                  "s3cr3t-pw"});
    const auto page = home.dir / "Open 2026.html";
    test::WriteFile(page, "<html>standings</html>");
    TransferSettings quick;
    quick.connectSeconds = 5;
    quick.stallSeconds = 5;
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());

    EXPECT_EQ(SendFileViaFtp(*home.ctx, "Open 2026.html", page, {host, "arbiter", "s3cr3t-pw", "www/club a/"}, quick),
              0);
    EXPECT_EQ(test::ReadFile(root / "www" / "club a" / "Open 2026.html"), "<html>standings</html>");

    home.ctx->trace.OpenLog();
    EXPECT_NE(SendFileViaFtp(*home.ctx, "Open 2026.html", page, {host, "arbiter", "wrong-pw", "www/"}, quick), 0);
    EXPECT_NE(SendFileViaFtp(*home.ctx, "Open 2026.html", page, {host, "arbiter", "s3cr3t-pw", "no/such/"}, quick),
              0);
    home.ctx->trace.CloseLog("ftp test");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.dir.path())) {
        if (!entry.is_regular_file() || entry.path().string().find("ftp-root") != std::string::npos) continue;
        const std::string text = test::ReadFile(entry.path());
        EXPECT_EQ(text.find("s3cr3t-pw"), std::string::npos) << entry.path();
        EXPECT_EQ(text.find("wrong-pw"), std::string::npos) << entry.path();
    }
}

} // namespace
} // namespace kelo
