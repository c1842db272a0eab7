#pragma once
// The CSV tournament exchange read back: tournament header, categories, round
// dates, tie-breaks and players, every player checked against the rating
// databases, with a report of everything ignored, corrected or refused.

#include <filesystem>
#include <string_view>

#include "base/CommandResult.h"
#include "exchange/ImportReport.h"
#include "model/Tournament.h"

namespace kelo {

class Context;

struct CsvImportResult {
    ImportReport report;
    bool abandoned = false; // an error stopped the import
    bool finished = true;   // nothing was skipped that the closing steps need
    int imported = 0;       // players added
};

// Reads the text (code page 1252) into t. markPresent: a player already
// registered under the same name is marked present (the players import).
[[nodiscard]] CsvImportResult ReadCsvExchange(Context& ctx, Tournament& t, std::string_view text,
                                              std::string_view fileName, bool markPresent);

// The import of a file: read into a copy of t, which replaces t only when the
// import was not abandoned (an abandoned import changes nothing); the report is
// shown when it holds an event. Refused when abandoned or the file cannot be read.
CommandResult ImportCsv(Context& ctx, Tournament& t, const std::filesystem::path& path, bool markPresent);

} // namespace kelo
