#include <algorithm>

#include "base/Context.h"
#include "model/Format.h"
#include "pairing/PairingView.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

// The opponent of a game entry, when he exists and has an entry for the round.
const JOUEUR* OpponentInGame(const Tournament& t, const RONDE& e, int roundIndex) {
    if (e.Advers <= 0 || e.Table == TABLE_BYE || e.Table == TABLE_ABSENT || e.Table == TABLE_FORFEIT) return nullptr;
    const JOUEUR* opponent = t.joueurs.FindNodeByNi(e.Advers);
    return opponent && opponent->HasRound(roundIndex) ? opponent : nullptr;
}

// Each game gets one row, made from its white player; entries without a clear
// colour fall back on the lower number so that no game is shown twice.
bool LeadsRow(const JOUEUR& p, const RONDE& e, const JOUEUR& opponent, int roundIndex) {
    const int opponentColor = opponent.Rondes[static_cast<std::size_t>(roundIndex)].Color;
    return e.Color > opponentColor || (e.Color == opponentColor && p.Ni < opponent.Ni);
}

RowPlayer RowPlayerOf(const TournamentHeader& h, const JOUEUR& p, const RONDE& e, int roundIndex) {
    return RowPlayer{p.Ni, p.Nom, UsedRating(h, p), p.Ranking, p.Pays, e.XtrPt, SumPoints(h, p, roundIndex)};
}

std::string NoGameText(const Context& ctx, const RONDE& e) {
    if (e.Table == TABLE_BYE || IsBye(e.Result)) return ctx.Translate("_BYE");
    if (e.Table == TABLE_ABSENT) return ctx.Translate("_ABSENT");
    if (e.Table == TABLE_FORFEIT) return ctx.Translate("_FORFAIT");
    return {}; // not paired yet
}

PairingRow MakeRow(const Context& ctx, const Tournament& t, const JOUEUR& p, const RONDE& e, const JOUEUR* opponent,
                   int roundIndex) {
    PairingRow row{
        e.Table, p.CatIndex, RowPlayerOf(t.hdr, p, e, roundIndex), ResultText(e.Result, Is321(t.hdr.Type)), {}};
    if (opponent)
        row.black = RowPlayerOf(t.hdr, *opponent, opponent->Rondes[static_cast<std::size_t>(roundIndex)], roundIndex);
    else
        row.black.Nom = NoGameText(ctx, e);
    return row;
}

// Ordinary tables, then byes, absences, withdrawals, and entries not paired yet.
int TableGroup(int table) {
    if (table == TABLE_BYE) return 1;
    if (table == TABLE_ABSENT) return 2;
    if (table == TABLE_FORFEIT) return 3;
    return table > 0 && table < TABLE_BYE ? 0 : 4;
}

} // namespace

std::vector<PairingRow> PairingRows(const Context& ctx, const Tournament& t, int round) {
    std::vector<PairingRow> rows;
    const int index = round - 1;
    for (const JOUEUR& p : t.joueurs) {
        const RONDE* e = EntryOf(p, index);
        if (!e) continue;
        const JOUEUR* opponent = OpponentInGame(t, *e, index);
        if (opponent && !LeadsRow(p, *e, *opponent, index)) continue;
        rows.push_back(MakeRow(ctx, t, p, *e, opponent, index));
    }
    const bool byCategory = t.hdr.CatSepares != 0;
    std::stable_sort(rows.begin(), rows.end(), [byCategory](const PairingRow& a, const PairingRow& b) {
        if (byCategory && a.catIndex != b.catIndex) return a.catIndex < b.catIndex;
        if (TableGroup(a.table) != TableGroup(b.table)) return TableGroup(a.table) < TableGroup(b.table);
        return a.table < b.table;
    });
    return rows;
}

std::optional<std::size_t> RowOfTable(const std::vector<PairingRow>& rows, int table) {
    const auto found =
        std::find_if(rows.begin(), rows.end(), [table](const PairingRow& r) { return r.table == table; });
    if (found == rows.end()) return std::nullopt;
    return static_cast<std::size_t>(found - rows.begin());
}

std::optional<std::size_t> RowOfPlayer(const std::vector<PairingRow>& rows, int ni) {
    const auto found = std::find_if(rows.begin(), rows.end(), [ni](const PairingRow& r) {
        return ni > 0 && (r.white.Ni == ni || r.black.Ni == ni);
    });
    if (found == rows.end()) return std::nullopt;
    return static_cast<std::size_t>(found - rows.begin());
}

} // namespace kelo
