#pragma once
// Downloads of whole files and the server's listing of the files it offers.

#include <filesystem>
#include <optional>
#include <string>

#include "net/Transfer.h"

namespace kelo {

class Context;

// The file at url replaces target only once it has come whole and, when
// settings.expected is set, of that size; any failure leaves target as it was.
// The reason of a failure is the text returned (code page 1252); nullopt on success.
std::optional<std::string> DownloadFile(const Context& ctx, const std::string& url, const std::filesystem::path& target,
                                        const TransferSettings& settings);

struct ServerListing {
    std::string error; // code page 1252; empty when the listing came
    std::string body;  // the JSON listing
};
// The listing script's answer; anything but a JSON answer is a failure.
[[nodiscard]] ServerListing ListFiles(const Context& ctx, const std::string& url, const TransferSettings& settings);

} // namespace kelo
