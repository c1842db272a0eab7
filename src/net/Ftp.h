#pragma once
// The page upload to the user's own FTP server.

#include <filesystem>
#include <string>

#include "net/Transfer.h"

namespace kelo {

class Context;

struct FtpTarget {
    std::string server; // "host" or "host:port"
    std::string user;
    std::string password;
    std::string folder; // where the file goes on the server; empty: the login folder
};

// 0 on success, otherwise libcurl's code of the failure; the failure's text
// goes to the trace log (never the login).
int SendFileViaFtp(Context& ctx, const std::string& remoteName, const std::filesystem::path& local,
                   const FtpTarget& target, const TransferSettings& settings);

// "ftp://host/folder/name" with every part escaped; an absolute folder keeps its root.
[[nodiscard]] std::string FtpAddress(const std::string& server, const std::string& folder, const std::string& name);

} // namespace kelo
