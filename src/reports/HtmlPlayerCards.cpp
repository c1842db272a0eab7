#include <vector>

#include "model/CategoryName.h"
#include "model/Format.h"
#include "reports/HtmlEscape.h"
#include "reports/HtmlFrame.h"
#include "reports/HtmlPlayerPages.h"
#include "scoring/PlayerCard.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

void Identity(HtmlWriter& w, const char* key, const std::string& cell) {
    w.Addf("  <tr><td class='fiche_td1'>%s</td><td class='fiche_td2'>%s</td></tr>\n", w.Text(key).c_str(),
           cell.c_str());
}

void IdentityTable(HtmlWriter& w, const JOUEUR& p) {
    const Context& ctx = w.ctx();
    w.Add("<table class='ficheTable'>\n");
    Identity(w, "_CLASSEMENT", std::to_string(p.Classement));
    Identity(w, "_SEXE", SexText(p.Sexe));
    Identity(w, "_MATRICULE", std::to_string(p.Matricule));
    Identity(w, "_ELO", std::to_string(p.Elo));
    if (p.MatFIDE != 0) {
        Identity(w, "_MATRICULE_FIDE", std::to_string(p.MatFIDE));
        Identity(w, "_ELO_FIDE", std::to_string(p.EloFide));
    }
    w.Addf("  <tr><td class='fiche_td1'>%s</td><td class='fiche_td2'>", w.Text("_PAYS").c_str());
    WriteFlag(w, p.Pays);
    w.Addf("&nbsp;&nbsp;(%s)</td></tr>\n", HtmlEscape(p.Pays).c_str());
    Identity(w, "_CLUB",
             Format("(%d) ", p.ClubNr) + HtmlEscape(p.Club.empty() ? ctx.clubs.ClubNameOfNumber(p.ClubNr) : p.Club));
    if (p.CatIndex != 0) Identity(w, "_CATEGORIE", HtmlEscape(CategoryName(w.hdr(), p.CatIndex)));
    w.Add("</table>\n<br>\n");
}

void GamesHeader(HtmlWriter& w) {
    w.Add("<table class='ficheTable'>\n  <tr>\n");
    const char* rating = w.hdr().EloUsed == 1 ? "_ELO_FIDE" : "_ELO";
    for (const char* key : {"_ABR_RND", "_TBL", "_NOM", "_PAYS", rating, "_ABR_POINTS", "_ABR_FLT", "_ABR_RESULTAT",
                            "_FICHE_WE_NAT", "_FICHE_GAIN_NAT"})
        w.Addf("    <td class='fiche_td1'>%s</td>\n", w.Text(key).c_str());
    w.Add("  </tr>\n");
}

// Hundredths as "%.2f" writes them; signed: as "%+6.2f".
std::string Hundredths(int value, bool sign = false) {
    const int magnitude = value < 0 ? -value : value;
    std::string text = std::to_string(magnitude / 100) + '.' + static_cast<char>('0' + magnitude % 100 / 10) +
                       static_cast<char>('0' + magnitude % 10);
    if (value < 0)
        text.insert(0, 1, '-');
    else if (sign)
        text.insert(0, 1, '+');
    if (sign && text.size() < 6) text.insert(0, 6 - text.size(), ' ');
    return text;
}

void GameLine(HtmlWriter& w, const JOUEUR& p, const LigneFiche& line) {
    const std::string_view cell = line.round % 2 == 1 ? "    <td class='fiche_td3'>" : "    <td class='fiche_td4'>";
    // A player registered after some rounds has no entry for them.
    const RONDE* entry = EntryOf(p, line.round - 1);
    const RONDE e = entry ? *entry : RONDE{};
    w.Add("  <tr>\n    <td class='fiche_td2'>", line.round, "</td>\n");
    if (line.opponent == 0) {
        w.Add(cell, "&nbsp;", "</td>\n");
        w.Add(line.round % 2 == 1 ? "    <td class='fiche_td3' colspan='5'><b>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
                                  : "    <td class='fiche_td4' colspan='5'><b>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;",
              HtmlEscape(line.opponentName), "</b></td>\n");
        w.Add(cell, HtmlEscape(line.result), "</td>\n");
        w.Add("    <td class='fiche_td2'>&nbsp;</td>\n    <td class='fiche_td2'>&nbsp;</td>\n  </tr>\n");
        return;
    }
    const JOUEUR* o = w.t().joueurs.FindNodeByNi(line.opponent);
    w.Add(cell, e.Table, "</td>\n");
    w.Add(cell);
    w.CardLink(line.opponent);
    w.Add(o ? TitleText(o->Titre) : "", " ", HtmlEscape(line.opponentName));
    w.Add("</a></td>\n");
    w.Add(cell, HtmlEscape(line.opponentCountry), "</td>\n");
    w.Add(cell, line.opponentRating, "</td>\n");
    w.Add(cell, FormatPoints(line.opponentScore), "</td>\n");
    w.Add(cell, FloatMarkHtml(e.Float), "</td>\n");
    w.Add(cell, HtmlEscape(line.result), "</td>\n");
    w.Add("    <td class='fiche_td2'>", Hundredths(line.expected), "</td>\n");
    w.Add("    <td class='fiche_td2'>", Hundredths(line.difference, true), "</td>\n  </tr>\n");
}

void Totals(HtmlWriter& w, const CardTotals& totals) {
    w.Addf("  <tr>\n    <td colspan='4' class='fiche_td1r'>%s</td>\n", w.Text("_ARO").c_str());
    w.Addf("    <td class='fiche_td1'>%04d</td>\n", totals.aro);
    w.Addf("    <td colspan='3' class='fiche_td1r'>%s</td>\n", w.Text("_TOTAL").c_str());
    w.Add("    <td class='fiche_td1'>", Hundredths(totals.expectedSum), "</td>\n");
    w.Add("    <td class='fiche_td1'>", Hundredths(totals.differenceSum, true), "</td>\n  </tr>\n");
}

void Card(HtmlWriter& w, const PlayerCard& cards, const JOUEUR& p, bool first) {
    w.Add(first ? "<div id='Fiches' align='left' style='break-before:page; break-inside:avoid;'>\n"
                : "<div align='left' style='break-inside:avoid;'>\n");
    w.Addf("<a id='jou_%03d'><div class='ficheTitre'>%s %s (%s: %d)</div></a><br>\n", p.Ni, TitleText(p.Titre),
           HtmlEscape(p.Nom).c_str(), w.Text("_RANK").c_str(), p.Ranking);
    IdentityTable(w, p);
    GamesHeader(w);
    const std::vector<LigneFiche> lines = cards.CardLines(p);
    for (const LigneFiche& line : lines)
        GameLine(w, p, line);
    Totals(w, cards.Totals(p, lines));
    w.Addf("</table>\n<a href='#Top'>%s</a>\n\n</div>\n<hr>\n\n", w.Text("_HAUT_DE_PAGE").c_str());
}

} // namespace

void WritePlayerCards(HtmlWriter& w) {
    const PlayerCard cards(w.t(), w.ctx().translator);
    w.Add("<!-- FICHES DES JOUEURS -->\n<hr>\n");
    bool first = true;
    for (const JOUEUR* p : PlayersByPlace(w.t())) {
        if (p->Rondes.empty()) continue;
        Card(w, cards, *p, first);
        first = false;
    }
}

} // namespace kelo
