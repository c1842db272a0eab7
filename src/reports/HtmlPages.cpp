#include "reports/HtmlPages.h"

#include <algorithm>
#include <set>

#include "model/TextUtil.h"
#include "reports/HtmlCrosstables.h"
#include "reports/HtmlFrame.h"
#include "reports/HtmlPlayerPages.h"
#include "reports/HtmlRounds.h"
#include "reports/HtmlStandings.h"

namespace kelo {
namespace {

bool SeveralCategories(const Tournament& t) {
    std::set<int> categories;
    for (const JOUEUR& p : t.joueurs)
        categories.insert(p.CatIndex);
    return categories.size() > 1;
}

void Standings(HtmlWriter& w, ListOrder order, CategoryGrouping grouping) {
    const ListTable table = w.request().list(order, grouping);
    WriteStandingsTitle(w, table);
    WriteStandingsRows(w, table, grouping);
}

void StandingsSections(HtmlWriter& w) {
    const HtmlSections& s = w.request().sections;
    if (w.ModeEnvoi() || s.On(CHECK_CLAS)) Standings(w, ListOrder::Standings, CategoryGrouping::Off);
    const TournamentHeader& h = w.hdr();
    if (!IsRobin(h.Type) && !h.CatSepares && s.ParCategorie() && SeveralCategories(w.t()))
        Standings(w, ListOrder::Standings, s.Grouping());
}

void RobinSections(HtmlWriter& w, bool breakBefore) {
    if (w.ctx().FiltreActif) return;
    if (w.UploadAll() || (w.On(CHECK_RESU) && w.t().DerniereRonde != 0) || w.On(CHECK_PAIR)) {
        WriteRoundRobinCrosstable(w, breakBefore);
        if (!w.TournoiComplet()) WriteBergerTable(w, true);
    }
}

void CompletePage(HtmlWriter& w) {
    WritePageHead(w);
    WriteBodyStart(w);
    w.Add("<div align='center'>\n");
    WriteInfoTable(w);
    if (w.UploadAll() || w.On(CHECK_RESU) || w.On(CHECK_PAIR)) WriteLinkBar(w);
    StandingsSections(w);
    WriteRoundsSection(w);
    if (IsRobin(w.hdr().Type)) RobinSections(w, true);
    if (w.UploadAll() || (w.On(CHECK_FICH) && w.t().DerniereRonde != 0 && !w.ctx().FiltreActif)) WritePlayerCards(w);
    if (w.UploadAll() || w.On(CHECK_AMER)) WriteAmericanCrosstable(w, true);
    w.Add("</div>\n");
    WritePageFoot(w);
    WriteBodyEnd(w);
}

void SinglePage(HtmlWriter& w, PageKind kind) {
    OpenSinglePage(w);
    switch (kind) {
    case PageKind::Norm: {
        const ListTable table = w.request().list(ListOrder::Standings, CategoryGrouping::Off);
        WriteStandingsTitle(w, table);
        WriteStandingsRows(w, table, CategoryGrouping::Off);
        break;
    }
    case PageKind::American:
        WriteAmericanCrosstable(w, false);
        break;
    case PageKind::Table:
        WriteResultsTable(w);
        break;
    case PageKind::Rounds:
        WriteAllRounds(w);
        break;
    case PageKind::Robin:
        WriteRoundRobinCrosstable(w, false);
        break;
    case PageKind::PairingsTable:
        WritePairingsByTable(w);
        break;
    case PageKind::PairingsAlpha:
        WritePairingsAlpha(w);
        break;
    case PageKind::Sheets:
        WriteResultSheets(w, w.ctx().config.NbFiches);
        break;
    case PageKind::Berger:
        WriteBergerTable(w, false);
        break;
    case PageKind::Complete:
        break;
    }
    CloseSinglePage(w);
}

} // namespace

const std::vector<PageKindInfo>& PageKinds() {
    static const std::vector<PageKindInfo> kinds = {
        {PageKind::Complete, "html", "", false, false},
        {PageKind::Norm, "norm", "CLA", false, false},
        {PageKind::American, "american", "GRI", false, false},
        {PageKind::Table, "table", "TBL", true, false},
        {PageKind::Rounds, "rounds", "RRD", true, false},
        {PageKind::Robin, "robin", "RGR", false, true},
        {PageKind::PairingsTable, "pairings-table", "PTA", true, false},
        {PageKind::PairingsAlpha, "pairings-alpha", "PAL", true, false},
        {PageKind::Sheets, "sheets", "FRE", true, false},
        {PageKind::Berger, "berger", "BER", false, true},
    };
    return kinds;
}

const PageKindInfo& PageInfo(PageKind kind) {
    const auto& kinds = PageKinds();
    return *std::find_if(kinds.begin(), kinds.end(), [kind](const PageKindInfo& k) { return k.kind == kind; });
}

std::optional<PageKind> PageKindNamed(std::string_view name) {
    for (const PageKindInfo& k : PageKinds())
        if (name == k.name) return k.kind;
    return std::nullopt;
}

std::string PageFileName(const TournamentHeader& h, PageKind kind) {
    if (kind != PageKind::Complete) return CleanFileName(h.Tournoi) + "_" + PageInfo(kind).suffix + ".html";
    std::string name = CleanFileName(ExportFileName(h.Tournoi, ""));
    std::replace(name.begin(), name.end(), ' ', '_');
    return name + ".html";
}

std::string WritePage(Context& ctx, const Tournament& t, PageKind kind, const PageRequest& request) {
    HtmlWriter w(ctx, t, request);
    if (kind == PageKind::Complete)
        CompletePage(w);
    else
        SinglePage(w, kind);
    return std::move(w.out());
}

} // namespace kelo
