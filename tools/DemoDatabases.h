#pragma once
// Writing the demo rating lists as the two SQLite files Kelo reads
// (schema and indexes: make_demo_databases.cpp and docs/rating-databases.md).

#include <filesystem>
#include <string>
#include <vector>

#include "DemoPlayers.h"

namespace kelo::demo {

inline constexpr const char* kNationalFile = "Kelo.Player.sqlite";
inline constexpr const char* kFideFile = "Kelo.Fide.sqlite";

// data/Kelo.Clubs.ini of the source tree.
std::filesystem::path SourceClubList();

// The numbers of a club list ("NUMBER Name" lines after "[CLUBS]"); empty when it cannot be read.
std::vector<std::string> ReadClubNumbers(const std::filesystem::path& clubList);

// Writes kNationalFile and kFideFile into folder, each through a temporary
// file renamed at the end, so an existing list is replaced whole or not at all.
// Answers the error text, empty on success.
[[nodiscard]] std::string WriteDemoDatabases(const DemoLists& lists, const std::filesystem::path& folder);

} // namespace kelo::demo
