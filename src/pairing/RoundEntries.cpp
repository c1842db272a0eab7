#include "pairing/RoundEntries.h"

#include <algorithm>
#include <new>
#include <string>

#include "model/RoundState.h"
#include "model/TextUtil.h"

namespace kelo {

int PlayerRoundStatus(const JOUEUR& p, int round) {
    if (p.Absent != ABSENT_ABSENT || Trim(p.AbsentRondes).empty()) return p.Absent;
    const std::string current = std::to_string(round);
    std::string item;
    for (char c : p.AbsentRondes + ",") {
        if (c == ',' || c == ';' || c == ' ' || c == '\t') {
            if (item == current) return ABSENT_ABSENT;
            item.clear();
        } else {
            item += c;
        }
    }
    return ABSENT_PRESENT;
}

int PlayingCount(const Tournament& t) {
    if (IsRobin(t.hdr.Type)) return t.NbJoueurs();
    return static_cast<int>(std::count_if(t.joueurs.begin(), t.joueurs.end(),
                                          [&t](const JOUEUR& p) { return Plays(PlayerRoundStatus(p, t.RondesJouees)); }));
}

RoundGameCounts CountRoundGames(const Tournament& t, int roundIndex) {
    // The same counts as the model's round state, under the names of the pairing.
    const RoundCount c = RoundCounts(t, roundIndex);
    return {c.pending, c.done, c.out};
}

RoundGameCounts AllRoundsCounts(const Tournament& t) {
    RoundGameCounts sum;
    for (int i = 0; i < t.RondesJouees; ++i) {
        const RoundGameCounts c = CountRoundGames(t, i);
        sum.undecided += c.undecided;
        sum.decided += c.decided;
        sum.outside += c.outside;
    }
    return sum;
}

bool NewRound(Tournament& t) {
    const int round = t.RondesJouees + 1;
    try {
        for (JOUEUR& p : t.joueurs) {
            if (round == 1) {
                p.Rondes.assign(1, RONDE{0, 0, 0, 0, 0, 0, 0});
            } else if (!p.Rondes.empty()) {
                p.Rondes.resize(static_cast<std::size_t>(round - 1)); // a round left behind is never kept
                p.Rondes.push_back(RONDE{round, TABLE_NOT_PAIRED, -1, RES_NONE, 0, 0, p.ExtraPts});
            }
            if (p.HandyTable != 0) p.HandyTable = HANDY_TABLE_SET;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    t.RondesJouees = static_cast<std::int16_t>(round);
    t.Modifie = MODIFIE_USER;
    return true;
}

void ClearRound(Tournament& t) {
    const auto index = static_cast<std::size_t>(t.RondesJouees - 1);
    for (JOUEUR& p : t.joueurs)
        if (index < p.Rondes.size()) p.Rondes[index] = RONDE{0, 0, 0, 0, 0, 0, 0};
}

void WriteEntry(JOUEUR& p, int round, const RONDE& entry) {
    if (p.Rondes.size() < static_cast<std::size_t>(round)) p.Rondes.resize(static_cast<std::size_t>(round));
    p.Rondes[static_cast<std::size_t>(round - 1)] = entry;
    p.Rondes.resize(static_cast<std::size_t>(round)); // NbRound is the round just written
}

void MarkAbsentees(Tournament& t) {
    const int r = t.RondesJouees;
    for (JOUEUR& p : t.joueurs) {
        const int status = PlayerRoundStatus(p, r);
        if (Plays(status)) continue;
        WriteEntry(p, r, RONDE{r, status == ABSENT_ABSENT ? TABLE_ABSENT : TABLE_FORFEIT, -1, RES_NONE, 0, 0, 0});
    }
}

int ByeResult(const TournamentHeader& h) {
    return h.ByeValue == 1 ? RES_BYE_HALF : h.ByeValue == 2 ? RES_BYE_0 : RES_BYE_1;
}

int PairingGroupCount(const TournamentHeader& h) {
    if (!h.CatSepares) return 1;
    int count = 1;
    for (std::size_t i = 1; i < 12 && !Trim(h.Val1[i]).empty(); ++i) ++count;
    return count;
}

bool InPairingGroup(const TournamentHeader& h, const JOUEUR& p, int group) {
    return !h.CatSepares || p.CatIndex == 100 * group;
}

std::vector<JOUEUR*> GroupPlayers(Tournament& t, int group) {
    std::vector<JOUEUR*> players;
    for (JOUEUR& p : t.joueurs)
        if (InPairingGroup(t.hdr, p, group)) players.push_back(&p);
    return players;
}

} // namespace kelo
