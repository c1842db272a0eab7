#pragma once
// Small text helpers shared by every subsystem. Texts are code page 1252 bytes.

#include <string>
#include <string_view>

namespace kelo {

struct LocalDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

[[nodiscard]] std::string_view Trim(std::string_view text);
[[nodiscard]] std::string TrimCopy(std::string_view text);
void TrimInPlace(std::string& text);

// Removes the characters that may not appear in a file name (path separators included).
[[nodiscard]] std::string CleanFileName(std::string_view text);
[[nodiscard]] std::string EscapeUrl(std::string_view text);
[[nodiscard]] std::string FoldAccents(std::string_view text);
void ToLower(std::string& text);

// The tournament name cut before its last full stop, followed by the suffix.
[[nodiscard]] std::string ExportFileName(std::string_view tournamentName, std::string_view suffix);

[[nodiscard]] std::string FormatDayFirst(const LocalDate& date);
// A date written year first ("2024/01/15", "2024-1-5") rewritten day first.
[[nodiscard]] std::string ToDayFirst(std::string_view date);
[[nodiscard]] std::string CompactToIso(std::string_view yyyymmdd);
[[nodiscard]] std::string StripDateSeparators(std::string_view text);

// Reads up to three numbers separated by any single characters, as "%d%*c%d%*c%d"
// does; returns how many numbers were read.
int ScanThreeNumbers(std::string_view text, int& a, int& b, int& c);
// The leading decimal number of a text, as atoi reads it (0 when there is none).
[[nodiscard]] int LeadingInt(std::string_view text);

// printf-style formatting into a std::string.
[[nodiscard]] std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace kelo
