#include <algorithm>
#include <vector>

#include "model/Format.h"
#include "reports/HtmlEscape.h"
#include "reports/HtmlPlayerPages.h"
#include "reports/ReportTexts.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

constexpr int kAlphaColumns = 8;

void Header(HtmlWriter& w) {
    const char* rating = w.hdr().EloUsed == 1 ? "_ELO_FIDE" : "_ELO";
    w.Add("   <tr class='trTitreAlpha'>\n");
    w.Addf("     <td class='tdl'>%s</td>\n", w.Text("_JOUEUR").c_str());
    w.Addf("     <td class='tdr'>%s</td>\n", w.Text(rating).c_str());
    w.Addf("     <td class='tdc'>%s</td>\n", w.Text("_ABR_POINTS").c_str());
    w.Addf("     <td class='tdc'>%s</td>\n", w.Text("_TBL").c_str());
    w.Add("     <td class='tdc'>&nbsp;</td>\n");
    w.Addf("     <td class='tdl'>%s</td>\n", w.Text("_CONTRE").c_str());
    w.Addf("     <td class='tdr'>%s</td>\n", w.Text(rating).c_str());
    w.Addf("     <td class='tdc'>%s</td>\n", w.Text("_ABR_POINTS").c_str());
    w.Add("   </tr>\n");
}

void Line(HtmlWriter& w, const JOUEUR& p, const RONDE& e, int round, int number) {
    const TournamentHeader& h = w.hdr();
    const JOUEUR* o =
        e.Advers > 0 && e.Table > 0 && e.Table < TABLE_BYE ? w.t().joueurs.FindNodeByNi(e.Advers) : nullptr;
    w.Addf("   <tr class='%s'>\n", number % 2 == 1 ? "odd" : "even");
    w.Addf("  <td class='tdl'><a href='#jou_%03d'>%s</a></td>\n", p.Ni, HtmlEscape(p.Nom).c_str());
    w.Addf("  <td class='tdr'>%d</td>\n", UsedRating(h, p));
    w.Addf("  <td class='tdc'>%s</td>\n", FormatPoints(PointsBefore(h, p, round)).c_str());
    if (!o) {
        w.Add("  <td class='tdci'>&nbsp;</td>\n  <td class='tdc'>&nbsp;</td>\n");
        w.Addf("  <td class='tdl'><i>%s(%s)</i></td>\n", w.Text(NoGameKey(e)).c_str(),
               HtmlEscape(ScoreText(e.Result, false, Is321(h.Type), h.Sw321Bye)).c_str());
        w.Add("  <td class='tdr'>&nbsp;</td>\n  <td class='tdc'>&nbsp;</td>\n   </tr>\n");
        return;
    }
    w.Addf("  <td class='tdci'>%d</td>\n", e.Table);
    w.Addf("  <td class='tdc'>%s</td>\n", w.Text(e.Color == 1 ? "_BLANC" : "_NOIR").c_str());
    w.Addf("  <td class='tdl'><a href='#jou_%03d'>%s</a></td>\n", o->Ni, HtmlEscape(o->Nom).c_str());
    w.Addf("  <td class='tdr'>%d</td>\n", UsedRating(h, *o));
    w.Addf("  <td class='tdc'>%s</td>\n   </tr>\n", FormatPoints(PointsBefore(h, *o, round)).c_str());
}

} // namespace

void WritePairingsAlpha(HtmlWriter& w) {
    const int round = w.LastRound();
    if (round == 0) return;
    std::vector<const JOUEUR*> players;
    for (const JOUEUR& p : w.t().joueurs)
        if (const RONDE* e = EntryOf(p, round - 1); e && e->Table != TABLE_NOT_PAIRED) players.push_back(&p);
    // The main list's sort by name: byte order of the names.
    std::stable_sort(players.begin(), players.end(), [](const JOUEUR* a, const JOUEUR* b) { return a->Nom < b->Nom; });
    w.Add("<table class='tableResultats'>\n");
    w.Addf("  <tr><td colspan='%d' class='other'>%s</td></tr>\n", kAlphaColumns, w.Text("_APPARIEMENTS_ALPHA").c_str());
    w.Addf("  <tr id='Round%d'><td colspan='%d' class='catego'>%s %d (%s)</td></tr>\n", round, kAlphaColumns,
           w.Text("_RONDE").c_str(), round, HtmlEscape(RoundDate(w.hdr(), round)).c_str());
    Header(w);
    int number = 0;
    for (const JOUEUR* p : players)
        Line(w, *p, p->Rondes[static_cast<std::size_t>(round - 1)], round, ++number);
    w.Add("</table>\n\n");
}

} // namespace kelo
