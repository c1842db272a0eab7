#pragma once
// The English names that the FIDE report and the JSON export write whatever the
// user's language: the rates of play ("[CADENCES]") and the tie-breaks
// ("[TIE_BREAK_STRING]") of the English language file.

#include <optional>
#include <string>
#include <string_view>

#include "base/Translator.h"
#include "model/Tournament.h"

namespace kelo {

class Context;

struct EnglishTables {
    TranslationTable cadences;
    TranslationTable tieBreaks;
};

// The entries of one section of a language file: from its header line to the next
// line that starts with "["; nullopt when the header is not there.
[[nodiscard]] std::optional<TranslationTable> ReadLanguageSection(std::string_view fileText, std::string_view header);

// Reads both sections from "Languages/Kelo.Lang.en.ini" of the data folder; tells
// the user (in a box with the caption) and gives nullopt when the file or a section is missing.
[[nodiscard]] std::optional<EnglishTables> LoadEnglishTables(Context& ctx, const std::string& caption);

// The text of a key, "Unknown" when the table lacks it.
[[nodiscard]] std::string EnglishName(const TranslationTable& table, const std::string& key);
// The English name of the tournament's time control.
[[nodiscard]] std::string EnglishCadence(const EnglishTables& tables, const TournamentHeader& h);

} // namespace kelo
