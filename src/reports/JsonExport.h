#pragma once
// The whole tournament as one JSON file for other programs (web sites, result
// services): description, settings, players with their standings and every round.
// Member names are what those programs read, odd spellings included.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/EnglishTables.h"

namespace kelo {

// The document; texts in UTF-8. The places must be up to date.
[[nodiscard]] nlohmann::ordered_json TournamentJson(Context& ctx, const Tournament& t, const EnglishTables& tables);
// The tournament name before its last full stop, with ".json".
[[nodiscard]] std::string JsonFileName(const Tournament& t);

// Checks, standings, then the file (in the tournaments folder unless a path is
// given): its path, or nullopt once the user has been told why not.
std::optional<std::filesystem::path> WriteJsonExport(Context& ctx, Tournament& t,
                                                     const std::optional<std::filesystem::path>& out);

} // namespace kelo
