#include "RoundState.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

namespace dutch {
namespace {

bool IsPlayed(const RoundCell& cell) {
    if (cell.opponent == 0) return false;
    switch (cell.result) {
        case '1': case '=': case '0': case 'W': case 'D': case 'L': case ' ': return true;
        default: return false;
    }
}

int Acceleration(const Tournament& t, int id, int round) {
    auto player = t.acceleration.find(id);
    if (player == t.acceleration.end()) return 0;
    auto value = player->second.find(round);
    return value == player->second.end() ? 0 : value->second;
}

// Points after `rounds` rounds, by the results.
int PointsAfter(const Player& p, int rounds, const PointSystem& points) {
    int sum = 0;
    for (int r = 1; r <= rounds; ++r)
        if (const RoundCell* cell = CellOf(p, r)) sum += PointsOfCell(*cell, points);
    return sum;
}

void DerivePreference(Entrant& e) {
    int whites = 0, blacks = 0;
    for (Colour c : e.colours) (c == Colour::White ? whites : blacks)++;
    e.colourDiff = whites - blacks;
    if (e.colours.empty()) return;
    Colour last = e.colours.back();
    bool twiceSame = e.colours.size() >= 2 && e.colours[e.colours.size() - 2] == last;
    if (e.colourDiff > 1 || e.colourDiff < -1 || twiceSame) {
        e.strength = Strength::Absolute;
        e.preference = e.colourDiff > 1    ? Colour::Black
                       : e.colourDiff < -1 ? Colour::White
                                           : Opposite(last);
    } else if (e.colourDiff != 0) {
        e.strength = Strength::Strong;
        e.preference = e.colourDiff > 0 ? Colour::Black : Colour::White;
    } else {
        e.strength = Strength::Mild;
        e.preference = Opposite(last);
    }
}

int TpnOf(const Tournament& t, const Player& p) { return t.pairByRank && p.rank > 0 ? p.rank : p.id; }

// Paired in the round: a game, a forfeit either way, or the pairing-allocated bye.
bool PairedIn(const Player& p, int round) {
    const RoundCell* cell = CellOf(p, round);
    return cell != nullptr && (cell->opponent != 0 || cell->result == 'U');
}

// The numbers the last colour rule reads when `round` is paired: a player enters the tournament
// in the first round he is paired in, and until then (a late entry, absent from every round so
// far) has no number, so those listed after him move up. Once entered, he keeps his place.
std::map<int, int> EntryNumbers(const Tournament& t, int round,
                                const std::function<bool(const Player&)>& pairedNow) {
    std::vector<std::pair<int, int>> entered;  // (tpn, id)
    for (const Player& p : t.players) {
        bool before = false;
        for (int r = 1; r < round && !before; ++r) before = PairedIn(p, r);
        if (before || pairedNow(p)) entered.emplace_back(TpnOf(t, p), p.id);
    }
    std::sort(entered.begin(), entered.end());
    std::map<int, int> numbers;
    for (std::size_t i = 0; i < entered.size(); ++i)
        numbers[entered[i].second] = static_cast<int>(i) + 1;
    return numbers;
}

// Without a stated initial colour, the one round 1 was paired with: the highest-ranked player
// who played then had it when his number is odd, the other colour when it is even.
Colour InferredInitialColour(const Tournament& t) {
    const Player* first = nullptr;
    for (const Player& p : t.players) {
        const RoundCell* cell = CellOf(p, 1);
        if (cell == nullptr || cell->opponent < p.id || cell->colour == Colour::None) continue;
        if (first == nullptr || TpnOf(t, p) < TpnOf(t, *first)) first = &p;
    }
    if (first == nullptr) return Colour::White;
    Colour had = first->rounds.front().colour;
    std::map<int, int> numbers = EntryNumbers(t, 1, [](const Player& p) { return PairedIn(p, 1); });
    return numbers.at(first->id) % 2 == 1 ? had : Opposite(had);
}

}  // namespace

const RoundCell* CellOf(const Player& p, int round) {
    auto index = static_cast<std::size_t>(round - 1);
    return index < p.rounds.size() ? &p.rounds[index] : nullptr;
}

int PointsOfCell(const RoundCell& cell, const PointSystem& points) {
    switch (cell.result) {
        case '1': case 'W': return points.win;
        case '=': case 'D': return points.draw;
        case '0': case 'L': return points.loss;
        case '+': return points.forfeitWin;
        case '-': return points.forfeitLoss;
        case 'U': return points.pab;
        case 'F': return points.fullBye;
        case 'H': return points.halfBye;
        default: return points.zeroBye;
    }
}

int RoundToPair(const Tournament& t) {
    int last = 0;
    for (const Player& p : t.players)
        for (std::size_t r = 0; r < p.rounds.size(); ++r)
            if (p.rounds[r].opponent != 0 || p.rounds[r].result == 'U')
                last = std::max(last, static_cast<int>(r) + 1);
    return last + 1;
}

RoundState BuildRoundState(const Tournament& t, int round, bool useFileScores,
                           const std::set<int>& absent) {
    RoundState state;
    state.round = round;
    state.totalRounds = t.totalRounds;
    state.initialColour =
        t.initialColour == Colour::None ? InferredInitialColour(t) : t.initialColour;
    state.forbidden = t.forbidden;

    std::map<int, const Player*> byId;
    for (const Player& p : t.players) byId[p.id] = &p;
    auto scoreBefore = [&](const Player& p, int r) {
        return PointsAfter(p, r - 1, t.points) + Acceleration(t, p.id, r);
    };
    auto floatOf = [&](const Player& p, int r) {
        if (r < 1) return Float::None;
        const RoundCell* cell = CellOf(p, r);
        if (cell == nullptr) return Float::None;
        if (!IsPlayed(*cell)) {
            bool scored = cell->result == 'U' || PointsOfCell(*cell, t.points) > t.points.loss;
            return scored ? Float::Down : Float::None;
        }
        auto opponent = byId.find(cell->opponent);
        if (opponent == byId.end()) return Float::None;
        int mine = scoreBefore(p, r), theirs = scoreBefore(*opponent->second, r);
        return mine > theirs ? Float::Down : mine < theirs ? Float::Up : Float::None;
    };

    std::map<int, int> numbers =
        EntryNumbers(t, round, [&](const Player& p) { return absent.count(p.id) == 0; });
    for (const Player& p : t.players) {
        if (absent.count(p.id) != 0) continue;
        Entrant e;
        e.id = p.id;
        e.tpn = TpnOf(t, p);
        e.entryNumber = numbers.at(p.id);
        e.realScore = useFileScores ? p.points : PointsAfter(p, round - 1, t.points);
        e.score = e.realScore + Acceleration(t, p.id, round);
        for (int r = 1; r < round; ++r) {
            const RoundCell* cell = CellOf(p, r);
            if (cell != nullptr && IsPlayed(*cell)) {
                e.colours.push_back(cell->colour);
                e.opponents.push_back(cell->opponent);
                e.history += cell->colour == Colour::White ? 'w' : 'b';
            } else {
                ++e.unplayedRounds;
                e.history += '-';
            }
            if (cell == nullptr) continue;
            if (cell->result == 'U') e.byeEligible = false;
            if (!IsPlayed(*cell) && PointsOfCell(*cell, t.points) >= t.points.win)
                e.byeEligible = false;
        }
        DerivePreference(e);
        e.float1 = floatOf(p, round - 1);
        e.float2 = floatOf(p, round - 2);
        e.topscorer = round == t.totalRounds && e.realScore * 2 > (round - 1) * t.points.win;
        state.entrants.push_back(std::move(e));
    }
    std::sort(state.entrants.begin(), state.entrants.end(), [](const Entrant& a, const Entrant& b) {
        return a.score != b.score ? a.score > b.score : a.tpn < b.tpn;
    });
    return state;
}

}  // namespace dutch
