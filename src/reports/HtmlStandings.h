#pragma once
// The standings table of a page: one row per row of the main list, each name
// with a summary box of the player's rounds.

#include "reports/HtmlWriter.h"

namespace kelo {

void WriteStandingsTitle(HtmlWriter& w, const ListTable& table);
// grouping: categories listed one by one (Off: a category row only when they are ranked apart).
void WriteStandingsRows(HtmlWriter& w, const ListTable& table, CategoryGrouping grouping);
// The category a row belongs to under a grouping, as a code CategoryName reads.
[[nodiscard]] int CategoryGroup(int catIndex, CategoryGrouping grouping);
// A country's name from the country list, the code itself when it is not listed.
[[nodiscard]] std::string CountryName(const Context& ctx, const std::string& code);

} // namespace kelo
