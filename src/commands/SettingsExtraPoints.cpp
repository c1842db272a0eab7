// The extra-points page of the tournament settings: four rating brackets and
// the half point taken back in given rounds.

#include <algorithm>

#include "commands/TournamentSettings.h"
#include "scoring/Points.h"

namespace kelo {

void TournamentSettings::AssignExtraPoints(Tournament& t) const {
    t.hdr.Xtra = brackets;
    ApplyExtraPoints(t);
    t.Modifie = MODIFIE_USER;
}

bool TournamentSettings::RemoveHalfPoint(Tournament& t, int first, int last) {
    if (first < 1 || first > last || last > t.RondesJouees) return false;
    for (JOUEUR& p : t.joueurs)
        for (int round = first; round <= last && p.HasRound(round - 1); ++round) {
            int& extra = p.Rondes[static_cast<std::size_t>(round - 1)].XtrPt;
            extra = std::max(extra - 2, 0);
        }
    t.Modifie = MODIFIE_USER;
    return true;
}

} // namespace kelo
