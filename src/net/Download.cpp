#include "net/Download.h"

#include <cstdio>
#include <unistd.h>

#include "base/Context.h"
#include "base/SafeWrite.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"

namespace kelo {
namespace {

std::string Translated(const Context& ctx, const char* key) { return ctx.Translate(key); }

std::string TransferError(const Context& ctx, const TransferOutcome& got) {
    return Format("%s: %s %s=%ld\n\n", Translated(ctx, "_DOWNLOAD_FAILED").c_str(),
                  Utf8ToCp1252ForDisplay(got.Described()).c_str(), Translated(ctx, "_DOWNLOAD_RESPONSE").c_str(),
                  got.status) +
           Translated(ctx, "_DOWNLOAD_CONTACT_ADMIN");
}

std::string SizeError(const Context& ctx, std::uint64_t expected, std::uint64_t received) {
    return Format("%s: %s=%llu %s=%llu\n", Translated(ctx, "_DOWNLOAD_FAILED").c_str(),
                  Translated(ctx, "_DOWNLOAD_FILE_SIZE").c_str(), static_cast<unsigned long long>(expected),
                  Translated(ctx, "_DOWNLOAD_RECEIVED").c_str(), static_cast<unsigned long long>(received)) +
           Translated(ctx, "_DOWNLOAD_CONTACT_ADMIN");
}

} // namespace

std::optional<std::string> DownloadFile(const Context& ctx, const std::string& url, const std::filesystem::path& target,
                                        const TransferSettings& settings) {
    std::optional<std::string> failure;
    const WriteError written = ReplaceFileWriting(target, [&](int fd) {
        std::FILE* sink = ::fdopen(::dup(fd), "wb");
        if (sink == nullptr) return false;
        const TransferOutcome got = HttpGet(url, settings, sink);
        const bool flushed = std::fclose(sink) == 0;
        if (got.Failed())
            failure = TransferError(ctx, got);
        else if (settings.expected != 0 && got.received != settings.expected)
            failure = SizeError(ctx, settings.expected, got.received);
        return !failure && flushed;
    });
    if (!failure && written.code != 0)
        failure = Format("%s: %s", Translated(ctx, "_DOWNLOAD_FAILED").c_str(),
                         Utf8ToCp1252ForDisplay(written.description).c_str());
    return failure;
}

ServerListing ListFiles(const Context& ctx, const std::string& url, const TransferSettings& settings) {
    const TransferOutcome got = HttpGet(url, settings);
    ServerListing listing;
    if (got.Failed())
        listing.error = Format("%s: %s response=%ld\n", Translated(ctx, "_LISTFILES_FAILED").c_str(),
                               Utf8ToCp1252ForDisplay(got.Described()).c_str(), got.status) +
                        Utf8ToCp1252ForDisplay(got.body) + Translated(ctx, "_DOWNLOAD_CONTACT_ADMIN");
    else if (got.contentType.rfind("application/json", 0) != 0)
        listing.error = Format("%s: %s\n", Translated(ctx, "_LISTFILES_FAILED").c_str(),
                               Utf8ToCp1252ForDisplay(got.body).c_str()) +
                        Translated(ctx, "_DOWNLOAD_CONTACT_ADMIN");
    else
        listing.body = got.body;
    return listing;
}

} // namespace kelo
