#pragma once
// The listing commands: checks, standings, a listing made and written as text,
// CSV, or handed to the printer; and the text or CSV file of the main list.

#include <filesystem>
#include <optional>
#include <vector>

#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/Listing.h"
#include "reports/TextListings.h"

namespace kelo {

struct ListingOrder {
    std::optional<ListingKind> kind; // nullopt: the main list's text or CSV file
    int round = 0;                   // 0: the last created round
    std::vector<int> tables;         // the boards of the pairings and results (empty: all)
    std::vector<int> columns;        // empty: PublishedColumns, or ShownColumns for the main list's file
    int screenKey = 2;               // the list's current sort key
};

// The listing, or nullopt after telling the user why there is none.
std::optional<Listing> MakeListingCommand(Context& ctx, Tournament& t, const ListingOrder& order);
// Written in the encoding the settings choose (Utf8Txt, Utf8Csv); CSV cells
// separated by CsvSep. False after telling the user.
bool WriteListingFile(Context& ctx, const Listing& listing, const std::filesystem::path& path, bool csv);
// The main list's TEXTE and CSV commands: the file chosen in the working folder.
std::optional<std::filesystem::path> WriteViewFile(Context& ctx, Tournament& t, bool csv, const ListingOrder& order);

} // namespace kelo
