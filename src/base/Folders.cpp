#include "base/Folders.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "model/TextUtil.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs, with $HOME expanded.
std::optional<fs::path> XdgDocumentsFolder(const EnvLookup& env, const fs::path& home) {
    const auto configHome = env("XDG_CONFIG_HOME");
    const fs::path config = configHome && !configHome->empty() ? fs::path(*configHome) : home / ".config";
    std::ifstream dirs(config / "user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        const std::string_view trimmed = Trim(line);
        constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
        if (!trimmed.starts_with(key)) continue;
        std::string value(trimmed.substr(key.size()));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) return home / fs::path(value.substr(5)).relative_path();
        if (!value.empty() && value.front() == '/') return fs::path(value);
    }
    return std::nullopt;
}

} // namespace

EnvLookup ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

fs::path ResolveDataFolder(const EnvLookup& env) {
    if (const auto home = env("KELO_HOME"); home && !home->empty()) return fs::path(*home);
    const auto userHome = env("HOME");
    const fs::path home = userHome && !userHome->empty() ? fs::path(*userHome) : fs::temp_directory_path();
    return XdgDocumentsFolder(env, home).value_or(home / "Documents") / "Kelo";
}

fs::path ResolveInstalledFolder(const EnvLookup& env) {
    if (const auto share = env("KELO_SHARE"); share && !share->empty()) return fs::path(*share);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path().parent_path() / "share" / "kelo";
        if (fs::is_directory(beside / "Languages", ec)) return beside;
    }
    if (fs::is_directory(fs::path(KELO_INSTALL_DATA_DIR) / "Languages", ec)) return KELO_INSTALL_DATA_DIR;
    return KELO_SOURCE_DATA_DIR;
}

Folders ResolveFolders(const EnvLookup& env) { return {ResolveDataFolder(env), ResolveInstalledFolder(env)}; }

bool InstallDataOnFirstRun(const Folders& folders) {
    std::error_code ec;
    fs::create_directories(folders.data, ec);
    if (!fs::is_directory(folders.data, ec)) return false;
    if (folders.installed.empty() || !fs::is_directory(folders.installed, ec)) return true;
    for (auto it = fs::recursive_directory_iterator(folders.installed, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path target = folders.data / fs::relative(it->path(), folders.installed, ec);
        if (it->is_directory(ec))
            fs::create_directories(target, ec);
        else if (!fs::exists(target, ec))
            fs::copy_file(it->path(), target, ec);
    }
    return true;
}

} // namespace kelo
