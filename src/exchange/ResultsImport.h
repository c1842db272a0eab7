#pragma once
// Results of rounds from a CSV file into the pairings already made. A
// "[RESULTS]" section holds "[ROUND];R" lines, each followed by one line per
// game: first player's number, second player's number, result as the first
// player scores it ("1-0", "1/2", "0-1ff", ... as kelo-cli result writes them).
// Any refused line refuses the whole file: nothing is entered.

#include <filesystem>
#include <string_view>

#include "base/CommandResult.h"
#include "exchange/ImportReport.h"
#include "model/Tournament.h"

namespace kelo {

class Context;

struct ResultsImportResult {
    ImportReport report;
    int entered = 0; // games whose result was written (or already held it)
};

// Reads the text into t's rounds; t is left as it was when a line was refused.
[[nodiscard]] ResultsImportResult ReadResultsCsv(Context& ctx, Tournament& t, std::string_view text);
// The Import Result command once the file is chosen.
CommandResult ImportResults(Context& ctx, Tournament& t, const std::filesystem::path& path);

} // namespace kelo
