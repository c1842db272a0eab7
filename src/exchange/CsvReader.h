#pragma once
// The state shared by the section readers of the CSV import.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Context.h"
#include "exchange/CsvImport.h"

namespace kelo {

struct CsvReader {
    Context& ctx;
    Tournament& t;
    CsvImportResult& result;
    std::vector<std::string_view> lines;
    char separator = ';';
    std::string fileName;
    bool markPresent = false;
    std::size_t next = 0;        // index of the next line to read
    bool tieBreaksGiven = false; // field 17 was read
    int tieBreaksAccepted = 0;

    // The number (from 1) of the line read last.
    [[nodiscard]] int LineNumber() const { return static_cast<int>(next); }
    // The next data line of the section (trimmed), skipping empty and comment
    // lines; nullopt at the next section line or the end of the file.
    std::optional<std::string_view> NextDataLine();
    [[nodiscard]] std::vector<std::string_view> Fields(std::string_view line) const;
    // A translated action, or "csv" and "players" as they are.
    [[nodiscard]] std::string Action(std::string_view key) const;
    // Message lines of the report.
    void Warn(std::string_view key, std::string_view action = "_CSV_IGNORER");
    void Abandon(std::string_view key);
};

struct CsvDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
enum class DateRead { Date, Refused, NotInCalendar };
// Three numbers with any one character between them, year first or day first;
// the month is always in the middle.
[[nodiscard]] DateRead ReadCsvDate(std::string_view text, CsvDate& date);

void ReadTournamentSection(CsvReader& r);
void ReadCategorySection(CsvReader& r);
void ReadDateSection(CsvReader& r);
void ReadTieBreakSection(CsvReader& r);
void ReadPlayerSection(CsvReader& r);

} // namespace kelo
