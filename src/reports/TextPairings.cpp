#include <algorithm>
#include <vector>

#include "model/Format.h"
#include "model/TextUtil.h"
#include "pairing/PairingView.h"
#include "reports/HtmlWriter.h"
#include "reports/ReportTexts.h"
#include "reports/TextListings.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

std::string NoGameText(const Context& ctx, const Tournament& t, const RONDE& e) {
    return Format("%s(%s)", ctx.Translate(NoGameKey(e)).c_str(),
                  ScoreText(e.Result, false, Is321(t.hdr.Type), t.hdr.Sw321Bye).c_str());
}

std::string Points(const Tournament& t, int ni, int round) {
    const JOUEUR* p = t.joueurs.FindNodeByNi(ni);
    return p ? FormatPoints(PointsBefore(t.hdr, *p, round)) : std::string();
}

const RONDE* EntryOfNi(const Tournament& t, int ni, int round) {
    const JOUEUR* p = t.joueurs.FindNodeByNi(ni);
    return p ? EntryOf(*p, round - 1) : nullptr;
}

void Title(const Context& ctx, const Tournament& t, Listing& listing, const char* key, int round) {
    listing.Text(Format(" %s %s %d (%s)", ctx.Translate(key).c_str(), ctx.Translate("_RONDE").c_str(), round,
                        RoundDate(t.hdr, round).c_str()));
}

std::vector<PairingRow> PairedRows(const Context& ctx, const Tournament& t, int round, const std::vector<int>& tables) {
    std::vector<PairingRow> rows = PairingRows(ctx, t, round);
    std::erase_if(rows, [&tables](const PairingRow& r) {
        return r.table == TABLE_NOT_PAIRED ||
               (!tables.empty() && std::find(tables.begin(), tables.end(), r.table) == tables.end());
    });
    return rows;
}

// At least the width of the printed form, wider for a longer name.
int NameWidth(const std::vector<PairingRow>& rows, std::size_t least) {
    std::size_t width = least;
    for (const PairingRow& row : rows)
        width = std::max({width, row.white.Nom.size(), row.IsGame() ? row.black.Nom.size() : std::size_t{0}});
    return static_cast<int>(width);
}

std::string TableCell(int table, std::size_t width) {
    return table > 0 && table < TABLE_BYE ? Format("%*d", static_cast<int>(width), table) : std::string(width, ' ');
}

void ByTable(const Context& ctx, const Tournament& t, int round, const std::vector<int>& tables, Listing& listing) {
    Title(ctx, t, listing, "_PAIRING", round);
    const std::vector<PairingRow> rows = PairedRows(ctx, t, round, tables);
    const int w = NameWidth(rows, 24);
    listing.Row({Format("%3s", ctx.Translate("_TBL").c_str()), Format(" %-*s", w, ctx.Translate("_NOM").c_str()),
                 Format("%4s", ctx.Translate("_ELO").c_str()), Format(" %-6s", ctx.Translate("_ABR_POINTS").c_str()),
                 Format("%-16s", ctx.Translate("_ABR_RESULTAT").c_str()),
                 Format("%-*s", w, ctx.Translate("_NOM").c_str()), Format("%4s", ctx.Translate("_ELO").c_str()),
                 Format(" %-6s", ctx.Translate("_ABR_POINTS").c_str())});
    for (const PairingRow& row : rows) {
        std::vector<std::string> cells = {TableCell(row.table, 3), Format(" %-*s", w, row.white.Nom.c_str()),
                                          Format("%4d", row.white.Rating),
                                          Format(" %-6s", Points(t, row.white.Ni, round).c_str())};
        if (row.IsGame()) {
            cells.push_back(Format("%-16s", TrimCopy(row.result).c_str()));
            cells.push_back(Format("%-*s", w, row.black.Nom.c_str()));
            cells.push_back(Format("%4d", row.black.Rating));
            cells.push_back(Format(" %-6s", Points(t, row.black.Ni, round).c_str()));
        } else if (const RONDE* e = EntryOfNi(t, row.white.Ni, round)) {
            cells.push_back(NoGameText(ctx, t, *e));
        }
        listing.Row(std::move(cells));
    }
}

void Results(const Context& ctx, const Tournament& t, int round, const std::vector<int>& tables, Listing& listing) {
    Title(ctx, t, listing, "_RESULTATS", round);
    const std::vector<PairingRow> rows = PairedRows(ctx, t, round, tables);
    const int w = NameWidth(rows, 32);
    listing.Row({Format("%3s  ", ctx.Translate("_TBL").c_str()), Format("%-*s", w, ctx.Translate("_NOM").c_str()),
                 Format("%4s ", ctx.Translate("_ELO").c_str()),
                 Format("%-7s  ", ctx.Translate("_ABR_RESULTAT").c_str()),
                 Format("%-*s", w, ctx.Translate("_NOM").c_str()), Format("%4s", ctx.Translate("_ELO").c_str())});
    for (const PairingRow& row : rows) {
        std::vector<std::string> cells = {TableCell(row.table, 3) + "  ", Format("%-*s", w, row.white.Nom.c_str()),
                                          Format("%4d ", row.white.Rating)};
        if (row.IsGame()) {
            cells.push_back(row.result + "  ");
            cells.push_back(Format("%-*s", w, row.black.Nom.c_str()));
            cells.push_back(Format("%4d", row.black.Rating));
        } else if (const RONDE* e = EntryOfNi(t, row.white.Ni, round)) {
            cells.push_back(NoGameText(ctx, t, *e));
        }
        listing.Row(std::move(cells));
    }
}

void Alphabetical(const Context& ctx, const Tournament& t, int round, Listing& listing) {
    Title(ctx, t, listing, "_APPARIEMENTS_ALPHA", round);
    std::vector<const JOUEUR*> players;
    std::size_t width = ctx.Translate("_JOUEUR").size();
    for (const JOUEUR& p : t.joueurs)
        if (const RONDE* e = EntryOf(p, round - 1); e && e->Table != TABLE_NOT_PAIRED) {
            players.push_back(&p);
            width = std::max(width, p.Nom.size());
        }
    // The main list's sort by name: byte order of the names.
    std::stable_sort(players.begin(), players.end(), [](const JOUEUR* a, const JOUEUR* b) { return a->Nom < b->Nom; });
    const int w = static_cast<int>(width);
    listing.Row({"   ", Format("%-*s", w, ctx.Translate("_JOUEUR").c_str()),
                 Format("%4s", ctx.Translate("_ELO").c_str()), Format("%6s", ctx.Translate("_ABR_POINTS").c_str()),
                 Format("%6s", ctx.Translate("_TBL").c_str()), "       ",
                 Format("%-*s", w, ctx.Translate("_CONTRE").c_str()), Format("%4s", ctx.Translate("_ELO").c_str()),
                 Format("%6s", ctx.Translate("_ABR_POINTS").c_str())});
    for (const JOUEUR* p : players) {
        const RONDE& e = p->Rondes[static_cast<std::size_t>(round - 1)];
        std::vector<std::string> cells = {Format("%3d", p->Ni), Format("%-*s", w, p->Nom.c_str()),
                                          Format("%4d", UsedRating(t.hdr, *p)),
                                          Format("%6s", FormatPoints(PointsBefore(t.hdr, *p, round)).c_str())};
        const JOUEUR* o =
            e.Advers > 0 && e.Table > 0 && e.Table < TABLE_BYE ? t.joueurs.FindNodeByNi(e.Advers) : nullptr;
        if (o) {
            cells.push_back(Format("%6d", e.Table));
            cells.push_back(Format("%-7s", ctx.Translate(e.Color == 1 ? "_BLANC" : "_NOIR").c_str()));
            cells.push_back(Format("%-*s", w, o->Nom.c_str()));
            cells.push_back(Format("%4d", UsedRating(t.hdr, *o)));
            cells.push_back(Format("%6s", FormatPoints(PointsBefore(t.hdr, *o, round)).c_str()));
        } else {
            cells.push_back("      ");
            cells.push_back(NoGameText(ctx, t, e));
        }
        listing.Row(std::move(cells));
    }
}

} // namespace

Listing PairingsListing(const Context& ctx, const Tournament& t, ListingKind kind, int round,
                        const std::vector<int>& tables) {
    Listing listing;
    CommonHeader(ctx, t.hdr, listing);
    if (kind == ListingKind::Results)
        Results(ctx, t, round, tables, listing);
    else if (kind == ListingKind::PairingsTable)
        ByTable(ctx, t, round, tables, listing);
    else
        Alphabetical(ctx, t, round, listing);
    return listing;
}

} // namespace kelo
