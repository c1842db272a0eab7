#pragma once
// The shared formatters and parsers of points, results, titles and codes.

#include <string>
#include <string_view>

namespace kelo {

// Quarter points as "%d.0" / "%d.5".
[[nodiscard]] std::string FormatPoints(int quarters);
// Quarter points as "%2d.00" .. "%2d.75".
[[nodiscard]] std::string FormatQuarterPoints(int quarters);
// A tie-break value by its method: "-" when not applicable.
[[nodiscard]] std::string FormatTieBreak(int value, int tieBreakCode);

// The 7-character result text, this player first.
[[nodiscard]] std::string ResultText(int code, bool is321 = false);
enum class ResultSide { White, Black };
// The inverse of ResultText, seen from the first-named (white) or second player; 0 for any other text.
[[nodiscard]] int ParseResult(std::string_view text, ResultSide side);
// The score of this player alone, as crosstables show it.
[[nodiscard]] std::string ScoreText(int code, bool blankZero, bool swissFamily, int sw321Bye);

[[nodiscard]] char FloatMark(int code);
[[nodiscard]] const char* FloatMarkHtml(int code);
[[nodiscard]] const char* TitleText(int code);
[[nodiscard]] int TitleFromText(std::string_view text);
[[nodiscard]] const char* SexText(int code);
// "F" reads as female, anything else as male.
[[nodiscard]] int SexFromText(std::string_view text);
[[nodiscard]] const char* FederationText(int code, bool fideHomolog);

// Translation keys of the names of codes; "???" for an unknown type.
[[nodiscard]] const char* TypeKey(int type);
[[nodiscard]] const char* TieBreakShortKey(int code);
[[nodiscard]] const char* TieBreakLongKey(int code);
// Any code outside the table reads as "none".
[[nodiscard]] int NormaliseTieBreak(int code);

} // namespace kelo
