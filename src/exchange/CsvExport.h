#pragma once
// The CSV tournament exchange written out: the tournament header, its
// categories, its round dates and its players, in the layout the CSV import reads.

#include <filesystem>
#include <string>

#include "base/CommandResult.h"
#include "model/Tournament.h"

namespace kelo {

class Context;

// The whole file, code page 1252, lines ended by "\r\n".
[[nodiscard]] std::string CsvExchangeText(const Context& ctx, const Tournament& t);
// The tournament's name followed by "_ExpCsv.csv", in the tournaments folder.
[[nodiscard]] std::filesystem::path DefaultCsvExchangePath(const Context& ctx, const Tournament& t);
// Writes the file (UTF-8 when the CsvSep settings ask for it); false after telling why not.
bool WriteCsvExchange(Context& ctx, const Tournament& t, const std::filesystem::path& path);
// The Export CSV command: the file is chosen by the user, the default proposed.
CommandResult ExportCsvCommand(Context& ctx, const Tournament& t);

} // namespace kelo
