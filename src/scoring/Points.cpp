#include "scoring/Points.h"

#include <algorithm>
#include <cstdlib>

namespace kelo {

const RONDE* EntryOf(const JOUEUR& p, int roundIndex) {
    return p.HasRound(roundIndex) ? &p.Rondes[static_cast<std::size_t>(roundIndex)] : nullptr;
}

bool IsNonGame(const JOUEUR& p, int roundIndex) {
    const RONDE* e = EntryOf(p, roundIndex);
    return !e || e->Table == TABLE_ABSENT || e->Table == TABLE_FORFEIT;
}

namespace {

bool IsRobinFamily(const TournamentHeader& h) { return IsRobin(h.Type); }

int ByeValuePoints(const TournamentHeader& h) {
    if (Is321(h.Type)) return h.Sw321Bye;
    return h.ByeValue == 0 ? 4 : h.ByeValue == 1 ? 2 : 0;
}

} // namespace

// One of the result codes of the model: a single known bit. A damaged entry
// holding anything else is worth nothing.
bool IsResultCode(int result) {
    constexpr int kKnownBits = 0x777F;
    return result > 0 && (result & (result - 1)) == 0 && (result & kKnownBits) != 0;
}

int BasePoints(const TournamentHeader& h, int result) {
    if (!IsResultCode(result)) return 0;
    if (IsBye(result)) return ByeValuePoints(h);
    if (IsWinClass(result)) return 4;
    if (IsHalfClass(result)) return 2;
    return 0;
}

int Points321(const TournamentHeader& h, int result) {
    switch (result) {
    case RES_WIN:
    case RES_WIN_FF: return h.Sw321Win;
    case RES_DRAW:
    case RES_HALF_ZERO:
    case RES_HALF_FF: return h.Sw321Nul;
    case RES_LOSS:
    case RES_ZERO_HALF:
    case RES_LOSS_FF: return h.Sw321Los;
    case RES_BYE_0: return h.Sw321Bye;
    default: return 0;
    }
}

int ByeResultCode(const TournamentHeader& h) {
    if (Is321(h.Type)) return RES_BYE_0;
    return h.ByeValue == 0 ? RES_WIN : h.ByeValue == 1 ? RES_DRAW : RES_LOSS;
}

int AbsenceResultCode(const TournamentHeader& h, const JOUEUR& p, int roundIndex) {
    if (h.AbsValue == 2 || roundIndex + 1 > h.AbsJusque) return RES_LOSS;
    int absences = 0;
    for (int i = 0; i <= roundIndex; ++i)
        if (const RONDE* e = EntryOf(p, i); e && e->Table == TABLE_ABSENT) ++absences;
    return absences <= h.AbsNbFois ? RES_DRAW : RES_LOSS;
}

int RoundPoints(const TournamentHeader& h, const JOUEUR& p, int roundIndex) {
    const RONDE* e = EntryOf(p, roundIndex);
    if (!e) return 0;
    if (Is321(h.Type)) return Points321(h, e->Result);
    if (IsRobinFamily(h)) return BasePoints(h, e->Result);
    if (IsBye(e->Result)) return BasePoints(h, ByeResultCode(h));
    if (e->Table == TABLE_ABSENT) return BasePoints(h, AbsenceResultCode(h, p, roundIndex));
    return BasePoints(h, e->Result);
}

int OpponentPoints(const TournamentHeader& h, int result) {
    if (IsBye(result)) return h.ByeValue == 0 ? 0 : h.ByeValue == 1 ? 2 : 4;
    if (IsWinClass(result)) return 0;
    if (IsHalfClass(result)) return 2;
    return 4;
}

int CountGames(const TournamentHeader& h, const JOUEUR& p, int lastRound) {
    const bool everyResult = IsRobinFamily(h) || IsAmerican(h.Type);
    int games = 0;
    for (int i = 0; i < lastRound; ++i) {
        const RONDE* e = EntryOf(p, i);
        if (!e) continue;
        if (everyResult ? e->Result != RES_NONE : !IsNonGame(p, i) && IsPlayed(e->Result)) ++games;
    }
    return games;
}

int SumPoints(const TournamentHeader& h, const JOUEUR& p, int lastRound) {
    int points = 0;
    for (int i = 0; i < lastRound; ++i) points += RoundPoints(h, p, i);
    return points;
}

int RoundPresencePoints321(const TournamentHeader& h, const JOUEUR& p, int roundIndex) {
    const RONDE* e = EntryOf(p, roundIndex);
    if (!Is321(h.Type) || !e) return 0;
    int points = 0;
    if (e->Result & 0xFF44) points += h.Sw321Pre;
    if (IsBye(e->Result) && h.Sw321PreBye) points += h.Sw321Pre;
    return points;
}

int PresencePoints321(const TournamentHeader& h, const JOUEUR& p, int lastRound) {
    int points = 0;
    for (int i = 0; i < lastRound; ++i) points += RoundPresencePoints321(h, p, i);
    return points;
}

int UsedRating(const TournamentHeader& h, const JOUEUR& p) {
    switch (h.EloUsed) {
    case 0: return p.Elo != 0 ? p.Elo : p.EloFide;
    case 1: return p.EloFide != 0 ? p.EloFide : p.Elo;
    default: return p.Elo > p.EloFide ? p.Elo : p.EloFide;
    }
}

int StandingScore(const TournamentHeader& h, const JOUEUR& p) {
    return IsAmerican(h.Type) ? p.AmericainPts : p.Points + p.ExtraPts + p.SpecialPts;
}

void ApplyExtraPoints(Tournament& t) {
    std::array<ExtraPointBracket, kExtraPointBrackets> brackets = t.hdr.Xtra;
    std::stable_sort(brackets.begin(), brackets.end(),
                     [](const ExtraPointBracket& a, const ExtraPointBracket& b) { return a.Elo > b.Elo; });
    for (JOUEUR& p : t.joueurs) {
        const int rating = UsedRating(t.hdr, p);
        for (const ExtraPointBracket& b : brackets) {
            if (b.Elo == 0) break;
            if (b.Elo <= rating) {
                p.ExtraPts = b.Pts;
                break;
            }
        }
    }
}

} // namespace kelo
