#pragma once
// Where the program keeps its data: the user's data folder, and the installed
// data that is copied into it on first run.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kelo {

struct Folders {
    std::filesystem::path data;      // settings, language files, lists, logs
    std::filesystem::path installed; // data as shipped: Languages/, lists, templates

    // A file of the data folder ("%s\\Kelo\\%s").
    [[nodiscard]] std::filesystem::path DataFile(const std::string& name) const { return data / name; }
};

using EnvLookup = std::function<std::optional<std::string>(const char*)>;
[[nodiscard]] EnvLookup ProcessEnvironment();

// $KELO_HOME when set, else the XDG documents folder followed by "Kelo".
[[nodiscard]] std::filesystem::path ResolveDataFolder(const EnvLookup& env);
// $KELO_SHARE when set, else share/kelo beside the executable's folder, else the source tree's data.
[[nodiscard]] std::filesystem::path ResolveInstalledFolder(const EnvLookup& env);
[[nodiscard]] Folders ResolveFolders(const EnvLookup& env);

// Creates the data folder and copies every installed file that it lacks; files
// already there are the user's and are never overwritten. False when the data
// folder cannot be created.
bool InstallDataOnFirstRun(const Folders& folders);

} // namespace kelo
