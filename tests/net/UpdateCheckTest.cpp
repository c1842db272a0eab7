// Which listed files are newer than those of the data folder.
#include <gtest/gtest.h>

#include <ctime>

#include "net/UpdateCheck.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

std::time_t Local(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

TEST(UpdateCheck, TheServerIsNewerByTheDayOrByMoreThanTwoHours) {
    const std::time_t local = Local(2026, 6, 15, 10, 30);
    const struct {
        const char* server;
        bool newer;
    } cases[] = {
        {"2026-06-15 13:00", true},  // three hours later the same day
        {"2026-06-15 12:59", false}, // two hours later: the clocks' offset
        {"2026-06-15 09:00", false},
        {"2026-06-16 00:10", true},
        {"2026-07-01 00:00", true},
        {"2027-01-01 00:00", true},
        {"2025-12-31 23:00", false}, // the previous year, whatever its month
        {"2026/06/20 08:00:00", true},
        {"2026.06.20 08:00", true},
        {"not a date", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ServerIsNewer(c.server, local), c.newer) << c.server;
}

TEST(UpdateCheck, OnlyAHigherInstallerVersionIsOffered) {
    EXPECT_TRUE(InstallerIsNewer("KeloSetup_v6.35.exe", "v6.34"));
    EXPECT_TRUE(InstallerIsNewer("KeloSetup_v7.01.exe", "v6.34"));
    EXPECT_FALSE(InstallerIsNewer("KeloSetup_v6.34.exe", "v6.34"));
    EXPECT_FALSE(InstallerIsNewer("KeloSetup_v6.20.exe", "v6.34"));
    EXPECT_FALSE(InstallerIsNewer("KeloSetup_v5.99.exe", "v6.34-rc1"));
    EXPECT_FALSE(InstallerIsNewer("KeloSetup.exe", "v6.34"));
}

TEST(UpdateCheck, TheListingGivesNamesSizesAndAddresses) {
    const auto files = ReadListing(
        R"([{"name":"Kelo.Clubs.ini","mtime":"2026-12-01 10:00","size":1234},
            {"name":"players_2026.zip","mtime":"2026-12-01 10:00","size":"99","url":"https://cdn.example/p.zip"},
            {"name":"../../.bashrc","size":1},{"name":"a/b"},{"size":3},7])",
        "https://kelo.example/api/listdir.php?x=1");
    ASSERT_TRUE(files);
    ASSERT_EQ(files->size(), 2u);
    EXPECT_EQ((*files)[0].url, "https://kelo.example/api/Kelo.Clubs.ini");
    EXPECT_EQ((*files)[0].size, 1234u);
    EXPECT_EQ((*files)[1].url, "https://cdn.example/p.zip");
    EXPECT_EQ((*files)[1].size, 99u);
    EXPECT_FALSE(ReadListing("<html>", "https://x/"));
    EXPECT_FALSE(ReadListing(R"({"name":"a"})", "https://x/"));
}

TEST(UpdateCheck, NewerAndMissingTrackedFilesAreOfferedInInstallOrder) {
    test::TestHome home;
    Context& ctx = *home.ctx;
    ctx.config.LanguageKELO = "en";
    ctx.config.FidePathFile = (home.dir / "fide.sqlite").string();
    test::WriteFile(home.dir / "fide.sqlite", "x");
    test::WriteFile(home.dir / "Kelo.Clubs.ini", "x");
    test::WriteFile(home.dir / "Kelo.Country.ini", "x");
    const std::vector<ListedFile> listing{
        {"KeloSetup_v9.01.exe", "2026-01-01 00:00", 10, "u"},
        {"Kelo.Country.ini", "2000-01-01 00:00", 10, "u"}, // older than ours
        {"fide.sqlite.zip", "2999-01-01 00:00", 10, "u"},
        {"Kelo.Clubs.ini", "2999-01-01 00:00", 10, "u"},
        {"Kelo.Tooltip.en.ini", "2000-01-01 00:00", 10, "u"}, // not here at all
        {"Kelo.Tooltip.fr.ini", "2999-01-01 00:00", 10, "u"}, // not our language
    };
    std::vector<UpdateItem> offered;
    for (const UpdateOffer& o : NewerFiles(ctx, listing)) offered.push_back(o.item);
    EXPECT_EQ(offered, (std::vector{UpdateItem::Clubs, UpdateItem::FideBase, UpdateItem::Tooltips,
                                    UpdateItem::Installer}));
}

} // namespace
} // namespace kelo
