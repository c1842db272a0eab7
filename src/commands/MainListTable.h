#pragma once
// The main list handed to the pages and listings: its shown columns, in the
// order and with the grouping they ask for.

#include <vector>

#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/ListTable.h"

namespace kelo {

// Every column the list shows for this tournament, in their own order.
[[nodiscard]] std::vector<int> ShownColumns(const TournamentHeader& h);
// The columns a page or a printed listing shows when no list on screen chooses
// them: places, names, ratings, countries, clubs, points, performance and the
// tie-breaks in use (the categories when there are some).
[[nodiscard]] std::vector<int> PublishedColumns(const TournamentHeader& h);
// screenKey: the sort key of the list as the user sees it.
[[nodiscard]] ListProvider MainListProvider(const Context& ctx, const Tournament& t, std::vector<int> columns,
                                            int screenKey);

} // namespace kelo
