#include <cstdlib>

#include "scoring/Points.h"

namespace kelo {
namespace {

constexpr int kAmericanStart = 1000;

// Rounds 1..round of the player with a game over the board or a bye.
int PresentRounds(const JOUEUR& p, int roundIndex) {
    int k = 0;
    for (int i = 0; i <= roundIndex; ++i)
        if (const RONDE* e = EntryOf(p, i); e && (e->Result & 0xFFF0)) ++k;
    return k;
}

// What the favourite (true) or the underdog (false) of a game gains by his result.
int GameGain(int result, int stake, bool favourite) {
    if (result & RES_CLASS_WIN) return favourite ? 50 - stake : stake + 50;
    if (result & RES_CLASS_LOSS) return favourite ? -50 - stake : stake - 50;
    return favourite ? -2 * stake : stake;
}

int Stake(const TournamentHeader& h, const JOUEUR& p, const JOUEUR& o, int roundIndex, bool& pFavourite) {
    if (roundIndex == 0 && h.SW_EloR1) {
        const int rp = UsedRating(h, p), ro = UsedRating(h, o);
        pFavourite = rp > ro;
        return (std::abs(rp - ro) + 50) / 100;
    }
    pFavourite = p.AmericainPts > o.AmericainPts;
    return (std::abs(p.AmericainPts - o.AmericainPts) + 5) / 10;
}

void ScoreRound(Tournament& t, JOUEUR& p, int roundIndex) {
    const RONDE* e = EntryOf(p, roundIndex);
    if (!e || e->Result == RES_NONE || e->Color == -1 || e->Table > TABLE_BYE) return;
    JOUEUR* o = e->Table == TABLE_BYE ? nullptr : t.joueurs.FindNodeByNi(e->Advers);
    if (!o || o == &p) {
        p.AmericainPts += 50 + AmericanPresence(t.hdr, p, roundIndex);
        return;
    }
    bool pFavourite = false;
    const int stake = Stake(t.hdr, p, *o, roundIndex, pFavourite);
    const int oResult = o->HasRound(roundIndex) ? o->Rondes[static_cast<std::size_t>(roundIndex)].Result : RES_NONE;
    p.AmericainPts += GameGain(e->Result, stake, pFavourite);
    o->AmericainPts += GameGain(oResult == RES_NONE ? MirrorResult(e->Result) : oResult, stake, !pFavourite);
    p.AmericainPts += AmericanPresence(t.hdr, p, roundIndex);
    o->AmericainPts += AmericanPresence(t.hdr, *o, roundIndex);
}

} // namespace

int AmericanPresence(const TournamentHeader& h, const JOUEUR& p, int roundIndex) {
    const int round = roundIndex + 1;
    const int n = h.NbRondes > 0 ? h.NbRondes : 1;
    switch (h.SW_AmerPresence) {
    case 1: return 5;
    case 2: return 10;
    case 3: return round <= 2 ? 5 : 10;
    case 4: return 5 * ((3 * round - 2) / n);
    case 5:
    case 6: {
        const RONDE* e = EntryOf(p, roundIndex);
        if (!e || !(e->Result & 0xFFF0)) return 0;
        const int k = PresentRounds(p, roundIndex);
        return h.SW_AmerPresence == 5 ? (k <= 2 ? 5 : 10) : 5 * ((3 * k + 1) / n);
    }
    default: return 0;
    }
}

void RecomputeAmericanPoints(Tournament& t, int rounds) {
    for (JOUEUR& p : t.joueurs) p.AmericainPts = kAmericanStart;
    for (int i = 0; i < rounds; ++i)
        for (JOUEUR& p : t.joueurs) ScoreRound(t, p, i);
}

} // namespace kelo
