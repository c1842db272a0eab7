#pragma once
// The text or CSV file of what the main list shows: the tournament, the list
// with its columns, then every player's rounds.

#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/ListTable.h"
#include "reports/Listing.h"

namespace kelo {

// The tournament must come out of a standings run.
[[nodiscard]] Listing ViewFileListing(const Context& ctx, const Tournament& t, const ListTable& table);

} // namespace kelo
