#include "pairing/RoundRobin.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "pairing/RobinSchedule.h"
#include "pairing/RobinSeating.h"
#include "pairing/RoundEntries.h"

namespace kelo {
namespace {

int HalfRoundedUp(std::size_t players) { return static_cast<int>((players + 1) / 2); }

int GroupSize(const Tournament& t, int group) {
    return static_cast<int>(std::count_if(t.joueurs.begin(), t.joueurs.end(),
                                          [&](const JOUEUR& p) { return InPairingGroup(t.hdr, p, group); }));
}

// Group 1 is exactly code 100, so a second-criterion code such as 102 is not in it.
int FirstGroupHalf(const Tournament& t) { return HalfRoundedUp(static_cast<std::size_t>(GroupSize(t, 1))); }

int RoundsFor(int type, int n) {
    const int cycle = n == 0 ? 0 : 2 * n - 1;
    return type == ROBIN_DBL || type == ROBIN_AR ? 2 * cycle : cycle;
}

struct RobinGroup {
    std::vector<JOUEUR*> seats; // seat s is seats[s - 1]
    int before = 0;             // players of the groups before this one
};

std::vector<RobinGroup> SeatGroups(Tournament& t) {
    std::vector<RobinGroup> groups;
    int before = 0;
    for (int k = 1; k <= PairingGroupCount(t.hdr); ++k) {
        RobinGroup g{GroupPlayers(t, k), before};
        before += static_cast<int>(g.seats.size());
        if (g.seats.empty()) continue;
        SortBySeat(g.seats);
        groups.push_back(std::move(g));
    }
    return groups;
}

void RenumberRankings(const std::vector<RobinGroup>& groups) {
    for (const RobinGroup& g : groups)
        for (std::size_t i = 0; i < g.seats.size(); ++i)
            g.seats[i]->Ranking = static_cast<int>(i) + 1;
}

// The second game of a ROBIN_DBL pair of rounds repeats the first with the colours reversed.
RONDE ReturnGame(const RONDE& first) {
    RONDE e = first;
    const bool bye = first.Table == TABLE_BYE;
    e.Color = bye ? 0 : first.Color == 1 ? -1 : 1;
    e.Result = bye ? RES_BYE_1 : RES_NONE;
    return e;
}

// Board 1 of an odd group always holds the free seat, so its games start on
// board 2; the groups' tables follow one another.
int GameTable(const TournamentHeader& h, const RobinGroup& g, int board) {
    const int size = static_cast<int>(g.seats.size());
    return h.FirstTable - 1 + board - size % 2 + g.before / 2;
}

// e is the entry the new round gave the player; its Float and XtrPt stay.
RONDE ScheduledEntry(const TournamentHeader& h, const RobinGroup& g, const SeatPlace& place, const JOUEUR& p, RONDE e) {
    const auto opponentSeat = static_cast<std::size_t>(place.opponent);
    if (opponentSeat == 0 || opponentSeat > g.seats.size()) {
        e.Table = TABLE_BYE;
        e.Advers = 0;
        e.Color = 0;
        e.Result = RES_BYE_1; // the free seat is worth a point whatever ByeValue says
        return e;
    }
    const JOUEUR& opponent = *g.seats[opponentSeat - 1];
    e.Advers = opponent.Ni;
    e.Result = RES_NONE;
    e.Color = place.colour;
    e.Table = GameTable(h, g, place.board) + HandyTables(p, &opponent);
    return e;
}

void WriteRound(Tournament& t, const RobinSchedule& schedule, const std::vector<RobinGroup>& groups) {
    const int r = t.RondesJouees;
    const auto index = static_cast<std::size_t>(r - 1);
    const bool returnGames = t.hdr.Type == ROBIN_DBL && r % 2 == 0;
    const std::vector<SeatPlace> places = SeatPlaces(schedule, r - 1);
    for (const RobinGroup& g : groups) {
        for (std::size_t seat = 1; seat <= g.seats.size(); ++seat) {
            JOUEUR& p = *g.seats[seat - 1];
            if (!p.HasRound(r - 1)) continue;
            const SeatPlace place = seat < places.size() ? places[seat] : SeatPlace{};
            RONDE e =
                returnGames ? ReturnGame(p.Rondes[index - 1]) : ScheduledEntry(t.hdr, g, place, p, p.Rondes[index]);
            e.Ronde = r;
            WriteEntry(p, r, e);
        }
    }
}

} // namespace

int RoundRobinRoundCount(const Tournament& t) { return RoundsFor(t.hdr.Type, FirstGroupHalf(t)); }

int RoundRobinSize(Tournament& t) {
    const int n = FirstGroupHalf(t);
    t.hdr.NbRondes = RoundsFor(t.hdr.Type, n);
    return n;
}

bool RobinGroupsEven(const Tournament& t) {
    if (!t.hdr.CatSepares) return true;
    int seats = 0;
    for (int k = 1; k <= PairingGroupCount(t.hdr); ++k) {
        const int size = GroupSize(t, k);
        if (size == 0) continue;
        const int even = size + size % 2;
        if (seats != 0 && even != seats) return false;
        seats = even;
    }
    return true;
}

void PairRoundRobin(Tournament& t) {
    const std::vector<RobinGroup> groups = SeatGroups(t);
    if (t.hdr.CatSepares) RenumberRankings(groups);
    if (!groups.empty()) {
        const RobinSchedule schedule = MakeRobinSchedule(t.hdr.Type, HalfRoundedUp(groups.front().seats.size()));
        while (t.RondesJouees < t.hdr.NbRondes && NewRound(t))
            WriteRound(t, schedule, groups);
    }
    t.AppariementFait = 1;
    t.Modifie = MODIFIE_USER;
}

} // namespace kelo
