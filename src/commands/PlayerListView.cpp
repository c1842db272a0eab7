#include "commands/PlayerListView.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "base/Context.h"
#include "base/ModelTexts.h"
#include "model/CategoryName.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "pairing/RoundEntries.h"
#include "scoring/Points.h"
#include "scoring/Selection.h"

namespace kelo {
namespace {

constexpr ColumnAlign L = ColumnAlign::Left;
constexpr ColumnAlign R = ColumnAlign::Right;

// "N°" in code page 1252.
// clang-format off
constexpr std::array<ColumnDescriptor, kListColumns> kColumns = {{
    {"N\xB0", R, 40, 3, "%3s", "tdrib", "tdr"},
    {"Cl", R, 40, 2, "%2s", "tdrib", "tdr"},
    {"Aff", L, 40, 1, "%-s", "tdlib", "tdl"},
    {"Pr", R, 40, 3, "%3s", "tdlib", "tdl"},
    {"Pay", R, 40, 3, "%3s", "tdlib", "tdl"},
    {"Nom", L, 130, 32, "%-s", "tdlib", "tdlb"},
    {"N.I.", R, 40, 3, "%3s", "tdrib", "tdr"},
    {"Rnk", R, 40, 3, "%3s", "tdrib", "tdr"},
    {"Cat", L, 60, 4, "%-4s", "tdlib", "tdl"},
    {"Dnaiss", L, 80, 10, "%-10s", "tdlib", "tdl"},
    {"Sex", L, 40, 3, "%-s", "tdlib", "tdl"},
    {"Pays", L, 40, 3, "%-s", "tdcib", "tdc"},
    {"Mat", R, 50, 6, "%6s", "tdrib", "tdr"},
    {"MatFide", R, 80, 12, "%12s", "tdrib", "tdr"},
    {"Elo", R, 40, 4, "%4.4s", "tdrib", "tdr"},
    {"Fide", R, 40, 4, "%4.4s", "tdrib", "tdr"},
    {"Used", R, 40, 4, "%4.4s", "tdrib", "tdr"},
    {"Titre", L, 40, 7, "%-s", "tdlib", "tdl"},
    {"ClNr", R, 60, 7, "%s", "tdrib", "tdr"},
    {"Club", L, 130, 15, "%-15s", "tdlib", "tdl"},
    {"Part.", R, 40, 5, "%5s", "tdrib", "tdr"},
    {"Pts", R, 40, 5, "%5s", "tdrib", "tdrb"},
    {"Xpts", R, 40, 5, "%5s", "tdrib", "tdrb"},
    {"P.Tot", R, 40, 5, "%5.5s", "tdrib", "tdrb"},
    {"Perf", R, 40, 5, "%5s", "tdrib", "tdr"},
    {"T1", R, 40, 5, "%5s", "tdrib", "tdr"},
    {"T2", R, 40, 5, "%5s", "tdrib", "tdr"},
    {"T3", R, 40, 5, "%5s", "tdrib", "tdr"},
    {"T4", R, 40, 5, "%5s", "tdrib", "tdr"},
    {"T5", R, 40, 5, "%5s", "tdrib", "tdr"},
}};
// clang-format on

// ---- cells -----------------------------------------------------------------

std::string AffiliationCell(int affilie) { return affilie == 0 ? "N" : affilie == 2 ? "G" : " "; }

// The first letter of the fee's name in the user's language.
std::string FeeCell(const Translator& tr, int paye) {
    const char* key = paye == PAYE_NON       ? "_SEL_NON"
                      : paye == PAYE_OUI     ? "_SEL_PAY"
                      : paye == PAYE_GRATUIT ? "_SEL_GRA"
                                             : nullptr;
    const std::string name = key ? tr.Translate(key) : std::string();
    return std::string(1, name.empty() ? ' ' : name.front());
}

std::string CategoryCell(const TournamentHeader& h, int catIndex) {
    if (catIndex == 0) return {};
    return Format("(%2d) %s", catIndex, CategoryName(h, catIndex).c_str());
}

std::string BirthDateCell(const std::string& yyyymmdd) {
    return yyyymmdd.empty() ? std::string() : CompactToIso(yyyymmdd);
}

std::string SexCell(int sexe) { return sexe == 1 ? "M" : sexe == 2 ? "F" : "?"; }

struct PointCells {
    std::string points;
    std::string extra;
    std::string total;
};

// 3-2-1 tournaments count the presence points in; American ones total in their own points.
PointCells PointsOf(const TournamentHeader& h, const JOUEUR& p) {
    if (IsAmerican(h.Type)) return {FormatPoints(p.Points), {}, std::to_string(p.AmericainPts)};
    if (Is321(h.Type)) {
        const std::string points = FormatPoints(p.Points + p.SpecialPts);
        return {points, FormatPoints(p.ExtraPts), points};
    }
    return {FormatPoints(p.Points), FormatPoints(p.ExtraPts), FormatPoints(p.Points + p.ExtraPts)};
}

std::string TieBreakCell(const TournamentHeader& h, const JOUEUR& p, std::size_t slot) {
    return FormatTieBreak(p.TieBreak[slot], h.Departages[slot]);
}

// ---- sort ------------------------------------------------------------------

int Sign(int value) { return (value > 0) - (value < 0); }
int CompareInts(int a, int b) { return (a > b) - (a < b); }
// The first difference decides; the second only breaks a tie.
int Then(int first, int second) { return first != 0 ? first : second; }

int Number(const ListRow& r, int column) { return LeadingInt(r.Cell(column)); }
int CompareNumbers(const ListRow& a, const ListRow& b, int column) {
    return CompareInts(Number(a, column), Number(b, column));
}
// Byte order: std::string compares its characters as unsigned.
int CompareCells(const ListRow& a, const ListRow& b, int column) {
    return Sign(a.Cell(column).compare(b.Cell(column)));
}

// The number in "(%2d) name"; 0 for a row without category, which so comes first.
int CategoryNumber(const ListRow& r) {
    const std::string& cell = r.Cell(COL_CAT);
    const auto open = cell.find('(');
    return open == std::string::npos ? 0 : LeadingInt(std::string_view(cell).substr(open + 1));
}

std::pair<int, int> GroupOf(const ListRow& r, const SortGroups& groups) {
    const int number = CategoryNumber(r);
    if (groups.catSepares) return {number, 0};
    switch (groups.listing) {
    case CategoryListing::First:
        return {number / 100, 0};
    case CategoryListing::Second:
        return {number % 100, 0};
    case CategoryListing::FirstThenSecond:
        return {number / 100, number % 100};
    case CategoryListing::SecondThenFirst:
        return {number % 100, number / 100};
    case CategoryListing::Off:
        break;
    }
    return {0, 0};
}

// Negative: a first. Keys outside the table leave the rows as they are.
int CompareInGroup(const ListRow& a, const ListRow& b, int column) {
    switch (column) {
    case COL_CL:
        return CompareNumbers(a, b, COL_CL);
    case COL_AFF:
    case COL_PR:
    case COL_PAY:
    case COL_PAYS:
        return Then(CompareCells(a, b, column), -CompareCells(a, b, COL_NOM));
    case COL_NOM:
        return CompareCells(a, b, COL_NOM);
    case COL_NI:
    case COL_RNK:
    case COL_MAT:
    case COL_MATFIDE:
        return CompareNumbers(a, b, column);
    case COL_CAT:
        return Then(CompareInts(CategoryNumber(a), CategoryNumber(b)), CompareNumbers(a, b, COL_CL));
    case COL_DNAISS:
    case COL_SEX:
    case COL_TITRE:
    case COL_CLUB:
        return Then(CompareCells(a, b, column), CompareCells(a, b, COL_NOM));
    case COL_ELO:
    case COL_FIDE:
    case COL_USED:
        return Then(-CompareNumbers(a, b, column), CompareNumbers(a, b, COL_RNK));
    case COL_CLNR:
        return Then(CompareNumbers(a, b, COL_CLNR), CompareCells(a, b, COL_NOM));
    case COL_PART:
        return Then(CompareNumbers(a, b, COL_PART), CompareNumbers(a, b, COL_CL));
    case COL_PERF:
        return Then(CompareNumbers(a, b, COL_PERF), -CompareNumbers(a, b, COL_PART));
    default:
        return 0;
    }
}

} // namespace

const ColumnDescriptor& ListColumnDescriptor(int column) { return kColumns.at(static_cast<std::size_t>(column - 1)); }

std::array<std::string, kListColumns> ColumnTitles(const Translator& tr, const TournamentHeader& h) {
    std::array<std::string, kListColumns> titles;
    for (int column = 1; column <= kListColumns; ++column)
        titles[static_cast<std::size_t>(column - 1)] = tr.Translate(Format("_CLA_COL%02d", column));
    if (IsAmerican(h.Type)) titles[COL_PTOT - 1] = tr.Translate("_CLA_CO24A");
    for (std::size_t slot = 0; slot < kTieBreakSlots; ++slot)
        titles[COL_T1 - 1 + slot] = TieBreakShort(tr, h.Departages[slot]);
    return titles;
}

bool IsColumnHidden(const TournamentHeader& h, int column) { return column == COL_XPTS && IsAmerican(h.Type); }

std::string PresenceText(const Translator& tr, const Tournament& t, const JOUEUR& p) {
    if (Trim(p.AbsentRondes).empty()) {
        if (p.Absent == ABSENT_FORFEIT) return tr.Translate("_JOUEUR_FORFAIT");
        if (p.Absent == ABSENT_ABSENT) return tr.Translate("_JOUEUR_ABSENT");
        return tr.Translate("_JOUEUR_PRESENT");
    }
    // Plainly absent when the rounds listed take him out of the current round;
    // otherwise the list only announces later (or past) absences.
    const bool absentNow = PlayerRoundStatus(p, t.RondesJouees) == ABSENT_ABSENT;
    const std::string absent = tr.Translate(absentNow ? "_JOUEUR_ABSENT" : "_JOUEUR_ABSENT_RONDE");
    return Format("%s (%s)", absent.c_str(), p.AbsentRondes.c_str());
}

ListRow PlayerRow(const Translator& tr, const Tournament& t, const JOUEUR& p) {
    const TournamentHeader& h = t.hdr;
    PointCells points = PointsOf(h, p);
    return ListRow{p.Ni,
                   {" - ",
                    Format("%3d", p.Classement),
                    AffiliationCell(p.Affilie),
                    PresenceText(tr, t, p),
                    FeeCell(tr, p.Paye),
                    p.Nom,
                    Format("%3d", p.Ni),
                    Format("%3d", p.Ranking),
                    CategoryCell(h, p.CatIndex),
                    BirthDateCell(p.DateNaissance),
                    SexCell(p.Sexe),
                    p.Pays,
                    std::to_string(p.Matricule),
                    std::to_string(p.MatFIDE),
                    std::to_string(p.Elo),
                    std::to_string(p.EloFide),
                    std::to_string(UsedRating(h, p)),
                    TitleText(p.Titre),
                    std::to_string(p.ClubNr),
                    p.Club,
                    std::to_string(p.NbParties),
                    std::move(points.points),
                    std::move(points.extra),
                    std::move(points.total),
                    std::to_string(p.Performance),
                    TieBreakCell(h, p, 0),
                    TieBreakCell(h, p, 1),
                    TieBreakCell(h, p, 2),
                    TieBreakCell(h, p, 3),
                    TieBreakCell(h, p, 4)}};
}

bool RowBefore(const ListRow& a, const ListRow& b, int key, const SortGroups& groups) {
    // Without grouping all rows share one group: no category cell to read.
    if (groups.catSepares || groups.listing != CategoryListing::Off) {
        const auto groupA = GroupOf(a, groups);
        const auto groupB = GroupOf(b, groups);
        if (groupA != groupB) return groupA < groupB;
    }
    const int order = CompareInGroup(a, b, std::abs(key));
    return key < 0 ? order > 0 : order < 0;
}

bool IsSortableColumn(int column) { return (column >= COL_CL && column <= COL_PART) || column == COL_PERF; }

std::optional<int> KeyAfterHeaderClick(int currentKey, int column) {
    if (!IsSortableColumn(column)) return std::nullopt;
    return std::abs(currentKey) == column ? -currentKey : column;
}

void PlayerListView::RefillList(const Context& ctx, const Tournament& t, int key) {
    titles_ = ColumnTitles(ctx.translator, t.hdr);
    for (int column = 1; column <= kListColumns; ++column)
        hidden_[static_cast<std::size_t>(column - 1)] = IsColumnHidden(t.hdr, column);
    groups_.catSepares = t.hdr.CatSepares != 0;
    rows_.clear();
    rows_.reserve(t.joueurs.size());
    const auto selected = SelectionPredicate(ctx, t);
    for (const JOUEUR& p : t.joueurs)
        if (!selected || selected(p)) rows_.push_back(PlayerRow(ctx.translator, t, p));
    SortList(key);
}

void PlayerListView::SortList(int key) {
    colonneTri_ = key;
    // Key 0 is the list before any sort: registration order. A row holds thirty
    // texts: their order is sorted, and each row then moves once.
    if (key != 0) {
        std::vector<std::size_t> order(rows_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [this, key](std::size_t a, std::size_t b) {
            return RowBefore(rows_[a], rows_[b], key, groups_);
        });
        std::vector<ListRow> sorted;
        sorted.reserve(rows_.size());
        for (const std::size_t i : order) sorted.push_back(std::move(rows_[i]));
        rows_ = std::move(sorted);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i].cells[COL_NUMERO - 1] = Format("%3zu", i + 1);
}

bool PlayerListView::ClickHeader(int column) {
    const std::optional<int> key = KeyAfterHeaderClick(colonneTri_, column);
    if (key) SortList(*key);
    return key.has_value();
}

} // namespace kelo
