#include "net/ZipArchive.h"

#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <variant>
#include <vector>
#include <zip.h>

#include "base/SafeWrite.h"

namespace kelo {
namespace {

struct ZipClose {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct EntryClose {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

struct Entry {
    zip_uint64_t index;
    std::string name;
    zip_uint64_t size;
    bool folder;
};

// A name stays inside the target when it is relative and no part of it climbs.
bool StaysInside(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const auto end = name.find_first_of("/\\", start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

bool IsLink(zip_t* zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// The entries, or the reason the archive is refused.
std::variant<std::vector<Entry>, std::string> Inspect(zip_t* zip, std::uint64_t limit) {
    std::vector<Entry> entries;
    std::uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || stat.name == nullptr)
            return std::string(zip_strerror(zip));
        const std::string name = stat.name;
        if (!StaysInside(name)) return "entry name " + name;
        if (IsLink(zip, static_cast<zip_uint64_t>(i))) return "symbolic link " + name;
        total += stat.size;
        if (total > limit) return "more than " + std::to_string(limit) + " bytes";
        const bool folder = name.back() == '/' || name.back() == '\\';
        entries.push_back({static_cast<zip_uint64_t>(i), name, stat.size, folder});
    }
    return entries;
}

bool WriteEntry(int fd, zip_file_t* file, zip_uint64_t size) {
    char buffer[65536];
    zip_uint64_t written = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) return false;
        if (got == 0) break;
        written += static_cast<zip_uint64_t>(got);
        // The stated size is what was checked against the limit.
        if (written > size) return false;
        for (zip_int64_t done = 0; done < got;) {
            const ssize_t n = ::write(fd, buffer + done, static_cast<std::size_t>(got - done));
            if (n < 0) return false;
            done += n;
        }
    }
    return written == size && ::fsync(fd) == 0;
}

std::string Unpack(zip_t* zip, const Entry& entry, const std::filesystem::path& folder) {
    std::string relative = entry.name;
    for (char& c : relative)
        if (c == '\\') c = '/';
    const std::filesystem::path target = folder / relative;
    std::error_code ec;
    if (entry.folder) {
        std::filesystem::create_directories(target, ec);
        return ec ? ec.message() : std::string();
    }
    std::filesystem::create_directories(target.parent_path(), ec);
    const std::unique_ptr<zip_file_t, EntryClose> file(zip_fopen_index(zip, entry.index, 0));
    if (!file) return std::string(zip_strerror(zip)) + ": " + entry.name;
    const WriteError error = ReplaceFileWriting(target, [&](int fd) { return WriteEntry(fd, file.get(), entry.size); });
    return error.code == 0 ? std::string() : entry.name + ": " + error.description;
}

} // namespace

Unpacked UnpackArchive(const std::filesystem::path& archive, const std::filesystem::path& folder, std::uint64_t limit) {
    int error = 0;
    const std::unique_ptr<zip_t, ZipClose> zip(zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip) {
        zip_error_t details;
        zip_error_init_with_code(&details, error);
        Unpacked refused{false, zip_error_strerror(&details)};
        zip_error_fini(&details);
        return refused;
    }
    auto inspected = Inspect(zip.get(), limit);
    if (const auto* reason = std::get_if<std::string>(&inspected)) return {false, *reason};
    for (const Entry& entry : std::get<std::vector<Entry>>(inspected))
        if (std::string failure = Unpack(zip.get(), entry, folder); !failure.empty()) return {false, failure};
    return {true, {}};
}

} // namespace kelo
