#pragma once
// The printed and text listings: standings in four orders, the standings grid,
// the pairings by board and by name, and the results of a round.

#include <optional>
#include <string_view>
#include <vector>

#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/ListTable.h"
#include "reports/Listing.h"

namespace kelo {

enum class ListingKind { General, Grid, Alpha, Rating, Screen, Results, PairingsTable, PairingsAlpha };

struct ListingKindInfo {
    ListingKind kind;
    const char* name;     // as the command line names it
    const char* labelKey; // the print dialog's check box
    bool needsRound;
};

// In the order the print dialog lists and prints them.
[[nodiscard]] const std::vector<ListingKindInfo>& ListingKinds();
[[nodiscard]] std::optional<ListingKind> ListingKindNamed(std::string_view name);
[[nodiscard]] const ListingKindInfo& ListingInfo(ListingKind kind);

// The listing of a tournament that comes out of a standings run; round (1-based)
// for the pairings and results, 0 for the last created one; tables: only these
// boards of the pairings and results (empty: all).
[[nodiscard]] Listing MakeListing(const Context& ctx, const Tournament& t, ListingKind kind, const ListProvider& list,
                                  int round, const std::vector<int>& tables = {});

// The results and pairings of a round (1-based).
[[nodiscard]] Listing PairingsListing(const Context& ctx, const Tournament& t, ListingKind kind, int round,
                                      const std::vector<int>& tables = {});

// Lines shared by the listings.
void CommonHeader(const Context& ctx, const TournamentHeader& h, Listing& listing);
// The shown columns padded to their widest text (header included), one row per player.
void ColumnRows(const Context& ctx, const TournamentHeader& h, const ListTable& table, Listing& listing, bool cut);
[[nodiscard]] std::string PadLeft(std::string_view text, std::size_t width);
[[nodiscard]] std::string PadRight(std::string_view text, std::size_t width);

} // namespace kelo
