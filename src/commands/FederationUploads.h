#pragma once
// The results page sent to the federation, and a page put on the club's web
// site (FTP or the page-upload script, as the upload settings say).

#include <filesystem>
#include <optional>
#include <string>

#include "base/Context.h"
#include "model/Tournament.h"
#include "net/Transfer.h"
#include "reports/HtmlSections.h"

namespace kelo {

enum class ResultsSent {
    Sent,
    Refused,       // told why
    FieldsMissing, // told which: the tournament settings are to be shown
};

// Writes the complete page in upload mode with the options the federation
// needs (the section checks and UTF-8 forced, then given back), sends it to the
// result-upload script and opens the federation's processing page.
ResultsSent SendResults(Context& ctx, Tournament& t, const TransferSettings& settings);

// The page proposed for upload: the tournament's name with ".html" in the HTML folder.
[[nodiscard]] std::filesystem::path ProposedUploadPage(const Context& ctx, const Tournament& t);
// Sends page as the upload settings (ctx.local) say; every outcome is told.
bool UploadPage(Context& ctx, const std::filesystem::path& page, const TransferSettings& settings);
// The upload settings as the dialog's OK keeps them: folders end with "/".
void KeepUploadSettings(Context& ctx, LocalIni settings);

} // namespace kelo
