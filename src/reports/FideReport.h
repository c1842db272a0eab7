#pragma once
// The FIDE rating report: a TRF file covering a span of rounds.

#include <filesystem>
#include <optional>
#include <string>

#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/EnglishTables.h"
#include "reports/TrfLines.h"

namespace kelo {

struct FideReportRequest {
    ReportSpan span;
    int block = 1;                  // which FIDE registration gives the tournament id (1-based)
    std::string federation = "BEL"; // line 032
};

// The text of the report; the places must be up to date.
[[nodiscard]] std::string FideReportText(Context& ctx, const Tournament& t, const FideReportRequest& request,
                                         const EnglishTables& tables);
// "S_FIDE_<id>_<name>_<date of the last round>.txt".
[[nodiscard]] std::string FideReportFileName(const Tournament& t, const FideReportRequest& request);
// The result character of a game, seen from the entry's owner.
[[nodiscard]] char FideResultChar(int code);

// FIDE registration, name, place and chief arbiter: each refusal told.
bool CheckFideFields(Context& ctx, const TournamentHeader& h);

// Checks, standings, then the file (in the tournaments folder unless a path is
// given): its path, or nullopt once the user has been told why not.
std::optional<std::filesystem::path> WriteFideReport(Context& ctx, Tournament& t, const FideReportRequest& request,
                                                     const std::optional<std::filesystem::path>& out);

} // namespace kelo
