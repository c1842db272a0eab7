#pragma once
// kelo-cli export: the rating reports, JSON, PGN and the name cards, one function a kind.

#include "cli/Commands.h"

namespace kelo::cli {

int ExportFide(Session& s, const ParsedArgs& args);
int ExportNational(Session& s, const ParsedArgs& args);
int ExportJson(Session& s, const ParsedArgs& args);
int ExportPgn(Session& s, const ParsedArgs& args);
int ExportCards(Session& s, const ParsedArgs& args);

// The options these kinds read.
[[nodiscard]] OptionSpec ReportExportOptions();

} // namespace kelo::cli
