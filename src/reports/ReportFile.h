#pragma once
// What every report and export command shares: its first refusals, the span of
// rounds it covers, and writing its file whole or not at all.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/TrfLines.h"

namespace kelo {

// A tournament is open and has players (each refusal told).
bool CheckReportable(Context& ctx, const Tournament& t);
// 1 <= first <= last <= the rounds created; "_RONDES_LIMITES" otherwise.
bool CheckReportSpan(Context& ctx, const Tournament& t, ReportSpan span);

// The whole content of a file; nullopt when it cannot be opened.
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Writes the bytes through a temporary file, so a failure leaves no half file;
// a failure is told with the open-error message. The path, or nullopt.
std::optional<std::filesystem::path> WriteReportFile(Context& ctx, const std::filesystem::path& path,
                                                     std::string_view bytes);

} // namespace kelo
