#include <ctime>
#include <sys/stat.h>
#include <system_error>

#include "base/Context.h"
#include "base/KeloConfig.h"
#include "model/TextUtil.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

std::optional<std::tm> ModificationTime(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return std::nullopt;
    std::tm local{};
    if (::localtime_r(&status.st_mtime, &local) == nullptr) return std::nullopt;
    return local;
}

// "Kelo.Http.ini" gives "Http": the name between its first and last dot.
std::string MiddleName(const std::string& name) {
    const auto first = name.find('.');
    const auto last = name.rfind('.');
    return first == std::string::npos || last <= first ? std::string() : name.substr(first + 1, last - first - 1);
}

} // namespace

bool BackupIni(Context& ctx, const std::string& fileName) {
    const fs::path source = ctx.folders.DataFile(fileName);
    const auto modified = ModificationTime(source);
    if (!modified) return false;
    const fs::path folder = ctx.folders.data / "Backup";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string name =
        Format("Kelo.%s.%04d%02d%02d-%02d%02d.ini", MiddleName(source.filename().string()).c_str(),
               modified->tm_year + 1900, modified->tm_mon + 1, modified->tm_mday, modified->tm_hour, modified->tm_min);
    return fs::copy_file(source, folder / name, fs::copy_options::overwrite_existing, ec) && !ec;
}

} // namespace kelo
