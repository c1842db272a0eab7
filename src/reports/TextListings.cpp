#include "reports/TextListings.h"

#include <algorithm>

#include "base/ModelTexts.h"
#include "model/CategoryName.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "reports/HtmlStandings.h"
#include "reports/HtmlWriter.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

std::size_t LongestCell(const ListTable& table, std::size_t column) {
    std::size_t width = Trim(table.columns[column].title).size();
    for (const ListTableRow& row : table.rows)
        if (column < row.cells.size()) width = std::max(width, Trim(row.cells[column]).size());
    return width;
}

std::string Aligned(std::string_view text, std::size_t width, bool right, bool cut) {
    text = Trim(text);
    if (cut && text.size() > width) text = text.substr(0, width);
    return right ? PadLeft(text, width) : PadRight(text, width);
}

std::string StandingsTitle(const Context& ctx, const Tournament& t, ListingKind kind, const ListTable& table) {
    switch (kind) {
    case ListingKind::Alpha:
        return " " + ctx.Translate("_PRINT_CL_ALPHA");
    case ListingKind::Rating:
        return " " + ctx.Translate("_PRINT_CL_ELO");
    case ListingKind::Screen: {
        const auto found = std::find_if(table.columns.begin(), table.columns.end(),
                                        [&](const ListColumnInfo& c) { return c.number == std::abs(table.sortKey); });
        const std::string column = found == table.columns.end() ? std::string() : found->title;
        return Format(" %s (%s %s)", ctx.Translate("_PRINT_CL_ECRAN").c_str(), ctx.Translate("_TRIE_SUR").c_str(),
                      column.c_str());
    }
    default:
        break;
    }
    const bool complete = t.RondesJouees > 0 && RoundComplete(t, t.RondesJouees);
    if (complete && t.RondesJouees >= t.hdr.NbRondes) return " " + ctx.Translate("_CLASSEMENT_FINAL");
    if (t.DerniereRonde > 0 && !IsRobin(t.hdr.Type))
        return Format(" %s %d", ctx.Translate("_CLASSEMENT_APRES").c_str(), t.DerniereRonde);
    return " " + ctx.Translate("_CLASSEMENT_GENERAL");
}

ListOrder OrderOf(ListingKind kind) {
    switch (kind) {
    case ListingKind::Alpha:
        return ListOrder::Alphabetical;
    case ListingKind::Rating:
        return ListOrder::Rating;
    case ListingKind::Screen:
        return ListOrder::Screen;
    default:
        return ListOrder::Standings;
    }
}

Listing Standings(const Context& ctx, const Tournament& t, ListingKind kind, const ListProvider& list) {
    Listing listing;
    CommonHeader(ctx, t.hdr, listing);
    const ListTable table = list(OrderOf(kind), CategoryGrouping::Off);
    listing.Text(StandingsTitle(ctx, t, kind, table));
    ColumnRows(ctx, t.hdr, table, listing, false);
    return listing;
}

// ---- the grid --------------------------------------------------------------

constexpr std::size_t kLandscapeAbove = 140;

std::string GridRound(const Context& ctx, const Tournament& t, const JOUEUR& p, int i) {
    const RONDE* e = EntryOf(p, i);
    if (!e) return {};
    const std::string result = ScoreText(e->Result, false, Is321(t.hdr.Type), t.hdr.Sw321Bye);
    std::string cell;
    if (e->Table == TABLE_FORFEIT)
        cell = Format("  %s - -  ", ctx.Translate("_JOUEUR_FORFAIT").c_str());
    else if (e->Table == TABLE_ABSENT)
        cell = Format("  %s - %s  ", ctx.Translate("_JOUEUR_ABSENT").c_str(), result.c_str());
    else if (e->Table == TABLE_BYE || IsBye(e->Result))
        cell = Format("  %s - %s  ", ctx.Translate("_JOUEUR_BYE").c_str(), result.c_str());
    else {
        const JOUEUR* o = t.joueurs.FindNodeByNi(e->Advers);
        const std::string colour = ColorText(ctx.translator, e->Color);
        cell = Format("%3d %1.1s %-3s", o ? o->Classement : 0, colour.c_str(), result.c_str());
    }
    return cell;
}

// Every cell of a column as wide as the widest (a bye's text may be longer than a game).
void PadColumns(Listing& listing, std::size_t firstRow) {
    std::vector<std::size_t> widths;
    for (std::size_t r = firstRow; r < listing.lines.size(); ++r)
        for (std::size_t c = 0; c < listing.lines[r].cells.size(); ++c) {
            if (widths.size() <= c) widths.push_back(0);
            widths[c] = std::max(widths[c], listing.lines[r].cells[c].size());
        }
    for (std::size_t r = firstRow; r < listing.lines.size(); ++r)
        for (std::size_t c = 0; c < listing.lines[r].cells.size(); ++c)
            listing.lines[r].cells[c] = PadRight(listing.lines[r].cells[c], widths[c]);
}

std::vector<int> UsedSlots(const TournamentHeader& h) {
    std::vector<int> slots;
    for (int slot = 0; slot < kTieBreakSlots; ++slot)
        if (NormaliseTieBreak(h.Departages[static_cast<std::size_t>(slot)]) != TB_AUCUN) slots.push_back(slot);
    return slots;
}

Listing Grid(const Context& ctx, const Tournament& t) {
    Listing listing;
    CommonHeader(ctx, t.hdr, listing);
    listing.Text(" " + ctx.Translate("_PRINT_CL_GRILLE"));
    const std::vector<const JOUEUR*> players = PlayersByPlace(t);
    std::size_t nameWidth = ctx.Translate("_TABL_COL02").size();
    for (const JOUEUR* p : players)
        nameWidth = std::max(nameWidth, p->Nom.size());
    const auto& tr = ctx.translator;
    std::vector<std::string> head = {
        Format("%3s", tr.Translate("_TABL_COL01").c_str()), PadRight(tr.Translate("_TABL_COL02"), nameWidth),
        Format("%3s", tr.Translate("_TABL_COL03").c_str()), Format("%4s", tr.Translate("_TABL_COL05").c_str()),
        Format("%5s", tr.Translate("_TABL_COL06").c_str())};
    for (int round = 1; round <= t.RondesJouees; ++round)
        head.push_back(Format("   %1s%02d   ", "R", round));
    const std::vector<int> slots = UsedSlots(t.hdr);
    for (const int slot : slots)
        head.push_back(Format("%6s", TieBreakShort(tr, t.hdr.Departages[static_cast<std::size_t>(slot)]).c_str()));
    const std::size_t firstRow = listing.lines.size();
    listing.Row(std::move(head));
    for (const JOUEUR* p : players) {
        std::vector<std::string> row = {Format("%3d", p->Classement), PadRight(p->Nom, nameWidth),
                                        Format("%3d", p->Ranking), Format("%4d", UsedRating(t.hdr, *p)),
                                        Format("%5s", FormatPoints(StandingScore(t.hdr, *p)).c_str())};
        for (int i = 0; i < t.RondesJouees; ++i)
            row.push_back(GridRound(ctx, t, *p, i));
        for (const int slot : slots)
            row.push_back(Format("%6s", FormatTieBreak(p->TieBreak[static_cast<std::size_t>(slot)],
                                                       t.hdr.Departages[static_cast<std::size_t>(slot)])
                                            .c_str()));
        listing.Row(std::move(row));
    }
    PadColumns(listing, firstRow);
    listing.landscape = listing.Width() > kLandscapeAbove;
    return listing;
}

} // namespace

const std::vector<ListingKindInfo>& ListingKinds() {
    static const std::vector<ListingKindInfo> kinds = {
        {ListingKind::General, "general", "_PRINT_CL_GENERAL", false},
        {ListingKind::Grid, "grid", "_PRINT_CL_GRILLE", false},
        {ListingKind::Alpha, "alpha", "_PRINT_CL_ALPHA", false},
        {ListingKind::Rating, "rating", "_PRINT_CL_ELO", false},
        {ListingKind::Screen, "screen", "_PRINT_CL_ECRAN", false},
        {ListingKind::Results, "results", "_PRINT_RESULTATS", true},
        {ListingKind::PairingsTable, "pairings-table", "_PRINT_PAIRING_TABLE", true},
        {ListingKind::PairingsAlpha, "pairings-alpha", "_PRINT_PAIRING_ALPHA", true},
    };
    return kinds;
}

std::optional<ListingKind> ListingKindNamed(std::string_view name) {
    for (const ListingKindInfo& k : ListingKinds())
        if (name == k.name) return k.kind;
    return std::nullopt;
}

const ListingKindInfo& ListingInfo(ListingKind kind) {
    const auto& kinds = ListingKinds();
    return *std::find_if(kinds.begin(), kinds.end(), [kind](const ListingKindInfo& k) { return k.kind == kind; });
}

std::string PadLeft(std::string_view text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}
std::string PadRight(std::string_view text, std::size_t width) {
    return std::string(text) + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

void CommonHeader(const Context& ctx, const TournamentHeader& h, Listing& listing) {
    listing.Header(Format(" %s: %s", ctx.Translate("_TOURNOI").c_str(), h.Tournoi.c_str()));
    listing.Header(Format(" %s: %s", ctx.Translate("_CADENCE").c_str(), CadenceText(ctx.translator, h).c_str()));
    listing.Header(Format(" %s: %s %s %s %s", ctx.Translate("_DATES").c_str(), ctx.Translate("_DATE_DU").c_str(),
                          h.DateDebut.c_str(), ctx.Translate("_DATE_AU").c_str(), h.DateFin.c_str()));
}

void ColumnRows(const Context& ctx, const TournamentHeader& h, const ListTable& table, Listing& listing, bool cut) {
    std::vector<std::size_t> widths;
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        widths.push_back(LongestCell(table, c));
    std::vector<std::string> head;
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        head.push_back(Aligned(table.columns[c].title, widths[c], table.columns[c].rightAligned, cut));
    listing.Row(std::move(head));
    int category = -1;
    for (const ListTableRow& row : table.rows) {
        if (h.CatSepares && row.catIndex != category) {
            listing.Text(Format("%s: %s", ctx.Translate("_CATEGORIE").c_str(), CategoryName(h, row.catIndex).c_str()));
            category = row.catIndex;
        }
        std::vector<std::string> cells;
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            cells.push_back(
                Aligned(c < row.cells.size() ? row.cells[c] : "", widths[c], table.columns[c].rightAligned, cut));
        listing.Row(std::move(cells));
    }
}

Listing MakeListing(const Context& ctx, const Tournament& t, ListingKind kind, const ListProvider& list, int round,
                    const std::vector<int>& tables) {
    switch (kind) {
    case ListingKind::Grid:
        return Grid(ctx, t);
    case ListingKind::Results:
    case ListingKind::PairingsTable:
    case ListingKind::PairingsAlpha:
        return PairingsListing(ctx, t, kind, round > 0 ? round : t.RondesJouees, tables);
    default:
        return Standings(ctx, t, kind, list);
    }
}

} // namespace kelo
