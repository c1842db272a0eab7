#pragma once
// A listing as lines of cells in code page 1252: the text file and the printer
// join the cells (already padded to their columns) with one blank, the CSV file
// quotes each cell trimmed.

#include <string>
#include <string_view>
#include <vector>

namespace kelo {

struct ListingLine {
    std::vector<std::string> cells;
    bool header = false; // the common header: printed in blue
};

struct Listing {
    std::vector<ListingLine> lines;
    bool landscape = false;

    void Header(std::string text) { lines.push_back({{std::move(text)}, true}); }
    void Text(std::string text) { lines.push_back({{std::move(text)}, false}); }
    void Row(std::vector<std::string> cells) { lines.push_back({std::move(cells), false}); }
    // The widest line, in characters.
    [[nodiscard]] std::size_t Width() const;
};

// The cells joined by one blank, one line each, "\n" after every line.
[[nodiscard]] std::string ListingText(const Listing& listing);
// Each cell trimmed and quoted when it holds the separator, a quote or a line break (RFC 4180).
[[nodiscard]] std::string ListingCsv(const Listing& listing, char separator);
[[nodiscard]] std::string CsvCell(std::string_view cell, char separator);

} // namespace kelo
