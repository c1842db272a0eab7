#pragma once
// The national rating report: the TRF layout of the FIDE report behind a block of
// control lines sealed by a CRC-32.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/TrfLines.h"

namespace kelo {

struct NationalReportRequest {
    ReportSpan span;
    std::string sender; // name or e-mail of who sends it
    std::string club;   // the sending club
    bool affiliatedOnly = false;
};

// "S1", "S2", ... by tournament type ("XX" for any other).
[[nodiscard]] const char* KindCode(int type);
// The zlib CRC-32 (reflected, all-ones start and final complement).
[[nodiscard]] std::uint32_t ReportChecksum(std::string_view text);
[[nodiscard]] char NationalResultChar(int code);

// The text of the report; the places must be up to date.
[[nodiscard]] std::string NationalReportText(Context& ctx, const Tournament& t, const NationalReportRequest& request);
// "S_KELO_S1_<name>_R01-05.<club number>".
[[nodiscard]] std::string NationalReportFileName(const Tournament& t, const NationalReportRequest& request);

// Checks, standings, then the file (in the tournaments folder unless a path is
// given): its path, or nullopt once the user has been told why not.
std::optional<std::filesystem::path> WriteNationalReport(Context& ctx, Tournament& t,
                                                         const NationalReportRequest& request,
                                                         const std::optional<std::filesystem::path>& out);

} // namespace kelo
