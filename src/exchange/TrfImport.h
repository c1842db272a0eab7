#pragma once
// A tournament from a TRF file: the header, the players and every round's
// pairings and results, then the players completed from the rating databases.
// Two kinds: the program's own national-id report (its ids are national ids)
// and the FIDE report (FIDE ids). The TRF-2026 records are read in both; the
// extended dialect also takes the XX lines that pairing programs exchange.

#include <filesystem>
#include <string>
#include <string_view>

#include "base/CommandResult.h"
#include "model/Tournament.h"

namespace kelo {

class Context;

enum class TrfKind { None = 0, National = 1, Fide = 2 };
enum class TrfDialect { Standard, Extended };

struct TrfImportResult {
    TrfKind kind = TrfKind::None;
    std::string messages; // players unknown to the databases, points that differ from the file's
    int players = 0;
};

// The kind a file name gives ("S_FIDE_open", "R_KELO_SWISS_x"); None when it gives none.
[[nodiscard]] TrfKind KindByFileName(const std::filesystem::path& path);
// The kind the first lines give: five known records, and "00A" for the national kind.
[[nodiscard]] TrfKind KindByContent(std::string_view text);

// Reads the text (code page 1252) into t, which is first cleared. Kind None
// when the file is not recognised (t then stays cleared).
[[nodiscard]] TrfImportResult ReadTrfText(Context& ctx, Tournament& t, std::string_view text,
                                          const std::filesystem::path& path, TrfDialect dialect);

// The Import Trf command once the file is chosen: the file read into a new
// tournament, which replaces t only when the file was recognised.
CommandResult ImportTrf(Context& ctx, Tournament& t, const std::filesystem::path& path, TrfDialect dialect);

} // namespace kelo
