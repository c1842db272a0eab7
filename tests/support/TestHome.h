#pragma once
// A temporary data folder and a context on it, with a fixed clock and a scripted prompter.

#include <filesystem>
#include <memory>
#include <string>

#include "base/Context.h"
#include "support/ScriptedPrompter.h"

namespace kelo::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// 15/01/2024 14:05:09
inline constexpr LocalDateTime kTestNow{2024, 1, 15, 14, 5, 9};

struct TestHome {
    // The installed data is the source tree's data/ folder unless told otherwise.
    explicit TestHome(std::filesystem::path installed = KELO_SOURCE_DATA_DIR);

    TempDir dir;
    FixedClock clock{kTestNow};
    ScriptedPrompter prompter;
    std::unique_ptr<Context> ctx;

    [[nodiscard]] const std::filesystem::path& data() const { return dir.path(); }
};

} // namespace kelo::test
