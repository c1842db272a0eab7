#include "scoring/Standings.h"

#include <algorithm>
#include <vector>

#include "base/Context.h"
#include "model/RoundState.h"
#include "scoring/Points.h"
#include "scoring/Selection.h"
#include "scoring/TieBreaks.h"

namespace kelo {
namespace {

struct LigneClassement {
    JOUEUR* player;
    int ranking;
    int category;
    int score;
    TieBreakList tieBreak;
};

// Games, points, presence points and performance: everything the tie-breaks read.
void ComputeOwnFields(Tournament& t, int lastRound) {
    for (JOUEUR& p : t.joueurs) {
        p.NbParties = CountGames(t.hdr, p, lastRound);
        p.Points = SumPoints(t.hdr, p, lastRound);
        p.SpecialPts = PresencePoints321(t.hdr, p, lastRound);
        p.TieBreak.fill(-1);
    }
    // Performance reads the opponents' ratings only, but the run needs every Points stored first.
    const TieBreakRun run(t, lastRound);
    for (JOUEUR& p : t.joueurs) p.Performance = run.Performance(p);
}

std::vector<LigneClassement> RankingRows(Tournament& t, int lastRound, bool useTieBreaks,
                                         const std::function<bool(const JOUEUR&)>& selected) {
    const TieBreakRun run(t, lastRound, selected);
    std::vector<LigneClassement> rows;
    rows.reserve(t.joueurs.size());
    for (JOUEUR& p : t.joueurs) {
        for (int s = 0; s < kTieBreakSlots; ++s) p.TieBreak[static_cast<std::size_t>(s)] = run.TieBreakValue(p, s);
        rows.push_back({&p, p.Ranking, std::max(p.CatIndex, 1), StandingScore(t.hdr, p),
                        useTieBreaks ? p.TieBreak : TieBreakList{}});
    }
    return rows;
}

void SortRows(std::vector<LigneClassement>& rows, bool byCategory) {
    std::sort(rows.begin(), rows.end(), [byCategory](const LigneClassement& a, const LigneClassement& b) {
        if (byCategory && a.category != b.category) return a.category < b.category;
        if (a.score != b.score) return a.score > b.score;
        if (a.tieBreak != b.tieBreak) return a.tieBreak > b.tieBreak; // slot by slot, the first difference decides
        return a.ranking < b.ranking;
    });
}

void NumberPlaces(const std::vector<LigneClassement>& rows, bool byCategory) {
    int place = 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (byCategory && i > 0 && rows[i].category != rows[i - 1].category) place = 1;
        rows[i].player->Classement = place++;
    }
}

} // namespace

void ComputeStandings(Tournament& t, bool useTieBreaks, const std::function<bool(const JOUEUR&)>& selected) {
    if (t.joueurs.empty()) return;
    t.DerniereRonde = ComputeDerniereRonde(t);
    ComputeOwnFields(t, t.DerniereRonde);
    if (IsAmerican(t.hdr.Type)) RecomputeAmericanPoints(t, t.RondesJouees);
    std::vector<LigneClassement> rows = RankingRows(t, t.DerniereRonde, useTieBreaks, selected);
    const bool byCategory = t.hdr.CatSepares != 0;
    SortRows(rows, byCategory);
    NumberPlaces(rows, byCategory);
}

void ComputeStandings(Context& ctx, Tournament& t, bool useTieBreaks) {
    ComputeStandings(t, useTieBreaks, SelectionPredicate(ctx, t));
}

} // namespace kelo
