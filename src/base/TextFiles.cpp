#include "base/TextFiles.h"

#include <cerrno>
#include <cstring>

#include "base/Context.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"

namespace kelo {
namespace {

template <typename Stream>
std::optional<Stream> Open(Context& ctx, const std::filesystem::path& path, bool report, std::ios::openmode mode) {
    errno = 0;
    Stream stream(path, mode | std::ios::binary);
    if (stream.is_open()) return stream;
    if (report) ReportOpenError(ctx, path, errno);
    return std::nullopt;
}

} // namespace

std::optional<std::ofstream> OpenTextForWrite(Context& ctx, const std::filesystem::path& path, bool report) {
    return Open<std::ofstream>(ctx, path, report, std::ios::out | std::ios::trunc);
}

std::optional<std::ofstream> OpenTextForAppend(Context& ctx, const std::filesystem::path& path, bool report) {
    return Open<std::ofstream>(ctx, path, report, std::ios::out | std::ios::app);
}

std::optional<std::ifstream> OpenTextForRead(Context& ctx, const std::filesystem::path& path, bool report) {
    return Open<std::ifstream>(ctx, path, report, std::ios::in);
}

bool FileExists(const std::filesystem::path& path) { return std::ifstream(path, std::ios::binary).is_open(); }

void ReportOpenError(Context& ctx, const std::filesystem::path& path, int errorCode) {
    std::string description = std::strerror(errorCode);
    if (description.size() > 1024) description.resize(1024);
    ctx.Tell("_FILE_OPEN_ERROR",
             Format("%s '%s' %d (%s)\n", ctx.Translate("_FILE_OPEN_ERROR").c_str(), Utf8ToCp1252ForDisplay(path.string()).c_str(), errorCode,
                    description.c_str()),
             Icon::Error, ctx.Translate("_OPEN_ERROR"));
}

} // namespace kelo
