#include "model/RoundState.h"

#include <algorithm>

namespace kelo {

RoundCount RoundCounts(const Tournament& t, int i) {
    RoundCount count;
    for (const JOUEUR& j : t.joueurs) {
        if (!j.HasRound(i)) {
            ++count.pending;
            continue;
        }
        const RONDE& r = j.Rondes[static_cast<std::size_t>(i)];
        if (r.Table == TABLE_ABSENT || r.Table == TABLE_FORFEIT || (r.Result & RES_BYE_MASK) != 0)
            ++count.out;
        else if (r.Result != RES_NONE)
            ++count.done;
        else
            ++count.pending;
    }
    return count;
}

int ComputeDerniereRonde(const Tournament& t) {
    for (int round = t.RondesJouees; round >= 1; --round)
        if (RoundCounts(t, round - 1).done > 0) return round;
    return 0;
}

int FirstRoundWithPending(const Tournament& t) {
    for (int round = 1; round <= t.RondesJouees; ++round)
        if (RoundCounts(t, round - 1).pending > 0) return round;
    return 0;
}

int CompleteRounds(const Tournament& t) {
    int rounds = 0;
    while (rounds < t.RondesJouees) {
        const RoundCount c = RoundCounts(t, rounds);
        if (c.done + c.out != t.NbJoueurs()) break;
        ++rounds;
    }
    return rounds;
}

bool RoundHasAllResults(const Tournament& t, int i) {
    return std::none_of(t.joueurs.begin(), t.joueurs.end(), [i](const JOUEUR& j) {
        return j.HasRound(i) && j.Rondes[static_cast<std::size_t>(i)].Result == RES_NONE;
    });
}

bool RoundHasNoResults(const Tournament& t, int i, bool withByes) {
    const int counted = withByes ? ~0 : ~RES_BYE_MASK;
    return std::none_of(t.joueurs.begin(), t.joueurs.end(), [i, counted](const JOUEUR& j) {
        return j.HasRound(i) && (j.Rondes[static_cast<std::size_t>(i)].Result & counted) != 0;
    });
}

} // namespace kelo
