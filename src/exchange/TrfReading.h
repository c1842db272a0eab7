#pragma once
// The pieces of the TRF import, shared by its files.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Context.h"
#include "exchange/TrfImport.h"

namespace kelo {

// Columns numbered from 1, inclusive; what lies beyond the line is empty.
[[nodiscard]] std::string_view Columns(std::string_view line, std::size_t first, std::size_t last);
// The text from column 5 on, trimmed.
[[nodiscard]] std::string_view RecordText(std::string_view line);
// "YY/MM/DD", "YYYY/MM/DD" (any separators) as the model's "dd/mm/yyyy"; empty when not a date.
[[nodiscard]] std::string TrfDate(std::string_view text);

// What the records other than the player lines ask of the players and results:
// applied once every player is read.
struct TrfSettings {
    int totalRounds = 0;                         // 142, XXR
    std::vector<std::vector<int>> forbidden;     // 260, XXP
    std::vector<std::pair<int, int>> absences;   // 240, XXZ: player, round
    bool accelerated = false;                    // 250
    std::vector<std::pair<char, double>> points; // 162, XXS: W, D, L, P by value
};

struct TrfReader {
    Context& ctx;
    Tournament& t;
    TrfKind kind;
    TrfDialect dialect;
    TrfSettings settings;
    TrfImportResult& result;
    std::map<int, int> filePoints; // tenths of points of columns 81-84, by start number
    int lineNumber = 0;            // of the line being read
};

// One record of the header or of the TRF-2026 and XX families; false when the code is not one.
bool ReadHeaderRecord(TrfReader& r, std::string_view line);
bool ReadSettingsRecord(TrfReader& r, std::string_view line);
// A "001" line into a new player appended to the list.
void ReadPlayerLine(TrfReader& r, std::string_view line);
// The settings applied to the header and players read.
void ApplySettings(TrfReader& r);
// Every player gets an entry for every round read; a game whose opponent is
// missing or does not name the player back keeps its points without an opponent.
void MakeRoundsConsistent(TrfReader& r);

} // namespace kelo
