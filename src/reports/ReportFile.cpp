#include "reports/ReportFile.h"

#include <fstream>
#include <sstream>

#include "base/Checks.h"
#include "base/SafeWrite.h"
#include "base/TextFiles.h"

namespace kelo {

bool CheckReportable(Context& ctx, const Tournament& t) { return CheckTournamentOpen(ctx, t) && CheckPlayers(ctx, t); }

bool CheckReportSpan(Context& ctx, const Tournament& t, ReportSpan span) {
    if (span.first >= 1 && span.first <= span.last && span.last <= t.RondesJouees) return true;
    ctx.Tell("_RONDES_LIMITES", Icon::Warning);
    return false;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::filesystem::path> WriteReportFile(Context& ctx, const std::filesystem::path& path,
                                                     std::string_view bytes) {
    const WriteError error = ReplaceFile(path, bytes);
    if (error.code == 0 && error.description.empty()) return path;
    ReportOpenError(ctx, path, error.code);
    return std::nullopt;
}

} // namespace kelo
