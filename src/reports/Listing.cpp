#include "reports/Listing.h"

#include <algorithm>

#include "model/TextUtil.h"

namespace kelo {

std::size_t Listing::Width() const {
    std::size_t widest = 0;
    for (const ListingLine& line : lines) {
        std::size_t width = line.cells.empty() ? 0 : line.cells.size() - 1; // the blanks between cells
        for (const std::string& cell : line.cells)
            width += cell.size();
        widest = std::max(widest, width);
    }
    return widest;
}

std::string ListingText(const Listing& listing) {
    std::string text;
    for (const ListingLine& line : listing.lines) {
        for (std::size_t i = 0; i < line.cells.size(); ++i) {
            if (i) text += ' ';
            text += line.cells[i];
        }
        text += '\n';
    }
    return text;
}

std::string CsvCell(std::string_view cell, char separator) {
    const bool quoted = cell.find_first_of(std::string{separator, '"', '\n', '\r'}) != std::string_view::npos;
    if (!quoted) return std::string(cell);
    std::string out = "\"";
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string ListingCsv(const Listing& listing, char separator) {
    std::string text;
    for (const ListingLine& line : listing.lines) {
        for (std::size_t i = 0; i < line.cells.size(); ++i) {
            if (i) text += separator;
            text += CsvCell(Trim(line.cells[i]), separator);
        }
        text += "\r\n";
    }
    return text;
}

} // namespace kelo
