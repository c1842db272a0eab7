#include "net/Ftp.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include "base/Context.h"
#include "model/TextUtil.h"

namespace kelo {

std::string FtpAddress(const std::string& server, const std::string& folder, const std::string& name) {
    std::string url = "ftp://" + server + "/";
    // "%2F" is the server's root: libcurl changes into it before the rest.
    if (!folder.empty() && folder.front() == '/') url += "%2F";
    std::size_t start = 0;
    while (start < folder.size()) {
        const auto slash = folder.find('/', start);
        const auto end = slash == std::string::npos ? folder.size() : slash;
        if (end > start) url += EscapeQuery(folder.substr(start, end - start)) + "/";
        start = end + 1;
    }
    return url + EscapeQuery(name);
}

int SendFileViaFtp(Context& ctx, const std::string& remoteName, const std::filesystem::path& local,
                   const FtpTarget& target, const TransferSettings& settings) {
    ctx.trace.Trace("Ftp.cpp::SendFileViaFtp", remoteName);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(local.c_str(), "rb"), std::fclose);
    std::error_code ec;
    const auto size = file ? std::filesystem::file_size(local, ec) : 0;
    if (!file || ec) {
        ctx.trace.Trace("Ftp.cpp::SendFileViaFtp.OpenError err",
                        Format("%s : Local OpenFile(%s,%s)", ctx.Translate("_ENVOI_IMPOSSIBLE_1").c_str(),
                               remoteName.c_str(), local.string().c_str()));
        return -1;
    }
    const TransferOutcome sent =
        FtpUpload(FtpAddress(target.server, target.folder, remoteName), target.user, target.password, file.get(), size,
                  settings);
    if (sent.code != 0) {
        ctx.trace.Trace("Ftp.cpp::SendFileViaFtp err",
                        Format("%s : %s (%s) return %d %s", ctx.Translate("_ENVOI_IMPOSSIBLE_1").c_str(),
                               remoteName.c_str(), target.folder.c_str(), sent.code, sent.Described().c_str()));
        return sent.code;
    }
    ctx.trace.Trace("Ftp.cpp::SendFileViaFtp", "--> exit");
    return 0;
}

} // namespace kelo
