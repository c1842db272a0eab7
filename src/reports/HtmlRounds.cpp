#include "reports/HtmlRounds.h"

#include <vector>

#include "model/CategoryName.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "pairing/PairingView.h"
#include "reports/HtmlEscape.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

constexpr int kRatingBit = 1;
constexpr int kRankBit = 2;
constexpr int kCountryBit = 4;

int OptionalColumns(const TournamentHeader& h) {
    return ((h.EloOuPays & kRatingBit) != 0) + ((h.EloOuPays & kRankBit) != 0) + ((h.EloOuPays & kCountryBit) != 0);
}
int RoundColumns(const TournamentHeader& h) { return 6 + 2 * OptionalColumns(h); }

const char* StateKey(const Tournament& t, int round) {
    if (RoundComplete(t, round)) return "_RESULTATS";
    return RoundHasResults(t, round) ? "_RESULTATS_INCOMPLET" : "_PAIRING";
}

void OptionalHeaders(HtmlWriter& w) {
    const TournamentHeader& h = w.hdr();
    if (h.EloOuPays & kRatingBit)
        w.Addf("      <th class='tdcb'>%s</th>\n", w.Text(h.EloUsed == 1 ? "_ELO_FIDE" : "_ELO").c_str());
    if (h.EloOuPays & kRankBit) w.Addf("      <th class='tdcb'>%s</th>\n", w.Text("_APPA_COL05").c_str());
    if (h.EloOuPays & kCountryBit) w.Addf("      <th class='tdcb'>%s</th>\n", w.Text("_APPA_COL06").c_str());
}

void HeaderRow(HtmlWriter& w) {
    const std::string points = w.Text(IsAccelerated(w.hdr().Type) ? "_APPA_COL03B" : "_APPA_COL03");
    w.Add("<tr class='trTitre'>\n");
    w.Addf("      <th class='tdrb'>%s</th>\n", w.Text("_APPA_COL01").c_str());
    for (int side = 0; side < 2; ++side) {
        w.Addf("      <th class='tdlb'>%s</th>\n", w.Text("_APPA_COL02").c_str());
        w.Addf("      <th class='tdcb'>%s</th>\n", points.c_str());
        OptionalHeaders(w);
        if (side == 0) w.Addf("      <th class='tdrb'>%s</th>\n", w.Text("_APPA_COL07").c_str());
    }
    w.Add("</tr>\n");
}

void PlayerCells(HtmlWriter& w, const RowPlayer& player, int round) {
    const TournamentHeader& h = w.hdr();
    const JOUEUR* p = w.t().joueurs.FindNodeByNi(player.Ni);
    w.Add("    <td class='tdl'>");
    w.CardLink(player.Ni);
    w.Add(HtmlEscape(player.Nom));
    w.Add("</a></td>\n");
    w.Add("    <td class='tdc'>", p ? FormatPoints(PointsBefore(h, *p, round)) : std::string(), "</td>\n");
    if (h.EloOuPays & kRatingBit) w.Addf("    <td class='tdr'>(%d)</td>\n", player.Rating);
    if (h.EloOuPays & kRankBit) w.Addf("    <td class='tdr'>%d</td>\n", player.Ranking);
    if (h.EloOuPays & kCountryBit) w.Addf("    <td class='tdr'>%s</td>\n", HtmlEscape(player.Pays).c_str());
}

int OwnResult(const Tournament& t, int ni, int round) {
    const JOUEUR* p = t.joueurs.FindNodeByNi(ni);
    const RONDE* e = p ? EntryOf(*p, round - 1) : nullptr;
    return e ? e->Result : RES_NONE;
}

void NoGameCells(HtmlWriter& w, const PairingRow& row, int round) {
    const TournamentHeader& h = w.hdr();
    const std::string score =
        Is321(h.Type) ? "&nbsp;" : HtmlEscape(ScoreText(OwnResult(w.t(), row.white.Ni, round), false, false, 0));
    w.Addf("    <td class='tdcb'>%s</td>\n", score.c_str());
    w.Addf("    <td class='tdlb'><i>%s</i></td>\n", HtmlEscape(row.black.Nom).c_str());
    for (int i = 0; i <= OptionalColumns(h); ++i)
        w.Add("    <td class='tdl'>&nbsp;</td>\n");
}

bool SpecialTable(int table) { return table <= 0 || table >= TABLE_BYE; }

void PairingLine(HtmlWriter& w, const PairingRow& row, int round, int number) {
    w.Add(number % 2 == 1 ? "  <tr class='odd'>\n" : "  <tr class='even'>\n");
    if (SpecialTable(row.table))
        w.Add("    <td class='tdr'>&nbsp;</td>\n");
    else
        w.Add("    <td class='tdr'> ", row.table, "</td>\n");
    PlayerCells(w, row.white, round);
    if (row.IsGame()) {
        w.Add("    <td class='tdResult'>", HtmlEscape(Trim(row.result)), "</td>\n");
        PlayerCells(w, row.black, round);
    } else {
        NoGameCells(w, row, round);
    }
    w.Add("  </tr>\n");
}

void CategoryHeading(HtmlWriter& w, int catIndex, bool first) {
    const int columns = RoundColumns(w.hdr());
    if (!first) w.Addf("\n<tr><td colspan='%d'><hr></td></tr>\n\n", columns);
    w.Addf("<tr><td colspan='%d' class='catego'>%s %s</td></tr>\n", columns, w.Text("_CATEGORIE").c_str(),
           HtmlEscape(CategoryName(w.hdr(), catIndex)).c_str());
}

void RoundBlock(HtmlWriter& w, int round) {
    const Tournament& t = w.t();
    w.Addf(
        "  <tr id='Round%d'><td colspan='%d' class='catego'>%s %d (%s) <span class='appariement'>%s</span></td></tr>\n",
        round, RoundColumns(t.hdr), w.Text("_RONDE").c_str(), round, HtmlEscape(RoundDate(t.hdr, round)).c_str(),
        w.Text(StateKey(t, round)).c_str());
    HeaderRow(w);
    const std::vector<PairingRow> rows = PairingRows(w.ctx(), t, round);
    int category = -1;
    int number = 0;
    for (const PairingRow& row : rows) {
        if (row.table == TABLE_NOT_PAIRED) continue;
        if (t.hdr.CatSepares && row.catIndex != category) {
            CategoryHeading(w, row.catIndex, category == -1);
            category = row.catIndex;
        }
        PairingLine(w, row, round, ++number);
    }
}

void OpenTable(HtmlWriter& w) { w.Add("<!-- RESULTATS -->\n<table class='tableResultats'>\n"); }

void CloseTable(HtmlWriter& w) {
    w.Addf("<tr style='empty-cells: hide;'><td colspan='2'><a href='#Top'>%s</a></td><td colspan='%d'></td></tr>\n\n",
           w.Text("_HAUT_DE_PAGE").c_str(), RoundColumns(w.hdr()) - 2);
    w.Add("</table>\n\n");
}

bool Chosen(const HtmlWriter& w, int round) {
    if (!RoundHasPairings(w.t(), round)) return false;
    if (w.UploadAll()) return true;
    return RoundHasResults(w.t(), round) ? w.On(CHECK_RESU) : w.On(CHECK_PAIR);
}

// Oldest first once the tournament is over (and always for round robins), newest first while it runs.
std::vector<int> RoundsInOrder(const HtmlWriter& w, int last) {
    std::vector<int> rounds;
    const bool upwards = IsRobin(w.hdr().Type) || w.TournoiComplet();
    for (int i = 1; i <= last; ++i)
        rounds.push_back(upwards ? i : last + 1 - i);
    return rounds;
}

void WriteRounds(HtmlWriter& w, const std::vector<int>& rounds) {
    OpenTable(w);
    for (const int round : rounds)
        RoundBlock(w, round);
    CloseTable(w);
}

} // namespace

void WriteRoundsSection(HtmlWriter& w) {
    const int last = w.ModeEnvoi() || IsRobin(w.hdr().Type) ? w.t().RondesJouees : w.LastRound();
    std::vector<int> rounds;
    for (const int round : RoundsInOrder(w, last))
        if (Chosen(w, round)) rounds.push_back(round);
    if (!rounds.empty()) WriteRounds(w, rounds);
}

void WriteAllRounds(HtmlWriter& w) {
    std::vector<int> rounds;
    for (const int round : RoundsInOrder(w, w.LastRound()))
        if (RoundHasPairings(w.t(), round)) rounds.push_back(round);
    WriteRounds(w, rounds);
}

void WritePairingsByTable(HtmlWriter& w) {
    if (w.LastRound() > 0) WriteRounds(w, {w.LastRound()});
}

} // namespace kelo
