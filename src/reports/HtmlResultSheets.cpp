#include <algorithm>
#include <vector>

#include "base/ModelTexts.h"
#include "model/Format.h"
#include "pairing/PairingView.h"
#include "reports/HtmlEscape.h"
#include "reports/HtmlPlayerPages.h"

namespace kelo {
namespace {

void Instructions(HtmlWriter& w) {
    w.Add("<table class='tableInstructions'>\n");
    w.Addf("<tr><th>%s</th></tr>\n", w.Text("_FEUILLES_DE_RESULTATS").c_str());
    for (int line = 1; line <= 7; ++line)
        w.Addf("<tr><th>%s</th></tr>\n", w.Text(Format("_AVANT_IMPRIMER_%d", line)).c_str());
    // A round robin says more about its sheets, in as many lines as the language file holds.
    if (IsRobin(w.hdr().Type))
        for (int line = 1; w.ctx().translator.texts().Has(Format("_FEUILLES_ROBIN_%02d", line)); ++line)
            w.Addf("<tr><th>%s</th></tr>\n", w.Text(Format("_FEUILLES_ROBIN_%02d", line)).c_str());
    w.Add("</table>\n");
}

std::string PlayerCell(HtmlWriter& w, const RowPlayer& player) {
    const JOUEUR* p = w.t().joueurs.FindNodeByNi(player.Ni);
    std::string cell = Format("<b>%s</b><br>(%d)", HtmlEscape(player.Nom).c_str(), player.Rating);
    if (p && p->Absent == ABSENT_ABSENT) cell += "<br><i>" + w.Text("_ABSENT_LE") + "</i>";
    return cell;
}

void Sheet(HtmlWriter& w, const PairingRow& row, int round) {
    const TournamentHeader& h = w.hdr();
    const std::string date = RoundDate(h, round);
    const std::string cadence = HtmlEscape(CadenceText(w.ctx().translator, h));
    w.Add("<table class='tableFeuille'>\n");
    w.Addf(" <tr><td width='37%%' class='tableFeuilles tdl'>%s</td>\n", HtmlEscape(h.Tournoi).c_str());
    if (!date.empty())
        w.Addf("     <td width='26%%' class='tableFeuilles tdc'>R%d&nbsp;&nbsp;(%s)<br>(%s)</td>\n", round,
               HtmlEscape(date).c_str(), cadence.c_str());
    else
        w.Addf("     <td width='26%%' class='tableFeuilles tdc'>R%d<br>(%s)</td>\n", round, cadence.c_str());
    w.Addf("     <td width='37%%' class='tableFeuilles tdr'>%s %d</td></tr>\n", w.Text("_TABLE").c_str(), row.table);
    w.Addf(" <tr><td align='left'>%s</td>\n", PlayerCell(w, row.white).c_str());
    w.Add("       <td width='26%' class='tdResultChoices'>1-0 &nbsp; \xBD-\xBD &nbsp; 0-1</td>\n");
    w.Addf("     <td align='right'>%s</td></tr>\n", PlayerCell(w, row.black).c_str());
    w.Addf("    <tr><td align='left' class='tdSignature'>%s</td><td>&nbsp;</td>\n", w.Text("_SIGNATURE").c_str());
    w.Addf("        <td align='right' class='tdSignature'>%s</td></tr>\n", w.Text("_SIGNATURE").c_str());
    w.Add("</table>\n");
}

} // namespace

std::vector<std::vector<std::size_t>> SheetPages(std::size_t sheets, unsigned perPage) {
    const std::size_t per = std::max(perPage, 1u);
    const std::size_t pages = (sheets + per - 1) / per;
    std::vector<std::vector<std::size_t>> layout(pages);
    for (std::size_t k = 0; k < pages; ++k)
        for (std::size_t sheet = k; sheet < sheets; sheet += pages)
            layout[k].push_back(sheet);
    return layout;
}

void WriteResultSheets(HtmlWriter& w, unsigned nbFiches) {
    const int round = w.LastRound();
    Instructions(w);
    if (round == 0) return;
    std::vector<PairingRow> games = PairingRows(w.ctx(), w.t(), round);
    std::erase_if(games, [](const PairingRow& row) { return !row.IsGame(); });
    for (const std::vector<std::size_t>& page : SheetPages(games.size(), nbFiches)) {
        w.Add("<div class='div_break'>\n");
        for (const std::size_t sheet : page)
            Sheet(w, games[sheet], round);
        w.Add("</div>\n");
    }
}

} // namespace kelo
