#pragma once
// Texts and fields of the fixed-column rating reports: every line must keep its
// columns and stay one line, whatever a name or a place holds.

#include <optional>
#include <string>
#include <string_view>

#include "model/TextUtil.h"
#include "model/Tournament.h"

namespace kelo {

// Accents folded to plain letters, then every character a TRF reader cannot take
// (control characters, line ends, the bytes code page 1252 leaves undefined) made a blank.
[[nodiscard]] std::string TrfText(std::string_view text);
// The same without the folding, for texts the reports write as typed.
[[nodiscard]] std::string OneLine(std::string_view text);

enum class Align { Left, Right };
// Exactly width characters: padded with blanks, or cut so the next column stays put.
[[nodiscard]] std::string Fit(std::string_view text, std::size_t width, Align align);

// A day/month/year text read as "%d%*c%d%*c%d"; nullopt unless it holds three numbers.
[[nodiscard]] std::optional<LocalDate> ReadDayFirst(std::string_view text);
// The date text of a round (1-based); empty when the tournament has none.
[[nodiscard]] std::string RoundDateText(const TournamentHeader& h, int round);
// A round's date in a numeric form (day, month, year in the order the format wants
// them, given by the caller); empty for an empty date, the text itself when unreadable.
[[nodiscard]] std::string RoundDate(const TournamentHeader& h, int round, std::string (*form)(const LocalDate& date));

// "S_", "R_" or "B_" by the rate of play.
[[nodiscard]] const char* RatePrefix(const TournamentHeader& h);
// The tournament name without the text after its last full stop, folded and fit for a file name.
[[nodiscard]] std::string ReportBaseName(const TournamentHeader& h);

} // namespace kelo
