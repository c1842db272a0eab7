#pragma once
// The pairing view without its window: the rows of a round, result entry game by
// game and the manual swap of two players, with every check, question and message.
// A window only shows the rows and forwards keys and clicks.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"

namespace kelo {

class Context;

// What an action came to. Refused: the user has been told why. Declined: the
// user answered No to a question. Ignored: nothing to do and nothing shown.
enum class ViewStatus { Done, Refused, Declined, Ignored };

struct RowPlayer {
    int Ni = 0;      // 0: no player (a row without a game has no black player)
    std::string Nom; // without a black player: the text of the bye, the absence or the withdrawal
    int Rating = 0;  // the used rating
    int Ranking = 0;
    std::string Pays;
    int XtrPt = 0;
    int points = 0; // quarter points before the round
};

// One game of a round, or one player without a game.
struct PairingRow {
    int table = 0; // white's Table, the specials included
    int catIndex = 0;
    RowPlayer white;
    std::string result; // 7 characters, as white sees it
    RowPlayer black;

    [[nodiscard]] bool IsGame() const { return black.Ni != 0; }
};

// The rows of a round (1-based) in the view's order: by category when they are
// paired apart, then ordinary tables, byes, absences and withdrawals.
[[nodiscard]] std::vector<PairingRow> PairingRows(const Context& ctx, const Tournament& t, int round);
[[nodiscard]] std::optional<std::size_t> RowOfTable(const std::vector<PairingRow>& rows, int table);
[[nodiscard]] std::optional<std::size_t> RowOfPlayer(const std::vector<PairingRow>& rows, int ni);

// The table of all rounds: one row per player in initial order, one cell per
// round with the opponent's rank number, the colour and the result.
struct RoundsTableRow {
    int Ranking = 0;
    int Ni = 0;
    std::string Nom;
    int points = 0; // quarter points after the last round
    std::vector<std::string> rounds;
};
[[nodiscard]] std::vector<RoundsTableRow> RoundsTable(const Context& ctx, const Tournament& t);

// The round the view opens on: the first with an undecided game, else the last.
[[nodiscard]] int InitialRound(const Tournament& t);
// "Round 01 : date" per round, then the line for all rounds.
[[nodiscard]] std::vector<std::string> RoundListLines(const Context& ctx, const Tournament& t);
[[nodiscard]] std::string PairingViewCaption(const Context& ctx, const Tournament& t);
[[nodiscard]] std::string PairingLegend(const Context& ctx);

// White's code for a digit key of the view ('0' clears); nullopt for any other key.
[[nodiscard]] std::optional<int> ResultOfKey(char key);
// White's code for a result written "1-0", "0-1", "1/2", "1-0ff", "0-1ff", "1/2ff",
// "0-0ff", "0-0", "1/2-0", "0-1/2", or "-" to clear; nullopt for any other text.
[[nodiscard]] std::optional<int> ParseResultArgument(std::string_view text);

// Writes a game's result, given as white sees it, into both players' entries.
// Rows without a game and codes that are no game result are ignored.
ViewStatus SetResult(Tournament& t, int round, const PairingRow& row, int whiteCode);
ViewStatus SetResultOfTable(const Context& ctx, Tournament& t, int round, int table, int whiteCode);
ViewStatus SetResultOfPlayer(const Context& ctx, Tournament& t, int round, int ni, int whiteCode);

// The player with this rank number who has an entry in the round; null when none.
[[nodiscard]] const JOUEUR* PlayerOfRanking(const Tournament& t, int round, int ranking);
// The check made when a rank number is typed: a game with a result is never swapped.
ViewStatus CheckSwapNumber(Context& ctx, const Tournament& t, int round, int ranking);
// The same check for a player picked by his name cell.
ViewStatus CheckSwapPlayer(Context& ctx, const Tournament& t, int round, int ni);
// Swaps two players of a round, asking about repeated games and byes.
ViewStatus SwapPlayers(Context& ctx, Tournament& t, int round, int niA, int niB);
// The same for two rank numbers, each checked as when typed.
ViewStatus SwapRanks(Context& ctx, Tournament& t, int round, int rankA, int rankB);

// The state of the open view: the round shown, the selected row, the mode
// (result entry or swap) and the two players chosen for a swap.
class PairingView {
  public:
    enum class Side { White, Black };

    // Swapping is offered when the last pairing came from the built-in fallback.
    PairingView(Context& ctx, Tournament& t);

    [[nodiscard]] int Round() const { return round_; }
    void ShowRound(int round);
    [[nodiscard]] const std::vector<PairingRow>& Rows() const { return rows_; }
    [[nodiscard]] std::size_t Selected() const { return selected_; }
    void Select(std::size_t row);
    void MoveSelection(int step); // the arrow keys

    // The optional rating, rank and country columns.
    [[nodiscard]] bool ShowRating() const { return showRating_; }
    [[nodiscard]] bool ShowRank() const { return showRank_; }
    [[nodiscard]] bool ShowCountry() const { return showCountry_; }
    void SetShowRating(bool on) { showRating_ = on; }
    void SetShowRank(bool on) { showRank_ = on; }
    void SetShowCountry(bool on) { showCountry_ = on; }

    // Result entry on the selected row: a digit key, or a button's code as white sees it.
    ViewStatus PressKey(char key);
    ViewStatus EnterResult(int whiteCode);

    [[nodiscard]] bool SwapOffered() const { return swapOffered_; }
    [[nodiscard]] bool SwapMode() const { return swapMode_; }
    void SetSwapMode(bool on); // the swap check box
    // The rank number in box 0 or 1 (nullopt: empty).
    [[nodiscard]] std::optional<int> SwapNumber(int box) const;
    // A number typed into a box, checked when the box is left; refused numbers are emptied.
    ViewStatus EnterSwapNumber(int box, int ranking);
    // A right click on a name cell: the first fills box 0, the second box 1 and swaps at once.
    ViewStatus RightClick(std::size_t row, Side side);
    ViewStatus SwapOk();
    void SwapAbort();

    // OK: the standings are brought up to date before the view closes.
    void Ok();

  private:
    struct SwapChoice {
        int ranking = 0;
        int ni = 0;
    };

    void Refresh();
    ViewStatus FinishSwap(ViewStatus status);

    Context& ctx_;
    Tournament& t_;
    int round_ = 0;
    std::vector<PairingRow> rows_;
    std::size_t selected_ = 0;
    bool showRating_ = false;
    bool showRank_ = false;
    bool showCountry_ = false;
    bool swapOffered_ = false;
    bool swapMode_ = false;
    bool rankShownForSwap_ = false;
    bool byRightClicks_ = false;
    std::array<std::optional<SwapChoice>, 2> swap_{};
};

} // namespace kelo
