#pragma once
// The initial order (Ranking): the seed order that breaks ties in the standings,
// seats a round robin and numbers the players for the engine. Four automatic
// methods and a manual form.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

// In the order of the method dialog's buttons.
enum class InitialOrderMethod : int { Normal = 0, Random = 1, Registration = 2, Manual = 3, Leave = 4 };

inline constexpr const char* kInitialOrderTitleKey = "_RANKING_METHODE";
inline constexpr std::array<const char*, 5> kInitialOrderMethodKeys = {
    "_RANKING_NORMAL", "_RANKING_RANDOM", "_RANKING_NI", "_RANKING_MANUEL", "_RANKING_RIEN"};
inline constexpr const char* kInitialOrderAcceptKey = "_RANKING_ACCEPT";
inline constexpr const char* kInitialOrderCancelKey = "_RANKING_CANCEL";
// The method of the checked button (0-4); nullopt, which stops the pairing, for none or Cancel.
[[nodiscard]] std::optional<InitialOrderMethod> InitialOrderFromButton(int checked);

// EloEqual: how the normal order separates players of equal rating and title.
enum EloEqualMode : int { EQUAL_ALPHA = 0, EQUAL_NI = 1, EQUAL_RANDOM = 2 };

// Ranking = position by used rating, title, then EloEqual (random keys from ctx.random).
void OrderNormal(Context& ctx, Tournament& t);
// Ranking = position by a random draw, then used rating, then Ni (both descending).
void OrderRandom(Context& ctx, Tournament& t);
// Ranking = Ni.
void OrderByNi(Tournament& t);

// The manual order: the window shows the rows and status lines and passes clicks on.
class ManualOrderForm {
  public:
    struct Row {
        int ni = 0;
        int titre = 0;
        std::string nom;
        int elo = 0;  // used rating
        int rank = 0; // the new rank; 0 while the cell is empty
        int catIndex = 0;
        std::string category; // its name
    };

    explicit ManualOrderForm(const Tournament& t);

    [[nodiscard]] const std::vector<Row>& Rows() const { return rows_; }
    // The seven cells of a row, as the list shows them.
    [[nodiscard]] std::array<std::string, 7> Cells(std::size_t row) const;
    // A click in the rank cell: the next free number of the row's category.
    void ClickRank(std::size_t row);
    // A rank typed into the cell.
    void SetRank(std::size_t row, int rank);
    // Empties every rank cell and restarts the numbering.
    void Reset();
    // One line per category (with separate categories), else one line.
    [[nodiscard]] std::vector<std::string> StatusLines(const Context& ctx) const;
    // Ok: refuses an empty cell or ranks that do not run 1, 2, 3 ... per category;
    // otherwise writes every player's Ranking. True when the form may close.
    bool Accept(Context& ctx, Tournament& t);
    // Whether the typed order was carried out (cleared again by Reset).
    [[nodiscard]] bool Done() const { return done_; }

    static constexpr const char* kTitleKey = "_RANKING_RM_TITLE";
    static constexpr std::array<const char*, 7> kColumnKeys = {"_RNK_NR",  "_RNK_TIT", "_RNK_NOM", "_RNK_ELO",
                                                               "_RNK_RNK", "_RNK_CAT", "_RNK_NI"};
    static constexpr const char* kResetKey = "_RANKING_RESET";

  private:
    struct Counter {
        std::string category;
        int next = 1;
    };
    // Ranks are counted per category only when categories are separate.
    [[nodiscard]] int CounterKey(const Row& row) const { return catSepares_ ? row.catIndex : 0; }
    [[nodiscard]] bool RanksComplete() const;
    [[nodiscard]] bool RanksInSequence() const;

    bool catSepares_ = false;
    std::vector<Row> rows_;
    std::map<int, Counter> counters_; // by CounterKey
    bool done_ = false;
};

// Runs the manual form (a window); true when it was accepted. Without one the
// manual method is abandoned.
using ManualOrderDialog = std::function<bool(Context&, Tournament&, ManualOrderForm&)>;

// Carries out the chosen method. False when the order was abandoned (the manual
// form cancelled), which stops the pairing that asked for it; Ranking is then unchanged.
bool ApplyInitialOrder(Context& ctx, Tournament& t, InitialOrderMethod method,
                       const ManualOrderDialog& manual = nullptr);

} // namespace kelo
