#include "reports/HtmlStandings.h"

#include <algorithm>

#include "base/ModelTexts.h"
#include "model/CategoryName.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "reports/HtmlEscape.h"
#include "reports/HtmlFrame.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

int Columns(const ListTable& table) { return static_cast<int>(table.columns.size()); }

std::string SortedOn(const HtmlWriter& w, const ListTable& table) {
    const int key = std::abs(table.sortKey);
    const auto found = std::find_if(table.columns.begin(), table.columns.end(),
                                    [key](const ListColumnInfo& c) { return c.number == key; });
    if (key == 0) return {};
    const std::string title =
        found != table.columns.end() ? found->title : w.ctx().Translate(Format("_CLA_COL%02d", key));
    return Format(" (%s %s)", w.Text("_TRIE_SUR").c_str(), HtmlEscape(title).c_str());
}

void HeaderRow(HtmlWriter& w, const ListTable& table) {
    w.Add("    <tr>\n");
    for (const ListColumnInfo& c : table.columns)
        w.Addf("        <td class='%s'>%s</td>\n", c.headClass.c_str(), HtmlEscape(c.title).c_str());
    w.Add("    </tr>\n");
}

void Cell(HtmlWriter& w, const ListColumnInfo& c, const std::string& text) {
    w.Addf("        <td class='%s'>%s</td>\n", c.cellClass.c_str(), text.c_str());
}

// A round without opponent: the reason and three empty cells.
void SummaryNoGame(HtmlWriter& w, const RONDE& e) {
    const TournamentHeader& h = w.hdr();
    std::string reason;
    if (e.Table == TABLE_FORFEIT)
        reason = w.Text("_JOUEUR_FORFAIT");
    else if (e.Table == TABLE_ABSENT)
        reason = w.Text("_JOUEUR_ABSENT") + " " + HtmlEscape(ScoreText(e.Result, false, Is321(h.Type), h.Sw321Bye));
    else
        reason = w.Text("_JOUEUR_BYE") + " " + HtmlEscape(ScoreText(e.Result, false, Is321(h.Type), h.Sw321Bye));
    w.Add("          \t\t\t\t\t<td class='tdl'>", reason, "</td>\n");
    for (int i = 0; i < 3; ++i)
        w.Add("          \t\t\t\t\t<td>&nbsp;</td>\n");
}

void SummaryGame(HtmlWriter& w, const RONDE& e, const JOUEUR& o) {
    const TournamentHeader& h = w.hdr();
    w.Add("          \t\t\t\t\t<td class=tdc>", HtmlEscape(ScoreText(e.Result, false, Is321(h.Type), h.Sw321Bye)),
          "</td>\n");
    w.Add("          \t\t\t\t\t<td class=tdc>", o.Classement, "</td>\n");
    w.Add("          \t\t\t\t\t<td class='tdl'>", HtmlEscape(o.Nom), "</td>\n");
    w.Add("          \t\t\t\t\t<td class='tdr'>", UsedRating(h, o), "</td>\n");
    w.Add("          \t\t\t\t\t<td class='tdrb'>", FormatPoints(StandingScore(h, o)), "</td>\n");
}

void SummaryBox(HtmlWriter& w, const JOUEUR& p) {
    const TournamentHeader& h = w.hdr();
    w.Add("                <div class=data align=center>\n"
          "    \t\t\t\t<table border=0 cellpadding=2 cellspacing=0 bordercolor=#000000 width=350>\n"
          "    \t\t\t\t\t<tr class='papi_small_t'>\n    \t\t\t\t\t\t<td colspan=3>&nbsp;</td>\n");
    w.Add("    \t\t\t\t\t\t<td class=tdc>", p.Classement, "</td>\n");
    w.Add("    \t\t\t\t\t\t<td class='tdl'>", HtmlEscape(p.Nom), "</td>\n");
    w.Add("    \t\t\t\t\t\t<td class='tdr'>", UsedRating(h, p), "</td>\n");
    w.Add("    \t\t\t\t\t\t<td class='tdrb'>", FormatPoints(p.Points + p.ExtraPts + p.SpecialPts), "</td>\n");
    w.Add("        \t\t\t\t</tr>\n");
    const int rounds = std::min(IsRobin(h.Type) ? w.t().DerniereRonde : w.t().RondesJouees, p.NbRound());
    for (int i = 0; i < rounds; ++i) {
        const RONDE& e = p.Rondes[static_cast<std::size_t>(i)];
        w.Add(i % 2 == 0 ? "        \t\t\t\t<tr class=papi_small_c>\n" : "        \t\t\t\t<tr class=papi_small_f>\n");
        w.Add("          \t\t\t\t\t<td class=tdc>", i + 1, "</td>\n");
        w.Add("          \t\t\t\t\t<td class=tdc>", HtmlEscape(ColorText(w.ctx().translator, e.Color)), "</td>\n");
        const JOUEUR* o = e.Advers > 0 && e.Table < TABLE_BYE ? w.t().joueurs.FindNodeByNi(e.Advers) : nullptr;
        if (o)
            SummaryGame(w, e, *o);
        else
            SummaryNoGame(w, e);
        w.Add("        \t\t\t\t</tr>\n");
    }
    w.Add("        \t\t    </table>\n                </div>\n");
}

void NameCell(HtmlWriter& w, const ListColumnInfo& c, const ListTableRow& row, const std::string& name) {
    w.Addf("        <td class='%s'>\n            <div class=papi_joueur_box>\n", c.cellClass.c_str());
    w.Addf("                <a href='#jou_%03d'>%s</a>\n", row.Ni, HtmlEscape(name).c_str());
    if (w.t().RondesJouees > 0)
        if (const JOUEUR* p = w.t().joueurs.FindNodeByNi(row.Ni)) SummaryBox(w, *p);
    w.Add("            </div>\n        </td>\n");
}

void CountryCell(HtmlWriter& w, const std::string& code) {
    w.Add("        <td class='tdc ttFlags'>");
    WriteFlag(w, code);
    w.Addf("<table class='ttFlagsTxt'><tr><td>%s</td></tr></table></td>\n",
           HtmlEscape(CountryName(w.ctx(), code)).c_str());
}

// Only the year of birth is published.
std::string BirthYear(const std::string& text) {
    if (text.empty()) return {};
    return HtmlEscape(text.substr(0, 4)) + "-&bull;&bull;-&bull;&bull;";
}

void RowCells(HtmlWriter& w, const ListTable& table, const ListTableRow& row, int number) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const ListColumnInfo& c = table.columns[i];
        const std::string& text = i < row.cells.size() ? row.cells[i] : std::string();
        switch (c.kind) {
        case CellKind::RunningNumber:
            w.Addf("        <td class='%s'>%d</td>\n", c.cellClass.c_str(), number);
            break;
        case CellKind::Name:
            NameCell(w, c, row, text);
            break;
        case CellKind::Category:
            Cell(w, c, HtmlEscape(row.catIndex ? CategoryName(w.hdr(), row.catIndex) : ""));
            break;
        case CellKind::BirthDate:
            Cell(w, c, BirthYear(text));
            break;
        case CellKind::Country:
            CountryCell(w, text);
            break;
        case CellKind::Plain:
            Cell(w, c, HtmlEscape(TrimCopy(text)));
            break;
        }
    }
}

void CategoryRow(HtmlWriter& w, const ListTable& table, int group) {
    w.Addf("    <tr><td colspan='%d' class='catego'>%s: %s</td></tr>\n", Columns(table), w.Text("_CATEGORIE").c_str(),
           HtmlEscape(CategoryName(w.hdr(), group)).c_str());
}

} // namespace

int CategoryGroup(int catIndex, CategoryGrouping grouping) {
    switch (grouping) {
    case CategoryGrouping::First:
        return catIndex / 100 * 100;
    case CategoryGrouping::Second:
        return catIndex % 100;
    default:
        return catIndex;
    }
}

std::string CountryName(const Context& ctx, const std::string& code) {
    const int index = ctx.countries.CountryIndex(code);
    return index >= 0 ? ctx.countries.entries()[static_cast<std::size_t>(index)].name : code;
}

void WriteStandingsTitle(HtmlWriter& w, const ListTable& table) {
    const Tournament& t = w.t();
    w.Add("<!-- CLASSEMENT -->\n<table class='tableClassement'>\n");
    if (table.standingsOrder || w.ModeEnvoi()) {
        if (w.Final())
            w.Addf("    <tr><td colspan='%d' class='other'>%s</td></tr>\n", Columns(table),
                   w.Text("_CLASSEMENT_FINAL").c_str());
        else if (t.RondesJouees > 0)
            w.Addf("    <tr><td colspan='%d' class='other'>%s %d</td></tr>\n", Columns(table),
                   w.Text("_CLASSEMENT_APRES").c_str(), std::max(t.DerniereRonde, 0));
        else
            w.Addf("    <tr><td colspan='%d' class='other'>%s</td></tr>\n", Columns(table),
                   w.Text("_CLASSEMENT_INSCRIPTION").c_str());
    } else {
        w.Addf("    <tr><td colspan='%d' class='other'>%s%s</td></tr>\n", Columns(table),
               w.Text("_CLASSEMENT_ECRAN").c_str(), SortedOn(w, table).c_str());
    }
}

void WriteStandingsRows(HtmlWriter& w, const ListTable& table, CategoryGrouping grouping) {
    const bool byCategory = w.hdr().CatSepares != 0 || grouping != CategoryGrouping::Off;
    if (w.hdr().CatSepares != 0) grouping = CategoryGrouping::Off;
    int group = -1;
    int number = 0;
    for (const ListTableRow& row : table.rows) {
        const int rowGroup = CategoryGroup(row.catIndex, grouping);
        if (number == 0 || (byCategory && rowGroup != group)) {
            if (byCategory) CategoryRow(w, table, rowGroup);
            HeaderRow(w, table);
            group = rowGroup;
        }
        ++number;
        w.Addf("    <tr class='%s'>\n", number % 2 == 1 ? "odd" : "even");
        RowCells(w, table, row, number);
        w.Add("    </tr>\n");
    }
    w.Addf("<tr style='empty-cells: hide;'><td colspan='3'><a href='#Top'>%s</a></td><td colspan='%d'></td></tr>\n",
           w.Text("_HAUT_DE_PAGE").c_str(), std::max(Columns(table) - 3, 1));
    w.Add("</table>\n\n");
}

} // namespace kelo
