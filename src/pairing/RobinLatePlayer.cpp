// InsertLatePlayer (declared in RoundRobin.h): a newcomer takes the free seat.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "pairing/RobinSchedule.h"
#include "pairing/RobinSeating.h"
#include "pairing/RoundRobin.h"

namespace kelo {
namespace {

// The newcomer's group as the schedule seated it, without him.
std::vector<JOUEUR*> SeatedGroup(Tournament& t, const JOUEUR& newcomer) {
    std::vector<JOUEUR*> group;
    for (JOUEUR& p : t.joueurs)
        if (&p != &newcomer && (!t.hdr.CatSepares || p.CatIndex == newcomer.CatIndex)) group.push_back(&p);
    SortBySeat(group);
    return group;
}

// Separate groups play side by side, N tables each. Without separate
// categories there is one group, whatever category the newcomer has.
int TableBase(const TournamentHeader& h, const JOUEUR& newcomer, int n) {
    const bool sideBySide = h.CatSepares && newcomer.CatIndex != 0;
    return h.FirstTable - 1 + (sideBySide ? (newcomer.CatIndex / 100 - 1) * n : 0);
}

bool RoundComplete(const Tournament& t, const JOUEUR& newcomer, std::size_t i) {
    return std::all_of(t.joueurs.begin(), t.joueurs.end(), [&](const JOUEUR& p) {
        return &p == &newcomer || (p.HasRound(static_cast<int>(i)) && p.Rondes[i].Result != RES_NONE);
    });
}

// A round already played cannot be played by the newcomer any more: he loses it by forfeit.
void TakeFreeSeat(JOUEUR& newcomer, JOUEUR& q, std::size_t i, const SeatPlace& free, int base, bool complete) {
    RONDE& mine = newcomer.Rondes[i];
    RONDE& theirs = q.Rondes[i];
    mine.Advers = q.Ni;
    theirs.Advers = newcomer.Ni;
    mine.Result = complete ? RES_LOSS_FF : RES_NONE;
    theirs.Result = complete ? RES_WIN_FF : RES_NONE;
    mine.Ronde = theirs.Ronde = static_cast<int>(i) + 1;
    mine.Table = theirs.Table = base + free.board + HandyTables(newcomer, &q);
    mine.Color = free.colour;
    theirs.Color = free.colour == 1 ? -1 : 1;
}

// With the free seat taken, board 1 holds a game again.
void RenumberRound(const Tournament& t, const std::vector<JOUEUR*>& group, std::size_t i,
                   const std::vector<SeatPlace>& places, int base, int newcomerNi) {
    for (std::size_t seat = 1; seat <= group.size(); ++seat) {
        JOUEUR& p = *group[seat - 1];
        if (!p.HasRound(static_cast<int>(i))) continue;
        RONDE& e = p.Rondes[i];
        const SeatPlace& place = places[seat];
        if (e.Advers == 0) { // an entry left without opponent gets the newcomer too
            e.Advers = newcomerNi;
            e.Color = place.colour;
            e.Result = RES_NONE;
        }
        e.Table = base + place.board + HandyTables(p, t.joueurs.FindNodeByNi(e.Advers));
    }
}

} // namespace

bool InsertLatePlayer(Tournament& t, int ni) {
    JOUEUR* newcomer = t.joueurs.FindNodeByNi(ni);
    if (!newcomer) return false;
    const std::vector<JOUEUR*> group = SeatedGroup(t, *newcomer);
    if (group.size() % 2 == 0) return false;
    const int n = static_cast<int>((group.size() + 1) / 2);
    const RobinSchedule schedule = MakeRobinSchedule(t.hdr.Type, n);
    const int base = TableBase(t.hdr, *newcomer, n);
    const auto rounds = static_cast<std::size_t>(std::max<int>(t.RondesJouees, 0));
    newcomer->Absent = ABSENT_PRESENT;
    if (newcomer->Rondes.size() < rounds) newcomer->Rondes.resize(rounds);
    for (std::size_t i = 0; i < rounds; ++i) {
        const std::vector<SeatPlace> places = SeatPlaces(schedule, static_cast<int>(i));
        const bool complete = RoundComplete(t, *newcomer, i);
        for (JOUEUR* q : group)
            if (q->HasRound(static_cast<int>(i)) && q->Rondes[i].Table == TABLE_BYE)
                TakeFreeSeat(*newcomer, *q, i, places[static_cast<std::size_t>(2 * n)], base, complete);
        RenumberRound(t, group, i, places, base, ni);
    }
    return true;
}

} // namespace kelo
