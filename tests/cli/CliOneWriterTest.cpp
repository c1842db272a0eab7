// Several kelo-cli processes changing one tournament at once: each change waits
// for the one before it, none is lost, and a writer that never lets go gets a
// clear refusal instead of a silent overwrite.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <future>
#include <vector>

#include "base/TournamentLock.h"
#include "support/CliSwiss.h"
#include "support/Process.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

TEST(CliOneWriter, FortyResultsEnteredAtOnceAreAllKept) {
    test::TempDir home;
    const test::CliSwiss cli(home, "open", 80, 5);
    ASSERT_EQ(cli({"pair", cli.file(), "--engine", KELO_FAKE_ENGINE_PATH, "--yes"}).status, 0);

    std::vector<std::future<test::ProcessResult>> running;
    for (int table = 1; table <= 40; ++table)
        running.push_back(std::async(std::launch::async, [&cli, table] {
            return cli({"result", cli.file(), "--round", "1", "--table", std::to_string(table), "1-0"});
        }));
    for (int table = 1; table <= 40; ++table) {
        const test::ProcessResult entered = running[static_cast<std::size_t>(table - 1)].get();
        EXPECT_EQ(entered.status, 0) << "table " << table << ": " << entered.err;
    }

    const auto rows = test::TabSeparatedRows(cli({"pairings", cli.file(), "--round", "1"}).out);
    ASSERT_EQ(rows.size(), 40u);
    for (const auto& row : rows) EXPECT_EQ(row[3], "1-0") << "table " << row[0];
    for (const auto& entry : std::filesystem::directory_iterator(home.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.ends_with(".tmp") || name.ends_with(".lock")) << name << " left behind";
    }
}

// Holds the tournament's lock as another program would, until destroyed.
class ForeignHolder {
public:
    explicit ForeignHolder(const std::filesystem::path& file) : fd_(::open(LockPathOf(file).c_str(), O_RDWR | O_CREAT, 0666)) {
        ::flock(fd_, LOCK_EX);
        const std::string line = "kelo 424242\n";
        [[maybe_unused]] const ssize_t written = ::write(fd_, line.data(), line.size());
    }
    ~ForeignHolder() { ::close(fd_); }
    ForeignHolder(const ForeignHolder&) = delete;
    ForeignHolder& operator=(const ForeignHolder&) = delete;

private:
    int fd_;
};

TEST(CliOneWriter, ALockHeldTooLongIsRefusedNamingItsHolderAndChangesNothing) {
    test::TempDir home;
    const test::CliSwiss cli(home, "open", 10, 5);
    ASSERT_EQ(cli({"options", "LockWait=1"}).status, 0);
    ASSERT_EQ(cli({"pair", cli.file(), "--engine", KELO_FAKE_ENGINE_PATH, "--yes"}).status, 0);
    const std::string before = test::ReadFile(cli.file());

    const ForeignHolder holder(cli.file());
    struct Change {
        const char* name;
        std::vector<std::string> args;
    };
    const Change changes[] = {
        {"result", {"result", cli.file(), "--round", "1", "--table", "1", "1-0"}},
        {"player", {"player", "add", cli.file(), "--name", "Late, Comer"}},
        {"set", {"set", cli.file(), "--place", "Huy"}},
        {"pair", {"pair", cli.file(), "--engine", KELO_FAKE_ENGINE_PATH, "--yes"}},
    };
    for (const Change& c : changes) {
        const test::ProcessResult refused = cli(c.args);
        EXPECT_EQ(refused.status, 1) << c.name;
        EXPECT_NE(refused.err.find("_FICHIER_VERROUILLE"), std::string::npos) << c.name << ": " << refused.err;
        EXPECT_NE(refused.err.find("kelo (process 424242)"), std::string::npos) << c.name << ": " << refused.err;
        EXPECT_EQ(test::ReadFile(cli.file()), before) << c.name;
    }
    // Reading waits for no one.
    EXPECT_EQ(cli({"pairings", cli.file(), "--round", "1"}).status, 0);
}

} // namespace
} // namespace kelo
