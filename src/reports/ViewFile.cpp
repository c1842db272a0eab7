#include "reports/ViewFile.h"

#include "base/ModelTexts.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "reports/ReportTexts.h"
#include "reports/TextListings.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

void Field(const Context& ctx, Listing& listing, const char* key, std::string value) {
    listing.Row({ctx.Translate(key) + ":", std::move(value)});
}

void FideBlock(const Context& ctx, const TournamentHeader& h, Listing& listing) {
    for (const FideRegistration& r : h.Fide)
        if (r.Id != 0)
            listing.Text(Format("%s %s %d %s %d : %s %d", ctx.Translate("_RONDE").c_str(),
                                ctx.Translate("_RONDE_DE").c_str(), r.De, ctx.Translate("_RONDE_A").c_str(), r.AA,
                                ctx.Translate("_FIDE_ID").c_str(), r.Id));
    Field(ctx, listing, "_FIDE_ARBITRE_1", h.FideArbitre1);
    Field(ctx, listing, "_FIDE_ARBITRE_2", h.FideArbitre2);
}

void TournamentBlock(const Context& ctx, const TournamentHeader& h, Listing& listing) {
    Field(ctx, listing, "_TOURNOI", h.Tournoi);
    Field(ctx, listing, "_ORGANISATEUR", h.Organisateur);
    Field(ctx, listing, "_LIEU", h.Lieu);
    Field(ctx, listing, "_TOURNOI_TYPE",
          TypeText(ctx.translator, h.Type) + ", " + ctx.Translate(RateKey(h.StdTournoi)));
    Field(ctx, listing, "_NB_RONDES", std::to_string(h.NbRondes));
    std::string arbiters = h.Arbitre1;
    if (!h.Arbitre2.empty()) arbiters += " - " + ctx.Translate("_ARBITRE_ADJOINT") + ": " + h.Arbitre2;
    Field(ctx, listing, "_ARBITRE", arbiters);
    Field(ctx, listing, "_CADENCE", CadenceText(ctx.translator, h));
    Field(ctx, listing, "_DATES",
          Format("%s %s %s %s", ctx.Translate("_DATE_DU").c_str(), h.DateDebut.c_str(),
                 ctx.Translate("_DATE_AU").c_str(), h.DateFin.c_str()));
    Field(ctx, listing, "_FEDERATION", FederationText(h.Federation, h.FideHomolog != 0));
    if (h.FideHomolog) FideBlock(ctx, h, listing);
}

std::string RoundDetail(const Context& ctx, const Tournament& t, const JOUEUR& p, int i) {
    const RONDE& e = p.Rondes[static_cast<std::size_t>(i)];
    const std::string result = TrimCopy(ResultText(e.Result, Is321(t.hdr.Type)));
    std::string detail = Format("%s %d: ", ctx.Translate("_RONDE").c_str(), i + 1);
    if (e.Table == TABLE_BYE || IsBye(e.Result)) return detail + ctx.Translate("_BYE") + " " + result;
    if (e.Table == TABLE_ABSENT) return detail + ctx.Translate("_ABSENT");
    if (e.Table == TABLE_FORFEIT) return detail + ctx.Translate("_FORFAIT");
    const JOUEUR* o = t.joueurs.FindNodeByNi(e.Advers);
    if (!o) return detail + "-";
    return detail + Format("%s %d, %s, %s (%s) %s", ctx.Translate("_TABLE").c_str(), e.Table,
                           ColorText(ctx.translator, e.Color).c_str(), o->Nom.c_str(), o->Pays.c_str(), result.c_str());
}

void RoundDetails(const Context& ctx, const Tournament& t, const ListTable& table, Listing& listing) {
    listing.Text("");
    listing.Text(ctx.Translate("_RESULTATS"));
    for (const ListTableRow& row : table.rows) {
        const JOUEUR* p = t.joueurs.FindNodeByNi(row.Ni);
        if (!p || p->Rondes.empty()) continue;
        std::vector<std::string> cells = {
            p->Nom, Format("%s: %s", ctx.Translate("_POINTS").c_str(), FormatPoints(StandingScore(t.hdr, *p)).c_str())};
        for (int i = 0; i < p->NbRound(); ++i)
            cells.push_back(RoundDetail(ctx, t, *p, i));
        listing.Row(std::move(cells));
    }
}

} // namespace

Listing ViewFileListing(const Context& ctx, const Tournament& t, const ListTable& table) {
    Listing listing;
    TournamentBlock(ctx, t.hdr, listing);
    listing.Text("");
    ColumnRows(ctx, t.hdr, table, listing, true);
    RoundDetails(ctx, t, table, listing);
    return listing;
}

} // namespace kelo
