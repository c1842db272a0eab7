#pragma once
// The ".kelo" tournament file: a field-by-field dump of the model in a fixed
// order, with version gates for older files.

#include <functional>
#include <string>
#include <string_view>

#include "model/Tournament.h"

namespace kelo {

struct ReadOptions {
    bool full = true;                       // false: the header only, as a template
    std::string templatePrefix;             // put before the name of a template
    std::function<std::string(int)> clubName; // the club list's name of a club number
};

enum class ReadStatus { Ok, TooOld, Damaged };

struct ReadOutcome {
    ReadStatus status = ReadStatus::Ok;
    std::string version;  // the file's version, for the "too old" message
    std::size_t offset = 0; // where a damaged file stopped making sense
};

// Reads a whole file into t. A refused file leaves t exactly as it was.
ReadOutcome ReadTournament(std::string_view bytes, Tournament& t, const ReadOptions& options);

// The bytes of the file. Trims the header texts in the model and stamps the version.
// A missing or short date table writes empty dates.
[[nodiscard]] std::string WriteTournament(Tournament& t);

// A date of the date table as it is stored, normalised to dd/mm/yyyy.
[[nodiscard]] std::string NormaliseStoredDate(std::string_view text);

} // namespace kelo
