#pragma once
// The check for newer reference files: the server's listing compared with the
// files of the data folder.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

class Context;

enum class UpdateItem { HttpIni, Clubs, Countries, NationalBase, FideBase, Language, Tooltips, Manual, Installer };

struct ListedFile {
    std::string name;
    std::string mtime;
    std::uint64_t size = 0;
    std::string url; // where it is downloaded from
};

// The listing's files; elements without a name are skipped. Each file comes
// from the listing's own folder unless the element gives a full "url".
// nullopt when the text is not a JSON list.
[[nodiscard]] std::optional<std::vector<ListedFile>> ReadListing(std::string_view json, const std::string& listingUrl);

struct UpdateOffer {
    UpdateItem item;
    ListedFile file;
    std::filesystem::path local; // empty for the installer
    bool isNew = false;          // nothing of it here yet
};

// The server's date "2026-12-13 10:15" (any separators) against a local file's
// modification time: newer by the day, or by more than two hours on the same day.
[[nodiscard]] bool ServerIsNewer(std::string_view serverDate, std::time_t local);
// "KeloSetup_v6.40.exe" against the program's "v6.34".
[[nodiscard]] bool InstallerIsNewer(std::string_view name, std::string_view programVersion);

// The tracked files that the listing offers newer, in the order they are installed.
[[nodiscard]] std::vector<UpdateOffer> NewerFiles(const Context& ctx, const std::vector<ListedFile>& listing);

} // namespace kelo
