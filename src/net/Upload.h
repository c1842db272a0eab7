#pragma once
// The uploads to the federation's scripts (an HTTPS PUT of one file) and how
// their answers are read.

#include <filesystem>
#include <string>

#include "net/Transfer.h"

namespace kelo {

class Context;

enum class UploadStatus {
    Sent = 0,
    Remarks = 1,     // the local file is missing, or the server listed remarks
    Unparsable = 2,  // a JSON answer that does not parse
    ScriptError = 3, // an answer that is not the JSON expected (a script error, an error page)
    Failed = 4,      // the transfer itself failed
};

struct UploadResult {
    UploadStatus status = UploadStatus::Sent;
    std::string text; // code page 1252: what the user is shown
};

// The rating reports and pages: "null" or nothing at all is success.
[[nodiscard]] UploadResult ReadReportAnswer(const Context& ctx, const TransferOutcome& answer);
// The result upload: only an empty answer is success.
[[nodiscard]] UploadResult ReadResultAnswer(const Context& ctx, const TransferOutcome& answer);

// One rating report; url ends with "&name=", the escaped file name follows it.
UploadResult HttpPutFile(const Context& ctx, const std::string& url, const std::filesystem::path& file,
                         const std::string& name, const TransferSettings& settings);
// One page through the page-upload script: "?file=<name>&dir=<folder>".
UploadResult HtmlPutFile(const Context& ctx, const std::string& script, const std::filesystem::path& file,
                         const std::string& folder, const TransferSettings& settings);
// The results page to the result-upload script.
UploadResult ResultPutFile(const Context& ctx, const std::string& url, const std::filesystem::path& file,
                           const TransferSettings& settings);

} // namespace kelo
