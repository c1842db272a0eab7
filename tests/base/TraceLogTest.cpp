#include "base/TraceLog.h"

#include <chrono>
#include <ctime>

#include <gtest/gtest.h>

#include "support/TestHome.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

using test::ReadFile;
using test::WriteFile;

const std::string kStart =
    "============================== START : 2024/01/15 14h05:09  v6.34 ========================\n";
const std::string kStop =
    " ============================== STOP  : 2024/01/15 14h05:09 ==============================\n\n";

// A line at the test's fixed time, for a `where` shorter than 48 characters.
std::string Line(const std::string& where, const std::string& what) {
    return "2024/01/15 14h05:09 " + where + std::string(48 - where.size(), ' ') + " " + what + "\n";
}

void SetLastWrite(const fs::path& file, LocalDate date) {
    std::tm local{};
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    const auto system = std::chrono::system_clock::from_time_t(std::mktime(&local));
    fs::last_write_time(file, std::chrono::file_clock::from_sys(system));
}

class TraceLogTest : public ::testing::Test {
  protected:
    TraceLogTest() {
        fs::create_directories(Html());
        log.SetFolders(dir.path(), Html());
    }
    [[nodiscard]] fs::path Html() const { return dir / "html"; }
    [[nodiscard]] fs::path ProcessLog() const { return dir / "Kelo_4242.log"; }
    [[nodiscard]] fs::path StartLog() const { return dir / "KeloStart.log"; }

    test::TempDir dir;
    FixedClock clock{test::kTestNow};
    TraceLog log{clock, 4242};
};

TEST_F(TraceLogTest, WhereIsPaddedOrCutTo48AndAnEmptyWhatMarksTheEntry) {
    const std::string sixty = "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ";
    log.Trace(sixty, "cut");
    log.Trace("Short", "padded");
    log.Trace("CKeloView::OnTournoiSave", "");
    log.TraceNumber("Ronde", -7);

    EXPECT_EQ(ReadFile(ProcessLog()),
              kStart + "2024/01/15 14h05:09 ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGH cut\n" +
                  "2024/01/15 14h05:09 Short                                            padded\n" +
                  "2024/01/15 14h05:09 CKeloView::OnTournoiSave                         <-- enter\n" +
                  "2024/01/15 14h05:09 Ronde                                            -7\n");
}

TEST_F(TraceLogTest, FirstTraceOpensTheLogAndEachRunStartsOnce) {
    EXPECT_TRUE(log.LogFerme());
    EXPECT_FALSE(fs::exists(ProcessLog()));
    log.Trace("A", "one");
    log.Trace("A", "two");
    EXPECT_FALSE(log.LogFerme());
    EXPECT_EQ(ReadFile(ProcessLog()), kStart + Line("A", "one") + Line("A", "two"));

    log.CloseLog("");
    EXPECT_TRUE(log.LogFerme());
    log.Trace("B", "three");
    EXPECT_EQ(ReadFile(ProcessLog()), kStart + Line("B", "three"));
}

TEST_F(TraceLogTest, ClosingWithoutNameKeepsTheFirstRunAsStartLog) {
    WriteFile(dir / "Kelo_1234.log", "other process\n");
    log.Trace("A", "one");
    log.CloseLog("");
    EXPECT_EQ(ReadFile(StartLog()), kStart + Line("A", "one") + kStop);
    EXPECT_FALSE(fs::exists(ProcessLog()));

    log.Trace("B", "two");
    log.CloseLog("");
    EXPECT_EQ(ReadFile(StartLog()), kStart + Line("A", "one") + kStop);
    EXPECT_EQ(ReadFile(ProcessLog()), kStart + Line("B", "two") + kStop);
    EXPECT_TRUE(fs::exists(dir / "Kelo_1234.log"));
}

TEST_F(TraceLogTest, TournamentLogBeginsWithTheStartLogThenGathersEveryRun) {
    WriteFile(StartLog(), "earlier run\nlast line without feed");
    log.Trace("A", "one");
    log.CloseLog("Open 2024");
    const std::string first = "earlier run\nlast line without feed\n" + kStart + Line("A", "one") + kStop;
    EXPECT_EQ(ReadFile(dir / "Open 2024.log"), first);

    log.Trace("B", "two");
    log.CloseLog("Open 2024");
    EXPECT_EQ(ReadFile(dir / "Open 2024.log"), first + kStart + Line("B", "two") + kStop);
    EXPECT_TRUE(fs::exists(StartLog()));
    EXPECT_FALSE(fs::exists(ProcessLog()));
}

TEST_F(TraceLogTest, CleanUpDeletesOnlyTheLogsOfOtherProcesses) {
    const struct {
        const char* name;
        bool kept;
    } files[] = {{"Kelo_1234.log", false}, {"Kelo_12x.log", false}, {"Kelo_0.log", true}, {"Kelo_x.log", true},
                 {"Kelo_.log", true},      {"Kelo_-3.log", true},   {"Other.log", true}};
    for (const auto& file : files)
        WriteFile(dir / file.name, "x\n");
    fs::create_directory(dir / "Kelo_7.log");

    log.Trace("A", "one");
    log.CloseLog("T");
    for (const auto& file : files)
        EXPECT_EQ(fs::exists(dir / file.name), file.kept) << file.name;
    EXPECT_TRUE(fs::is_directory(dir / "Kelo_7.log"));
}

TEST_F(TraceLogTest, CleanUpDeletesHtmlPagesOlderThanHalfAYear) {
    const struct {
        fs::path file;
        LocalDate written;
        bool kept;
    } files[] = {
        {Html() / "recent.html", {2024, 1, 10}, true},      {Html() / "limit.html", {2023, 7, 17}, true},
        {Html() / "past-limit.html", {2023, 7, 16}, false}, {Html() / "old.html", {2020, 3, 1}, false},
        {Html() / "old.htm", {2020, 3, 1}, true},           {dir / "outside.html", {2020, 3, 1}, true},
    };
    for (const auto& file : files) {
        WriteFile(file.file, "<html></html>");
        SetLastWrite(file.file, file.written);
    }

    log.Trace("A", "one");
    log.CloseLog("T");
    for (const auto& file : files)
        EXPECT_EQ(fs::exists(file.file), file.kept) << file.file;
}

TEST_F(TraceLogTest, TournamentLogStaysInTheTournamentsFolder) {
    const fs::path folder = dir / "t";
    fs::create_directory(folder);
    log.SetFolders(folder, Html());
    const struct {
        const char* name;
        const char* file;
    } names[] = {{"../x", "x.log"}, {"a/b\\c:d", "abcd.log"}, {"\xC9t\xE9 2024", "\xC3\x89t\xC3\xA9 2024.log"}};
    for (const auto& name : names)
        EXPECT_EQ(log.TournamentLogPath(name.name), folder / name.file) << name.name;

    log.Trace("A", "one");
    log.CloseLog("../x");
    EXPECT_TRUE(fs::exists(folder / "x.log"));
    EXPECT_FALSE(fs::exists(dir / "x.log"));
}

TEST_F(TraceLogTest, LogStaysOffAfterAnOpenFailureUntilClosed) {
    const fs::path folder = dir / "missing";
    log.SetFolders(folder, Html());
    log.Trace("A", "lost");
    EXPECT_TRUE(log.LogFerme());
    EXPECT_TRUE(log.LogDesactive());

    fs::create_directory(folder);
    log.Trace("A", "lost too");
    EXPECT_FALSE(fs::exists(folder / "Kelo_4242.log"));

    log.CloseLog("T");
    EXPECT_FALSE(log.LogDesactive());
    log.Trace("A", "kept");
    EXPECT_EQ(ReadFile(folder / "Kelo_4242.log"), kStart + Line("A", "kept"));
}

TEST_F(TraceLogTest, RunOpenedBeforeTheFoldersChangedIsNotLost) {
    log.Trace("A", "one");
    const fs::path other = dir / "other";
    fs::create_directory(other);
    log.SetFolders(other, Html());
    log.CloseLog("T");
    EXPECT_EQ(ReadFile(other / "T.log"), kStart + Line("A", "one") + kStop);
}

TEST(TraceLogContext, TracesIntoTheContextsTournamentsFolder) {
    test::TestHome home;
    home.ctx->trace.Trace("A", "one");
    EXPECT_EQ(ReadFile(home.ctx->TournamentsFolder() / "Kelo_4242.log"), kStart + Line("A", "one"));
}

} // namespace
} // namespace kelo
