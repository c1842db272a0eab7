#include "net/UpdateCheck.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "base/Context.h"
#include "model/Codes.h"
#include "net/Transfer.h"

namespace kelo {
namespace {

using Json = nlohmann::json;

struct Stamp {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
};

std::optional<Stamp> ReadStamp(std::string_view text) {
    std::string spaced(text);
    for (char& c : spaced)
        if (c == '-' || c == '/' || c == '.' || c == 'T') c = ' ';
    Stamp s;
    if (std::sscanf(spaced.c_str(), "%d %d %d %d:%d", &s.year, &s.month, &s.day, &s.hour, &s.minute) < 4)
        return std::nullopt;
    return s;
}

Stamp LocalStamp(std::time_t time) {
    std::tm local{};
    ::localtime_r(&time, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

// "https://host/dir/list.php?x=1" -> "https://host/dir/"
std::string FolderOf(const std::string& url) {
    const std::string path = url.substr(0, url.find_first_of("?#"));
    const auto slash = path.rfind('/');
    const auto scheme = path.find("://");
    if (slash == std::string::npos || (scheme != std::string::npos && slash < scheme + 3)) return path + "/";
    return path.substr(0, slash + 1);
}

std::string Text(const Json& item, const char* key) {
    const auto found = item.find(key);
    if (found == item.end()) return {};
    if (found->is_string()) return found->get<std::string>();
    if (found->is_number_integer()) {
        // A date given in seconds since 1970.
        const std::time_t seconds = found->get<std::time_t>();
        const Stamp s = LocalStamp(seconds);
        char text[64];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", s.year, s.month, s.day, s.hour, s.minute);
        return text;
    }
    return {};
}

std::uint64_t Size(const Json& item) {
    const auto found = item.find("size");
    if (found == item.end()) return 0;
    if (found->is_number_integer()) return static_cast<std::uint64_t>(std::max<std::int64_t>(0, found->get<std::int64_t>()));
    if (found->is_string()) return std::strtoull(found->get<std::string>().c_str(), nullptr, 10);
    return 0;
}

// A listed name is a file name, never a path: it names a file of the data folder.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

std::optional<std::time_t> ModificationTime(const std::filesystem::path& file) {
    struct stat status {};
    if (file.empty() || ::stat(file.c_str(), &status) != 0) return std::nullopt;
    return status.st_mtime;
}

struct Tracked {
    UpdateItem item;
    std::string name;   // the server's name; a trailing "*" matches any end
    std::filesystem::path local;
};

bool Matches(const Tracked& t, const std::string& name) {
    if (t.name.ends_with('*')) return name.rfind(t.name.substr(0, t.name.size() - 1), 0) == 0;
    return name == t.name;
}

std::vector<Tracked> TrackedFiles(const Context& ctx) {
    const auto& c = ctx.config;
    const std::string lang = c.LanguageKELO.empty() ? c.LanguageSYS : c.LanguageKELO;
    const auto data = [&](const std::string& name) { return ctx.folders.DataFile(name); };
    return {
        {UpdateItem::HttpIni, "Kelo.Http.ini", data("Kelo.Http.ini")},
        {UpdateItem::Clubs, "Kelo.Clubs.ini", data("Kelo.Clubs.ini")},
        {UpdateItem::Countries, "Kelo.Country.ini", data("Kelo.Country.ini")},
        {UpdateItem::NationalBase, "players_*", c.PlayerPathFile},
        {UpdateItem::FideBase, "fide.sqlite.zip", c.FidePathFile},
        {UpdateItem::Language, "Kelo.Lang." + lang + ".ini", data("Kelo.Lang." + lang + ".ini")},
        {UpdateItem::Tooltips, "Kelo.Tooltip." + lang + ".ini", data("Kelo.Tooltip." + lang + ".ini")},
        {UpdateItem::Manual, "KELO_Manuel_" + lang + ".pdf", ctx.folders.data / "Docs" / ("KELO_Manuel_" + lang + ".pdf")},
        {UpdateItem::Installer, "KeloSetup_v*", {}},
    };
}

} // namespace

std::optional<std::vector<ListedFile>> ReadListing(std::string_view json, const std::string& listingUrl) {
    const Json listing = Json::parse(json, nullptr, false);
    if (listing.is_discarded() || !listing.is_array()) return std::nullopt;
    std::vector<ListedFile> files;
    for (const Json& item : listing) {
        if (!item.is_object()) continue;
        ListedFile file{Text(item, "name"), Text(item, "mtime"), Size(item), Text(item, "url")};
        if (!IsPlainName(file.name)) continue;
        if (file.url.rfind("https://", 0) != 0 && file.url.rfind("http://", 0) != 0)
            file.url = FolderOf(listingUrl) + EscapeQuery(file.name);
        files.push_back(std::move(file));
    }
    return files;
}

bool ServerIsNewer(std::string_view serverDate, std::time_t local) {
    const auto server = ReadStamp(serverDate);
    if (!server) return false;
    const Stamp here = LocalStamp(local);
    if (here.year != server->year) return here.year < server->year;
    if (here.month != server->month) return here.month < server->month;
    if (here.day != server->day) return here.day < server->day;
    // The server's clock may run up to two hours ahead of ours.
    return here.hour + 2 < server->hour;
}

bool InstallerIsNewer(std::string_view name, std::string_view programVersion) {
    int major = 0, minor = 0, ownMajor = 0, ownMinor = 0;
    const auto at = name.find("_v");
    if (at == std::string_view::npos) return false;
    const std::string tail(name.substr(at));
    if (std::sscanf(tail.c_str(), "_v%d.%02d", &major, &minor) != 2) return false;
    // A build with a suffix ("v6.34-rc1") is compared by its numbers alone.
    const std::string own(programVersion);
    if (std::sscanf(own.c_str(), "v%d.%d", &ownMajor, &ownMinor) != 2) return false;
    return major != ownMajor ? major > ownMajor : minor > ownMinor;
}

std::vector<UpdateOffer> NewerFiles(const Context& ctx, const std::vector<ListedFile>& listing) {
    std::vector<UpdateOffer> offers;
    for (const Tracked& tracked : TrackedFiles(ctx)) {
        const auto listed = std::find_if(listing.begin(), listing.end(),
                                         [&](const ListedFile& f) { return Matches(tracked, f.name); });
        if (listed == listing.end()) continue;
        if (tracked.item == UpdateItem::Installer) {
            if (InstallerIsNewer(listed->name, kFormatVersion)) offers.push_back({tracked.item, *listed, {}, false});
            continue;
        }
        const auto local = ModificationTime(tracked.local);
        if (!local || ServerIsNewer(listed->mtime, *local))
            offers.push_back({tracked.item, *listed, tracked.local, !local});
    }
    return offers;
}

} // namespace kelo
