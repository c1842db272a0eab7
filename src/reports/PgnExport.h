#pragma once
// PGN headers, one game a board and no moves, for game-entry software to complete.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

// Board numbers typed as "1,3;5-8"; empty means every board.
class BoardList {
  public:
    // nullopt when the text is not such a list.
    [[nodiscard]] static std::optional<BoardList> Parse(std::string_view text);
    [[nodiscard]] bool Contains(int board) const;

  private:
    std::vector<std::pair<int, int>> ranges_;
};

struct PgnRequest {
    std::optional<int> round; // nullopt: every round created
    std::string boards;       // as typed
};

// A tag value as the PGN standard wants it: backslash and double quote escaped, one line.
[[nodiscard]] std::string PgnTagValue(std::string_view text);
// "15/01/2024" as "2024.01.15", character by character (a shorter text gives what it has).
[[nodiscard]] std::string PgnDate(std::string_view dayFirst);
// The games of one round (1-based).
[[nodiscard]] std::string PgnRoundText(const Context& ctx, const Tournament& t, int round, const BoardList& boards);
// "<name>_R03.pgn" for one round, "<name>.pgn" for all.
[[nodiscard]] std::string PgnFileName(const Tournament& t, std::optional<int> round);

// The round among those created and a readable board list; false after telling the user.
bool CheckPgnRequest(Context& ctx, const Tournament& t, const PgnRequest& request);
// Checks, then the file (in the tournaments folder unless a path is given): its
// path, or nullopt once the user has been told why not.
std::optional<std::filesystem::path> WritePgnExport(Context& ctx, const Tournament& t, const PgnRequest& request,
                                                    const std::optional<std::filesystem::path>& out);

} // namespace kelo
