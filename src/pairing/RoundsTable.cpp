#include <algorithm>

#include "base/Context.h"
#include "base/ModelTexts.h"
#include "model/Format.h"
#include "pairing/PairingView.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

// A game: the opponent's rank number, the colour and the result; otherwise why there was no game.
std::string RoundCell(const Context& ctx, const Tournament& t, const RONDE& e) {
    const std::string score = ScoreText(e.Result, false, Is321(t.hdr.Type), t.hdr.Sw321Bye);
    if (e.Table == TABLE_ABSENT) return ctx.Translate("_ABSENT");
    if (e.Table == TABLE_FORFEIT) return ctx.Translate("_FORFAIT");
    if (e.Table == TABLE_BYE || IsBye(e.Result)) return score; // the score of a bye says it is one
    const JOUEUR* opponent = e.Advers > 0 ? t.joueurs.FindNodeByNi(e.Advers) : nullptr;
    if (!opponent) return {};
    return Format("%d %s %s", opponent->Ranking, ColorText(ctx.translator, e.Color).c_str(), score.c_str());
}

} // namespace

std::vector<RoundsTableRow> RoundsTable(const Context& ctx, const Tournament& t) {
    std::vector<RoundsTableRow> rows;
    rows.reserve(t.joueurs.size());
    for (const JOUEUR& p : t.joueurs) {
        RoundsTableRow row{p.Ranking, p.Ni, p.Nom, SumPoints(t.hdr, p, t.RondesJouees), {}};
        for (int r = 0; r < t.RondesJouees; ++r) {
            const RONDE* e = EntryOf(p, r);
            row.rounds.push_back(e ? RoundCell(ctx, t, *e) : std::string());
        }
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RoundsTableRow& a, const RoundsTableRow& b) { return a.Ranking < b.Ranking; });
    return rows;
}

} // namespace kelo
