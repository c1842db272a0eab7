#pragma once
// The main player list without its window: the thirty columns, the text of every
// cell, the sort and its header clicks, and the selection filter. The Qt list only
// shows it; the HTML and text listings read its titles, rows and column table.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/Tournament.h"

namespace kelo {

class Context;
class Translator;

inline constexpr int kListColumns = 30;

// Columns are numbered 1..30, as the sort keys and the title keys count them.
enum ListColumn : int {
    COL_NUMERO = 1,
    COL_CL,
    COL_AFF,
    COL_PR,
    COL_PAY,
    COL_NOM,
    COL_NI,
    COL_RNK,
    COL_CAT,
    COL_DNAISS,
    COL_SEX,
    COL_PAYS,
    COL_MAT,
    COL_MATFIDE,
    COL_ELO,
    COL_FIDE,
    COL_USED,
    COL_TITRE,
    COL_CLNR,
    COL_CLUB,
    COL_PART,
    COL_PTS,
    COL_XPTS,
    COL_PTOT,
    COL_PERF,
    COL_T1,
};

enum class ColumnAlign : int { Left = 0, Right = 1, Centre = 2 };

struct ColumnDescriptor {
    const char* title; // the default title, before the language files rename it
    ColumnAlign align;
    int widthPixels;
    int widthChars;        // for fixed-width text listings
    const char* format;    // for fixed-width text listings
    const char* headClass; // HTML header cell
    const char* cellClass; // HTML body cell
};

// The descriptor of column 1..30.
[[nodiscard]] const ColumnDescriptor& ListColumnDescriptor(int column);
// Column k's title is element k - 1.
[[nodiscard]] std::array<std::string, kListColumns> ColumnTitles(const Translator& tr, const TournamentHeader& h);
// American tournaments have no extra points to show.
[[nodiscard]] bool IsColumnHidden(const TournamentHeader& h, int column);

struct ListRow {
    int Ni = 0;
    std::array<std::string, kListColumns> cells; // code page 1252

    [[nodiscard]] const std::string& Cell(int column) const { return cells[static_cast<std::size_t>(column - 1)]; }
};

// Column 4: present, absent or withdrawn, with the rounds of an announced absence.
[[nodiscard]] std::string PresenceText(const Translator& tr, const Tournament& t, const JOUEUR& p);
// The cells of one player; column 1 waits for the sort to number it.
[[nodiscard]] ListRow PlayerRow(const Translator& tr, const Tournament& t, const JOUEUR& p);

// How the HTML listings group the rows when they list the categories one by one:
// by the first criterion, the second, or both in either order.
enum class CategoryListing { Off, First, Second, FirstThenSecond, SecondThenFirst };

struct SortGroups {
    bool catSepares = false;
    CategoryListing listing = CategoryListing::Off;
};

// True when a is listed before b under the key (negative: reversed). Categories
// are grouped first whatever the key, always in ascending order.
[[nodiscard]] bool RowBefore(const ListRow& a, const ListRow& b, int key, const SortGroups& groups);

// Only these columns answer a header click.
[[nodiscard]] bool IsSortableColumn(int column);
// The key after a click on a column's header: the same column reverses the
// order, another sorts in normal order; nullopt when the column does not sort.
[[nodiscard]] std::optional<int> KeyAfterHeaderClick(int currentKey, int column);

class PlayerListView {
  public:
    // Titles and rows from the tournament (only the selected players while a
    // selection filter is active), sorted by the key.
    void RefillList(const Context& ctx, const Tournament& t, int key);
    // Sorts by the key and numbers column 1 from 1.
    void SortList(int key);
    // False when the column does not sort.
    bool ClickHeader(int column);
    // Set by the HTML listings while they list the categories one by one.
    void SetCategoryListing(CategoryListing listing) { groups_.listing = listing; }

    [[nodiscard]] int ColonneTri() const { return colonneTri_; }
    [[nodiscard]] const std::array<std::string, kListColumns>& Titles() const { return titles_; }
    [[nodiscard]] const std::string& Title(int column) const { return titles_[static_cast<std::size_t>(column - 1)]; }
    [[nodiscard]] const std::vector<ListRow>& Rows() const { return rows_; }
    [[nodiscard]] bool IsHidden(int column) const { return hidden_[static_cast<std::size_t>(column - 1)]; }

  private:
    std::array<std::string, kListColumns> titles_;
    std::vector<ListRow> rows_;
    SortGroups groups_;
    std::array<bool, kListColumns> hidden_{};
    int colonneTri_ = 0; // no sort yet
};

} // namespace kelo
