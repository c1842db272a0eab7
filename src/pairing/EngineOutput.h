#pragma once
// The Swiss engine's answers: the pairs file and the check-list, read from
// text that may be anything, then written into the round being paired.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"
#include "pairing/EngineInput.h"

namespace kelo {

// Start numbers in the group; black 0 is the bye.
struct EnginePair {
    int white = 0;
    int black = 0;
    bool operator==(const EnginePair&) const = default;
};

enum class PairsStatus { Paired, NoPairing, Damaged };

struct EnginePairs {
    PairsStatus status = PairsStatus::Damaged;
    std::vector<EnginePair> pairs; // only the pairs naming players of the group
};

// The first line is the number of pairs (0: the engine found none); then one
// "white black" line per pair. Damaged: no count, a line that is not two
// numbers, fewer or more pair lines than counted, or a player in two pairs.
// A pair naming a start number outside the group is left out.
[[nodiscard]] EnginePairs ParseEnginePairs(std::string_view text, int groupSize);

struct CheckListLine {
    int start = 0;
    std::optional<int> virtualPoints; // quarter points, from the second column
    std::optional<int> floatMark;     // 1 up, -1 down
};

// The tab-separated check-list: a header naming the float column "-1R", then
// one line per player whose first field is his start number.
[[nodiscard]] std::vector<CheckListLine> ParseEngineCheckList(std::string_view text, int groupSize);

// An answer file whole; nullopt (with errno in error) when it cannot be read,
// or (error EFBIG) when it is far too large to be an engine's answer.
[[nodiscard]] std::optional<std::string> ReadAnswerFile(const std::filesystem::path& path, int& error);

// The next ordinary and handicapped table numbers; they run on from one group to the next.
struct TableCounters {
    int ordinary = 1;
    int handy = HANDY_TABLE_SET + 1;
};
[[nodiscard]] TableCounters FirstTables(const TournamentHeader& h);

// Writes the pairs into round RondesJouees of the group's players.
void ReadEnginePairs(Tournament& t, const EngineGroup& group, const std::vector<EnginePair>& pairs,
                     TableCounters& tables);
// Writes the floats (and, accelerated, the virtual points) into round RondesJouees.
void ReadEngineCheckList(Tournament& t, const EngineGroup& group, const std::vector<CheckListLine>& lines);

} // namespace kelo
