// Downloads and the listing against a stand-in server on 127.0.0.1.
#include <gtest/gtest.h>

#include "net/Download.h"
#include "support/LoopbackServer.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

TransferSettings Quick(std::uint64_t expected = 0) {
    TransferSettings s;
    s.connectSeconds = 5;
    s.stallSeconds = 2;
    s.expected = expected;
    return s;
}

struct DownloadFixture : testing::Test {
    test::TestHome home;
    test::FederationServer server{home.dir / "srv"};
    std::filesystem::path target = home.dir / "fide.sqlite";
    std::string fresh = std::string(100000, 'n');

    void SetUp() override {
        test::WriteFile(target, "old database");
        test::WriteFile(server.Files() / "fide.sqlite.zip", fresh);
    }
    std::optional<std::string> Get(const std::string& path, std::uint64_t expected) {
        return DownloadFile(*home.ctx, server.Address() + path, target, Quick(expected));
    }
};

TEST_F(DownloadFixture, AWholeFileReplacesTheOldOne) {
    EXPECT_EQ(Get("files/fide.sqlite.zip", fresh.size()), std::nullopt);
    EXPECT_EQ(test::ReadFile(target), fresh);
    EXPECT_EQ(Get("files/fide.sqlite.zip", 0), std::nullopt) << "the size unknown";
}

TEST_F(DownloadFixture, AnyFailedDownloadLeavesTheOldFileInPlace) {
    const struct {
        const char* path;
        std::uint64_t expected;
        const char* why;
    } cases[] = {
        {"short/fide.sqlite.zip", 0, "cut halfway"},
        {"files/fide.sqlite.zip", 12345, "of another size than listed"},
        {"files/missing.zip", 0, "not on the server (an error page)"},
        {"stall/fide.sqlite.zip", 0, "a server that stops sending"},
    };
    for (const auto& c : cases) {
        const auto failure = Get(c.path, c.expected);
        EXPECT_TRUE(failure.has_value()) << c.why;
        EXPECT_EQ(test::ReadFile(target), "old database") << c.why;
    }
    for (const auto& entry : std::filesystem::directory_iterator(home.dir.path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary file is left: " << entry.path();
}

TEST_F(DownloadFixture, TheSizeMismatchIsToldWithBothSizes) {
    const auto failure = Get("files/fide.sqlite.zip", 12345);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("=12345"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("=100000"), std::string::npos) << *failure;
}

TEST_F(DownloadFixture, TheListingMustBeJson) {
    test::WriteFile(server.ListingFile(), R"([{"name":"Kelo.Clubs.ini","mtime":"2026-12-01 10:00","size":5}])");
    const ServerListing good = ListFiles(*home.ctx, server.Address() + "list.php", Quick());
    EXPECT_TRUE(good.error.empty()) << good.error;
    EXPECT_NE(good.body.find("Kelo.Clubs.ini"), std::string::npos);
    const ServerListing html = ListFiles(*home.ctx, server.Address() + "textlist", Quick());
    EXPECT_FALSE(html.error.empty());
    EXPECT_NE(html.error.find("no listing here"), std::string::npos) << html.error;
    EXPECT_FALSE(ListFiles(*home.ctx, test::RefusingAddress() + "list.php", Quick()).error.empty());
}

} // namespace
} // namespace kelo
