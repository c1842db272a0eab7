#include "scoring/TieBreaks.h"

#include <algorithm>
#include <array>
#include <functional>

#include "scoring/Points.h"

namespace kelo {

namespace {

constexpr int kHalfPoint = 2;
constexpr int kMostRemoved = 2;
using Removed = std::array<int, kMostRemoved>;

// Opponents' rounds without a game over the board count as draws for them.
bool CountsAsDraw(const RONDE& e) {
    return IsUnplayed(e.Result) || e.Table == TABLE_BYE || e.Table == TABLE_FORFEIT || e.Table == TABLE_ABSENT;
}

// How many values cut and median Buchholz drop (on each side, for the median).
int RemovedCount(int code, int k) {
    if (code == TB_BUCHOLTZ || k <= 4) return 0;
    const bool twice = code == TB_BUCHOLTZ_MED2 || code == TB_BUCHOLTZ_CUT2;
    return twice && k >= 9 ? 2 : 1;
}

// Keeps the c most extreme values seen so far, in order; a tie keeps the earlier value.
template <typename Before> void Keep(Removed& slots, int c, int value, Before before) {
    for (int j = 0; j < c; ++j) {
        auto& slot = slots[static_cast<std::size_t>(j)];
        if (!before(value, slot)) continue;
        std::copy_backward(&slot, slots.data() + c - 1, slots.data() + c);
        slot = value;
        return;
    }
}

int SubtractHeldAtZero(int sum, const Removed& slots, int c) {
    for (int j = 0; j < c; ++j)
        sum = std::max(0, sum - slots[static_cast<std::size_t>(j)]);
    return sum;
}

// Progressive score: each round's points weigh the number of rounds from it to the last.
int Cumulative(const TournamentHeader& h, const JOUEUR& p, int k) {
    if (IsRobin(h.Type)) return 0;
    int sum = 0;
    for (int i = 0; i < k; ++i) {
        const RONDE* e = EntryOf(p, i);
        if (!e || e->Table == TABLE_FORFEIT) continue;
        if (e->Table == TABLE_ABSENT)
            sum += BasePoints(h, AbsenceResultCode(h, p, i));
        else
            sum += BasePoints(h, e->Result) * (k - i);
    }
    return sum;
}

// Counts the considered rounds whose entry passes the test.
template <typename Test> int CountRounds(const JOUEUR& p, int k, Test test) {
    int count = 0;
    for (int i = 0; i < k; ++i)
        if (const RONDE* e = EntryOf(p, i); e && test(i, *e)) ++count;
    return count;
}

int Wins(const JOUEUR& p, int k) {
    return CountRounds(p, k, [](int, const RONDE& e) { return e.Result == RES_WIN || e.Result == RES_WIN_FF; });
}

int RoundsWithBlack(const JOUEUR& p, int k, bool winsOnly) {
    return CountRounds(p, k, [&](int i, const RONDE& e) {
        return !IsNonGame(p, i) && e.Color == -1 && (!winsOnly || e.Result == RES_WIN);
    });
}

} // namespace

TieBreakRun::TieBreakRun(const Tournament& t, int lastRound, Selected selected)
    : t_(t), k_(lastRound), selected_(std::move(selected)) {
    adjusted_.reserve(t.joueurs.size());
    for (const JOUEUR& j : t.joueurs)
        adjusted_.push_back(AdjustedScore(j));
}

int TieBreakRun::TieBreakValue(const JOUEUR& p, int slot) const {
    if (k_ == 0 || slot < 0 || slot >= kTieBreakSlots) return 0;
    return MethodValue(p, t_.hdr.Departages[static_cast<std::size_t>(slot)]);
}

int TieBreakRun::MethodValue(const JOUEUR& p, int code) const {
    switch (code) {
    case TB_BUCHOLTZ:
    case TB_BUCHOLTZ_MED1:
    case TB_BUCHOLTZ_MED2:
    case TB_BUCHOLTZ_CUT1:
    case TB_BUCHOLTZ_CUT2:
        return Buchholz(p, code);
    case TB_SONNEBORN:
        return SonnebornBerger(p);
    case TB_CUMULATIF:
        return Cumulative(t_.hdr, p, k_);
    case TB_BETWEEN:
        return DirectEncounter(p);
    case TB_KOYA:
        return Koya(p);
    case TB_NB_VICTOIRES:
        return Wins(p, k_);
    case TB_PERFORMANCE:
        return p.Performance;
    case TB_ARO:
        return AverageOpponentRating(p, false);
    case TB_ARO_CUT:
        return AverageOpponentRating(p, true);
    case TB_BLACK_PLAYED:
        return RoundsWithBlack(p, k_, false);
    case TB_BLACK_WINNED:
        return RoundsWithBlack(p, k_, true);
    default:
        return 0;
    }
}

int TieBreakRun::AdjustedScore(const JOUEUR& opponent) const {
    int score = 0;
    const int rounds = std::min(k_, opponent.NbRound());
    for (int i = 0; i < rounds; ++i) {
        const RONDE& e = opponent.Rondes[static_cast<std::size_t>(i)];
        score += CountsAsDraw(e) ? kHalfPoint : BasePoints(t_.hdr, e.Result);
    }
    return score;
}

int TieBreakRun::OpponentAdjustedScore(int ni) const {
    const auto position = t_.joueurs.PositionOfNi(ni);
    return position ? adjusted_[*position] : 0;
}

// An unplayed round faces a virtual opponent: the player's score before the round,
// the opposite of his result in it, and a draw in every later round.
template <typename Visit> void TieBreakRun::ForEachOpponentValue(const JOUEUR& p, Visit visit) const {
    int scoreBefore = 0;
    for (int i = 0; i < k_; ++i) {
        const RONDE* e = EntryOf(p, i);
        const int result = e ? e->Result : RES_NONE;
        const bool unplayed = IsNonGame(p, i) || IsUnplayed(result);
        visit(result, unplayed ? scoreBefore + OpponentPoints(t_.hdr, result) + kHalfPoint * (k_ - i - 1)
                               : OpponentAdjustedScore(e->Advers));
        scoreBefore += BasePoints(t_.hdr, result);
    }
}

int TieBreakRun::Buchholz(const JOUEUR& p, int code) const {
    const int c = RemovedCount(code, k_);
    Removed lowest;
    Removed highest;
    lowest.fill(4 * k_);
    highest.fill(0);
    int sum = 0;
    ForEachOpponentValue(p, [&](int, int value) {
        sum += value;
        Keep(lowest, c, value, std::less<>());
        Keep(highest, c, value, std::greater<>());
    });
    sum = SubtractHeldAtZero(sum, lowest, c);
    const bool median = code == TB_BUCHOLTZ_MED1 || code == TB_BUCHOLTZ_MED2;
    return median ? SubtractHeldAtZero(sum, highest, c) : sum;
}

int TieBreakRun::SonnebornBerger(const JOUEUR& p) const {
    int sum = 0;
    ForEachOpponentValue(p, [&sum](int result, int value) {
        if (IsWinClass(result))
            sum += value;
        else if (IsHalfClass(result))
            sum += value / 2;
    });
    return sum;
}

// Points scored against the opponents who made at least half of the maximum score.
int TieBreakRun::Koya(const JOUEUR& p) const {
    const int threshold = kHalfPoint * k_;
    int sum = 0;
    for (int i = 0; i < k_; ++i) {
        const RONDE* e = EntryOf(p, i);
        if (!e) continue;
        const JOUEUR* opponent = t_.joueurs.FindNodeByNi(e->Advers);
        if (opponent && opponent->Points >= threshold) sum += BasePoints(t_.hdr, e->Result);
    }
    return sum;
}

int TieBreakRun::DirectEncounter(const JOUEUR& p) const {
    if (k_ < 2 || p.Points == 0) return -1;
    if (!encounters_) encounters_.emplace(t_, selected_);
    return encounters_->Value(p);
}

} // namespace kelo
