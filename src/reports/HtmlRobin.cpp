#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "model/CategoryName.h"
#include "model/Format.h"
#include "pairing/RobinSchedule.h"
#include "reports/HtmlCrosstables.h"
#include "reports/HtmlEscape.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

// The players of one group (category when they are paired apart) by seat.
using Group = std::vector<const JOUEUR*>;

std::vector<Group> GroupsBySeat(const Tournament& t) {
    std::map<int, Group> groups;
    for (const JOUEUR& p : t.joueurs)
        groups[t.hdr.CatSepares ? p.CatIndex : 0].push_back(&p);
    std::vector<Group> out;
    for (auto& [category, players] : groups) {
        std::stable_sort(players.begin(), players.end(),
                         [](const JOUEUR* a, const JOUEUR* b) { return a->Ranking < b->Ranking; });
        out.push_back(std::move(players));
    }
    return out;
}

const char* BreakStyle(bool breakBefore) {
    return breakBefore ? " style='break-before:page; break-inside:avoid;'>\n" : " style='break-inside:avoid;'>\n";
}

// The results of one player against each opponent, by the opponent's Ni.
std::map<int, std::string> ResultsAgainst(const TournamentHeader& h, const JOUEUR& p) {
    std::map<int, std::string> results;
    for (const RONDE& e : p.Rondes) {
        if (e.Advers <= 0 || e.Table <= 0 || e.Table >= TABLE_BYE || e.Result == RES_NONE) continue;
        std::string& cell = results[e.Advers];
        if (!cell.empty()) cell += ' ';
        cell += HtmlEscape(ScoreText(e.Result, false, Is321(h.Type), h.Sw321Bye));
    }
    return results;
}

void RobinHeader(HtmlWriter& w, const Group& group, int groupIndex, bool breakBefore) {
    const TournamentHeader& h = w.hdr();
    const int columns = static_cast<int>(group.size()) + 4;
    w.Addf("<!-- GRILLE POOLS ROUND ROBIN -->\n<table class='tableRondesFermees' id='%s'%s",
           groupIndex == 0 ? "Grille" : Format("Grille%d", groupIndex + 1).c_str(), BreakStyle(breakBefore));
    w.Add("<tr>\n");
    if (h.CatSepares && !group.empty())
        w.Addf("  <td colspan='%d' class='other, tdc' style='font-size:larger;'><b>%s %s</b></td>\n", columns,
               w.Text("_CATEGORIE").c_str(), HtmlEscape(CategoryName(h, group.front()->CatIndex)).c_str());
    else
        w.Addf("  <td colspan='%d' class='other, tdc' style='font-size:larger;'><b>%s</b></td>\n", columns,
               HtmlEscape(h.Tournoi).c_str());
    w.Add("</tr>\n<tr>\n");
    w.Addf("  <td class='td150'><b>%s</b></td>\n  <td></td>\n", w.Text("_JOUEURS").c_str());
    for (std::size_t seat = 1; seat <= group.size(); ++seat)
        w.Addf("  <td class='td25, tdAvancementCB'>%zu</td>\n", seat);
    w.Addf("  <td class='td35, tdperf'>%s</td>\n", w.Text("_ABR_PERFORMANCE").c_str());
    w.Addf("  <td class='td25, tdrb'>%s</td>\n</tr>\n", w.Text("_ABR_POINTS").c_str());
}

void RobinRow(HtmlWriter& w, const Group& group, std::size_t seat) {
    const JOUEUR& p = *group[seat];
    const std::map<int, std::string> results = ResultsAgainst(w.hdr(), p);
    w.Addf("<tr>\n  <td><a href='#jou_%03d'>%s</a></td>\n", p.Ni, HtmlEscape(p.Nom).c_str());
    w.Addf("  <td class='tdAvancementCB'>%zu</td>\n", seat + 1);
    for (std::size_t other = 0; other < group.size(); ++other) {
        const auto found = results.find(group[other]->Ni);
        if (other == seat)
            w.Add("  <td class='gray'>&nbsp;</td>\n");
        else if (found != results.end())
            w.Addf("  <td class='tdc'>%s</td>\n", found->second.c_str());
        else
            w.Add("  <td class='tdc'>&nbsp;</td>\n");
    }
    w.Addf("  <td class='tdPerf'>%d</td>\n", p.Performance);
    w.Addf("  <td class='tdr'>%s</td>\n</tr>\n", FormatPoints(StandingScore(w.hdr(), p)).c_str());
}

int CycleRounds(const RobinSchedule& s) {
    const int cycles = s.type == ROBIN_DBL || s.type == ROBIN_AR ? 2 : 1;
    return cycles * static_cast<int>(s.table.size());
}

// One cell per board; a seat facing the empty seat of an odd group has the bye.
void BergerRow(HtmlWriter& w, const RobinSchedule& s, int roundIndex, int players) {
    const std::vector<SeatPlace> places = SeatPlaces(s, roundIndex);
    w.Addf("<tr><td class='tdRound'>R%d</td><td class='tdDates'>%s</td>\n", roundIndex + 1,
           HtmlEscape(RoundDate(w.hdr(), roundIndex + 1)).c_str());
    int bye = 0;
    std::map<int, std::pair<int, int>> boards;
    for (int seat = 1; seat < static_cast<int>(places.size()); ++seat) {
        const SeatPlace& place = places[static_cast<std::size_t>(seat)];
        if (seat > players) continue;
        if (place.opponent > players)
            bye = seat;
        else if (place.colour == 1)
            boards[place.board] = {seat, place.opponent};
    }
    for (const auto& [board, pair] : boards)
        w.Addf("    <td class='tdPairs'>%2d - %2d</td>\n", pair.first, pair.second);
    if (players % 2 == 1) w.Addf("    <td class='tdPairs'>%2d</td>\n", bye);
    w.Add("</tr>\n");
}

} // namespace

void WriteRoundRobinCrosstable(HtmlWriter& w, bool breakBefore) {
    int index = 0;
    for (const Group& group : GroupsBySeat(w.t())) {
        RobinHeader(w, group, index, breakBefore || index > 0);
        ++index;
        for (std::size_t seat = 0; seat < group.size(); ++seat)
            RobinRow(w, group, seat);
        w.Add("</table>\n\n");
    }
}

void WriteBergerTable(HtmlWriter& w, bool breakBefore) {
    const std::vector<Group> groups = GroupsBySeat(w.t());
    if (groups.empty()) return;
    const int players = static_cast<int>(groups.front().size());
    const RobinSchedule s = MakeRobinSchedule(w.hdr().Type, (players + 1) / 2);
    const int boards = players / 2;
    w.Addf("<div align='center'>\n<table class='tableBerger'%s", BreakStyle(breakBefore));
    w.Addf("<tr><th class='tableEnteteA' colspan='%d'>%s</th></tr>\n", 2 + boards + players % 2,
           w.Text("_TABLE_BERGER").c_str());
    w.Addf(" <tr><td class='tdRound'></td><td class='tdPairing'>%s</td>", w.Text("_DATES").c_str());
    for (int board = 1; board <= boards; ++board)
        w.Addf("<td class='tdPairing'>T%d</td>", board);
    if (players % 2 == 1) w.Add("<td class='tdPairing'>BYE</td>");
    w.Add("</tr>\n");
    for (int round = 0; round < CycleRounds(s); ++round)
        BergerRow(w, s, round, players);
    w.Add("</table>\n\n</div>\n\n");
}

} // namespace kelo
