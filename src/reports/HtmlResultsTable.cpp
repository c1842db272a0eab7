#include <string>

#include "base/ModelTexts.h"
#include "model/CategoryName.h"
#include "model/Format.h"
#include "reports/HtmlCrosstables.h"
#include "reports/HtmlEscape.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

int OpponentPlace(const Tournament& t, int ni) {
    const JOUEUR* o = t.joueurs.FindNodeByNi(ni);
    return o ? o->Classement : 0;
}

std::string ShortResult(const TournamentHeader& h, int result) {
    return HtmlEscape(ScoreText(result, false, Is321(h.Type), h.Sw321Bye));
}

// A round of one player: opponent's place, colour and result, or why there was no game.
std::string GameText(const HtmlWriter& w, const RONDE& e) {
    return Format("%3d %s %s", OpponentPlace(w.t(), e.Advers),
                  HtmlEscape(ColorText(w.ctx().translator, e.Color)).c_str(), ShortResult(w.hdr(), e.Result).c_str());
}

// The short reasons of the grids; nullptr for an entry still waiting for its game.
const char* GridReasonKey(const RONDE& e) {
    if (e.Table == TABLE_ABSENT) return "_JOUEUR_ABSENT";
    if (e.Table == TABLE_FORFEIT) return "_JOUEUR_FORFAIT";
    return e.Table == TABLE_BYE || IsBye(e.Result) ? "_BYE" : nullptr;
}

bool IsGameEntry(const RONDE& e) { return e.Advers > 0 && e.Table > 0 && e.Table < TABLE_BYE; }

void TableRoundCell(HtmlWriter& w, const JOUEUR& p, int i) {
    const RONDE* e = EntryOf(p, i);
    if (e && IsGameEntry(*e))
        w.Addf("      <td class='tdc'>%s</td>\n", GameText(w, *e).c_str());
    else if (const char* key = e ? GridReasonKey(*e) : nullptr)
        w.Addf("      <td class='tdcB'> %s </td>\n", w.Text(key).c_str());
    else
        w.Addf("      <td class='tdlb'>--- - %s</td>\n", e ? ShortResult(w.hdr(), e->Result).c_str() : "-");
}

int TableColumns(const Tournament& t) { return 7 + t.RondesJouees; }

void TableHeader(HtmlWriter& w) {
    const Tournament& t = w.t();
    w.Add("<!-- RESULTATS -->\n<table class='tableTableau'>\n");
    w.Addf("  <tr><th colspan='%d' class='other'>%s</th></tr>\n", TableColumns(t), w.Text("_PAIRING_TABLEAU").c_str());
    w.Add("  <tr class='trTitre'>\n");
    w.Addf("      <th class='tdrb'>%s</th>\n", w.Text("_TABL_COL01").c_str());
    w.Addf("      <th class='tdlb'>%s</th>\n", w.Text("_TABL_COL02").c_str());
    for (const char* key : {"_TABL_COL03", "_TABL_COL05", "_TABL_COL06", "_TABL_COL07", "_TABL_COL08"})
        w.Addf("      <th class='tdcb'>%s</th>\n", w.Text(key).c_str());
    for (int round = 1; round <= t.RondesJouees; ++round)
        w.Addf("      <th class='tdcb'>%s%02d</th>\n", w.Text("_ABR_RND").c_str(), round);
    w.Add("  </tr>\n");
}

void TableRow(HtmlWriter& w, const JOUEUR& p, int number) {
    const TournamentHeader& h = w.hdr();
    w.Addf("    <tr class='%s'>\n", number % 2 == 1 ? "odd" : "even");
    w.Addf("      <td class='tdr'>%d</td>\n", p.Classement);
    w.Addf("      <td class='tdl'><a href='#jou_%03d'>%s</a></td>\n", p.Ni, HtmlEscape(p.Nom).c_str());
    w.Addf("      <td class='tdr'>%3d</td>\n", p.Ranking);
    w.Addf("      <td class='tdr'>%4d</td>\n", UsedRating(h, p));
    w.Addf("      <td class='tdrb'>%s</td>\n", FormatPoints(StandingScore(h, p)).c_str());
    w.Addf("      <td class='tdri'>%s</td>\n", HtmlEscape(FormatTieBreak(p.TieBreak[0], h.Departages[0])).c_str());
    w.Addf("      <td class='tdr'>%4d</td>\n", p.Performance);
    for (int i = 0; i < w.t().RondesJouees; ++i)
        TableRoundCell(w, p, i);
    w.Add("    </tr>\n");
}

void AmericanRoundCell(HtmlWriter& w, const JOUEUR& p, int i) {
    const RONDE* e = EntryOf(p, i);
    if (e && IsGameEntry(*e)) {
        w.Addf("<td class='tdc'>%s</td>\n", GameText(w, *e).c_str());
        return;
    }
    const char* key = e ? GridReasonKey(*e) : nullptr;
    if (key && std::string(key) == "_BYE") key = "_JOUEUR_BYE";
    if (!key)
        w.Add("<td class='tdcib'>-</td>\n");
    else if (e->Table == TABLE_FORFEIT)
        w.Addf("<td class='tdcib'>%s</td>\n", w.Text(key).c_str());
    else
        w.Addf("<td class='tdcib'>%s%s</td>\n", w.Text(key).c_str(), ShortResult(w.hdr(), e->Result).c_str());
}

void AmericanHeader(HtmlWriter& w) {
    w.Add("<tr class='trTitre'>\n");
    w.Addf("  <td>%s</td>\n", w.Text("_TABL_COL01").c_str());
    w.Addf("  <td class='tdlb'>%s</td>\n", w.Text("_TABL_COL02").c_str());
    for (const char* key : {"_TABL_COL03", "_TABL_COL05", "_TABL_COL06", "_TABL_COL07"})
        w.Addf("  <td class='tdrb'>%s</td>\n", w.Text(key).c_str());
    for (int round = 1; round <= w.t().RondesJouees; ++round)
        w.Addf("  <td class='tdcb'>R%d</td>\n", round);
    w.Add("</tr>\n");
}

void AmericanRow(HtmlWriter& w, const JOUEUR& p, int number) {
    const TournamentHeader& h = w.hdr();
    w.Addf("<tr class='%s'>\n  <td>%d</td>\n", number % 2 == 1 ? "odd" : "even", p.Classement);
    w.Addf("  <td class='tdlb'><a href='#jou_%03d'>%s</a></td>\n", p.Ni, HtmlEscape(p.Nom).c_str());
    w.Addf("  <td class='tdr'>%d</td>\n", p.Ranking);
    w.Addf("  <td class='tdr'>%d</td>\n", UsedRating(h, p));
    w.Addf("  <td class='tdrb'>%s</td>\n", FormatPoints(p.Points).c_str());
    w.Addf("  <td class='tdrb'>%d</td>\n", p.AmericainPts);
    for (int i = 0; i < w.t().RondesJouees; ++i)
        AmericanRoundCell(w, p, i);
    w.Add("</tr>\n");
}

} // namespace

void WriteResultsTable(HtmlWriter& w) {
    const Tournament& t = w.t();
    TableHeader(w);
    int category = -1;
    int number = 0;
    for (const JOUEUR* p : PlayersByPlace(t)) {
        if (t.hdr.CatSepares && p->CatIndex != category) {
            if (category != -1) w.Addf("\n<tr><td colspan='%d'><hr></td></tr>\n\n", TableColumns(t));
            w.Addf("    <tr><td colspan='%d' class='catego'>%s : %s</td></tr>\n", TableColumns(t),
                   w.Text("_CATEGORIE").c_str(), HtmlEscape(CategoryName(t.hdr, p->CatIndex)).c_str());
            category = p->CatIndex;
        }
        TableRow(w, *p, ++number);
    }
    w.Add("</table>\n");
}

void WriteAmericanCrosstable(HtmlWriter& w, bool breakBefore) {
    const Tournament& t = w.t();
    w.Add("<!-- GRILLE AMERICAINE -->\n<div align='center'>\n");
    w.Addf("<table class='tableAmericaine' id='Americaine'%s>\n", breakBefore ? " style='break-before:page;'" : "");
    w.Addf("<tr><th colspan='%d'>%s</th></tr>\n", 6 + t.RondesJouees, w.Text("_GRILLE_AMERICAINE").c_str());
    AmericanHeader(w);
    int number = 0;
    for (const JOUEUR* p : PlayersByPlace(t))
        AmericanRow(w, *p, ++number);
    w.Add("</table>\n\n</div>\n");
}

} // namespace kelo
