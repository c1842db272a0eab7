#include "RoundPairer.h"

#include "BestMatchings.h"
#include "Colours.h"
#include "Completion.h"
#include "Matching.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace dutch {
namespace detail {

RoundPairer::RoundPairer(const RoundState& state, Tuning tuning)
    : s_(state), n_(static_cast<int>(state.entrants.size())), tuning_(tuning) {
    std::map<int, int> indexOf;
    for (int i = 0; i < n_; ++i) indexOf[E(i).id] = i;
    compat_.assign(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_), 1);
    auto forbid = [&](int a, int b) {
        compat_[Index(a, b)] = 0;
        compat_[Index(b, a)] = 0;
    };
    for (int i = 0; i < n_; ++i) {
        forbid(i, i);
        for (int opponent : E(i).opponents)
            if (auto o = indexOf.find(opponent); o != indexOf.end()) forbid(i, o->second);
        for (int j = i + 1; j < n_; ++j)
            if (!ColoursAllowMeeting(E(i), E(j))) forbid(i, j);
    }
    for (auto [a, b] : s_.forbidden) {
        auto ia = indexOf.find(a), ib = indexOf.find(b);
        if (ia != indexOf.end() && ib != indexOf.end()) forbid(ia->second, ib->second);
    }
    level_.resize(static_cast<std::size_t>(n_));
    int level = -1;
    for (int i = 0; i < n_; ++i) {
        if (i == 0 || E(i).score != E(i - 1).score) ++level;
        level_[static_cast<std::size_t>(i)] = level;
    }
    role_.assign(static_cast<std::size_t>(n_), Role::Out);
    fixed_.assign(static_cast<std::size_t>(n_), 0);
    bsn_.assign(static_cast<std::size_t>(n_), -1);
    rbsn_.assign(static_cast<std::size_t>(n_), -1);
}

// The lowest score at which the bye can go while the whole round still pairs.
bool RoundPairer::FindByeLevel() {
    std::vector<int> all(static_cast<std::size_t>(n_));
    for (int i = 0; i < n_; ++i) all[static_cast<std::size_t>(i)] = i;
    auto meet = [this](int a, int b) { return CanMeet(a, b); };
    if (n_ % 2 == 0) return CanComplete(all, meet, [](int) { return false; });
    for (int level = n_ > 0 ? Level(n_ - 1) : -1; level >= 0; --level) {
        auto atLevel = [this, level](int a) { return E(a).byeEligible && Level(a) == level; };
        if (std::none_of(all.begin(), all.end(), atLevel)) continue;
        if (CanComplete(all, meet, atLevel)) {
            byeLevel_ = level;
            return true;
        }
    }
    return false;
}

std::optional<RoundPairing> RoundPairer::Run() {
    if (!FindByeLevel()) return std::nullopt;
    std::vector<std::vector<int>> groups;
    for (int i = 0; i < n_; ++i) {
        if (i == 0 || Level(i) != Level(i - 1)) groups.emplace_back();
        groups.back().push_back(i);
    }
    std::vector<int> mdps;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<int> rest;
        for (std::size_t h = g + 1; h < groups.size(); ++h)
            rest.insert(rest.end(), groups[h].begin(), groups[h].end());
        std::vector<int> next = g + 1 < groups.size() ? groups[g + 1] : std::vector<int>{};
        std::vector<int> floaters;
        if (!PairBracket(mdps, groups[g], next, rest, floaters)) return std::nullopt;
        mdps = std::move(floaters);
    }
    if (mdps.size() > 1 || (mdps.size() == 1 && !E(mdps.front()).byeEligible))
        return std::nullopt;

    std::sort(committed_.begin(), committed_.end(), [this](auto x, auto y) {
        int xTop = std::max(E(x.first).score, E(x.second).score);
        int yTop = std::max(E(y.first).score, E(y.second).score);
        if (xTop != yTop) return xTop > yTop;
        int xSum = E(x.first).score + E(x.second).score;
        int ySum = E(y.first).score + E(y.second).score;
        if (xSum != ySum) return xSum > ySum;
        return std::min(x.first, x.second) < std::min(y.first, y.second);
    });
    RoundPairing result;
    for (auto [a, b] : committed_) {
        Colour ca = AllocateColour(E(a), E(b), s_.initialColour);
        result.boards.push_back(ca == Colour::White ? Board{E(a).id, E(b).id}
                                                    : Board{E(b).id, E(a).id});
    }
    if (mdps.size() == 1) result.bye = E(mdps.front()).id;
    return result;
}

bool RoundPairer::PairBracket(const std::vector<int>& mdps, const std::vector<int>& residents,
                              const std::vector<int>& next, const std::vector<int>& rest,
                              std::vector<int>& floaters) {
    rest_ = rest;
    nextGroup_ = next;
    bool wholeRest = mdps.size() + residents.size() + rest.size() <= tuning_.wholeRestLimit;
    // Looking one bracket ahead only tells downfloaters apart, and only when some choice of
    // them would pair worse there: a bracket solved alone whose downfloaters the next bracket
    // absorbs as well as any could is already the best.
    bool alone = !wholeRest && !next.empty();
    auto meet = [this](int a, int b) { return CanMeet(a, b); };
    auto byeHere = [this](int a) { return E(a).byeEligible && Level(a) == byeLevel_; };
    bool c9 = false;
    for (;;) {
        next_ = alone ? std::vector<int>{} : next;
        Stage stage;
        stage.c9 = c9;
        stage.setWindow = tuning_.setWindow;
        stage.mdps = mdps;
        stage.residents = residents;
        std::vector<std::pair<int, int>> pairs;
        floaters.clear();
        bool ok = SolveBracket(stage, wholeRest, pairs, floaters);
        for (int i : mdps) RoleOf(i) = Role::Out;
        for (int i : residents) RoleOf(i) = Role::Out;
        if (alone && !(ok && NextBracketAtBest(floaters))) {
            alone = false;
            continue;
        }
        if (ok && !wholeRest && !alone) {
            std::vector<int> left = floaters;
            left.insert(left.end(), rest.begin(), rest.end());
            ok = CanComplete(left, meet, byeHere);
        }
        if (!ok && !wholeRest) {
            wholeRest = true;
            continue;
        }
        if (!ok) return false;
        // The bye's assignee is chosen by C9 only here, the candidates being otherwise equal up
        // to C8; it needs the bye in the graph, hence the whole rest.
        if (!c9 && C9CouldChoose(stage, floaters)) {
            c9 = true;
            wholeRest = true;
            continue;
        }
        committed_.insert(committed_.end(), pairs.begin(), pairs.end());
        return true;
    }
}

// Whether C9 is in force in this bracket and could pick another assignee than the candidate
// found without it: the bracket downfloats one player only, of the bye's score, so the bye is
// his (every other player of that score is paired here), and a player who could take the bye
// in his place has fewer unplayed games. The number of downfloaters is the same for every
// candidate that is best by C1-C8, so one of them tells.
bool RoundPairer::C9CouldChoose(const Stage& stage, const std::vector<int>& floaters) const {
    if (floaters.size() != 1 || Level(floaters.front()) != byeLevel_) return false;
    int assignee = E(floaters.front()).unplayedRounds;
    auto better = [&](int a) {
        return E(a).byeEligible && Level(a) == byeLevel_ && E(a).unplayedRounds < assignee;
    };
    return std::any_of(stage.mdps.begin(), stage.mdps.end(), better) ||
           std::any_of(stage.residents.begin(), stage.residents.end(), better);
}

// C8 at its best: with these downfloaters the next bracket pairs every one of them and all its
// residents but (at most) one, which is the most pairs and the lowest downfloater scores any
// choice could give it, and it does so in a pairing with which the whole round completes (C4
// rules the next bracket's own pairing too). A quick witness first, then the exact count.
bool RoundPairer::NextBracketAtBest(const std::vector<int>& floaters) const {
    auto meet = [this](int a, int b) { return CanMeet(a, b); };
    auto byeHere = [this](int a) { return E(a).byeEligible && Level(a) == byeLevel_; };
    std::vector<int> all = floaters;
    all.insert(all.end(), rest_.begin(), rest_.end());
    if (floaters.empty()) return CanComplete(all, meet, byeHere);
    const std::vector<int>& next = nextGroup_;
    if (next.size() < floaters.size()) return false;
    // A downfloater paired there counts twice: fewer of them is worse whatever the residents do.
    std::size_t wanted = 2 * floaters.size() + (next.size() - floaters.size()) / 2;
    if (NextBracketWitness(floaters)) return true;
    // Beyond this the count would cost more than the solve it spares: say no, and solve.
    if (all.size() > kWholeRestLimit) return false;

    std::vector<char> isFloater(static_cast<std::size_t>(n_), 0), inNext(isFloater);
    for (int f : floaters) isFloater[static_cast<std::size_t>(f)] = 1;
    for (int r : next) inNext[static_cast<std::size_t>(r)] = 1;
    auto inside = [&](int a, int b) -> std::size_t {
        bool fa = isFloater[static_cast<std::size_t>(a)], fb = isFloater[static_cast<std::size_t>(b)];
        bool na = inNext[static_cast<std::size_t>(a)], nb = inNext[static_cast<std::size_t>(b)];
        return (na && nb) ? 1 : (fa && nb) || (na && fb) ? 2 : 0;
    };
    auto count = static_cast<int>(all.size());
    bool odd = count % 2 == 1;
    // Every pair outweighs any pairs inside the next bracket: complete first.
    const auto pair = static_cast<std::int64_t>(2 * count + 1);
    std::vector<WeightedEdge<std::int64_t>> edges;
    for (int i = 0; i < count; ++i) {
        int a = all[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < count; ++j) {
            int b = all[static_cast<std::size_t>(j)];
            if (CanMeet(a, b))
                edges.push_back({i, j, pair + static_cast<std::int64_t>(inside(a, b))});
        }
        if (odd && byeHere(a)) edges.push_back({i, count, pair});
    }
    std::vector<int> mate = MaxWeightMatching<std::int64_t>(count + (odd ? 1 : 0), edges);
    std::size_t inNextBracket = 0;
    for (int i = 0; i < count; ++i) {
        int m = mate[static_cast<std::size_t>(i)];
        if (m < 0) return false;
        if (m > i && m < count)
            inNextBracket += inside(all[static_cast<std::size_t>(i)], all[static_cast<std::size_t>(m)]);
    }
    return inNextBracket >= wanted;
}

// A pairing that shows the next bracket at its best, found greedily: each downfloater with the
// first resident he may meet, the residents with each other in order, the rest completed.
bool RoundPairer::NextBracketWitness(const std::vector<int>& floaters) const {
    const std::vector<int>& next = nextGroup_;
    std::vector<char> used(next.size(), 0);
    for (int f : floaters) {
        std::size_t j = 0;
        while (j < next.size() && (used[j] || !CanMeet(f, next[j]))) ++j;
        if (j == next.size()) return false;
        used[j] = 1;
    }
    std::vector<int> left;
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (used[i]) continue;
        used[i] = 1;
        std::size_t j = i + 1;
        while (j < next.size() && (used[j] || !CanMeet(next[i], next[j]))) ++j;
        if (j == next.size())
            left.push_back(next[i]);
        else
            used[j] = 1;
    }
    if (left.size() > (next.size() - floaters.size()) % 2) return false;
    left.insert(left.end(), rest_.begin() + static_cast<std::ptrdiff_t>(next.size()), rest_.end());
    return CanComplete(
        left, [this](int a, int b) { return CanMeet(a, b); },
        [this](int a) { return E(a).byeEligible && Level(a) == byeLevel_; });
}

// The remainder's first candidate, S1[i] against S2[i], when it fails no criterion at all: the
// rules accept it at once, and so do we, without building the matching (round 1 of a big open
// is one such bracket of thousands).
bool RoundPairer::NaturalIsPerfect(const Stage& stage, std::vector<std::pair<int, int>>& pairs,
                                   std::vector<int>& floaters) {
    const std::vector<int>& r = stage.remainder;
    std::size_t p = r.size() / 2;
    for (std::size_t i = 0; i < p; ++i) {
        const Entrant& a = E(r[i]);
        const Entrant& b = E(r[p + i]);
        if (!CanMeet(r[i], r[p + i])) return false;
        ColourFailures c = FailuresOf(a, b, AllocateColour(a, b, s_.initialColour));
        if (c.beyondTwo + c.thirdInRow + c.preference + c.strong != 0) return false;
    }
    std::vector<int> left;
    for (int m : stage.mdps)
        if (!Fixed(m)) left.push_back(m);
    if (r.size() % 2 == 1) {
        const Entrant& f = E(r.back());
        if (f.float1 == Float::Down || f.float2 == Float::Down) return false;
        left.push_back(r.back());
    }
    if (C9CouldChoose(stage, left)) return false;
    if (rest_.empty()) {
        if (!left.empty()) {
            const Entrant& f = E(left.front());
            bool bye = left.size() == 1 && f.byeEligible && Level(left.front()) == byeLevel_;
            if (!bye) return false;
        }
    } else if (!NextBracketAtBest(left)) {
        return false;
    }
    for (std::size_t i = 0; i < p; ++i) pairs.emplace_back(r[i], r[p + i]);
    floaters = left;
    return true;
}

bool RoundPairer::SolveBracket(Stage& stage, bool wholeRest,
                               std::vector<std::pair<int, int>>& pairs,
                               std::vector<int>& floaters) {
    for (std::size_t i = 0; i < stage.mdps.size(); ++i) {
        RoleOf(stage.mdps[i]) = Role::Mdp;
        bsn_[static_cast<std::size_t>(stage.mdps[i])] = static_cast<int>(i);
        Fixed(stage.mdps[i]) = 0;
    }
    for (std::size_t i = 0; i < stage.residents.size(); ++i) {
        RoleOf(stage.residents[i]) = Role::Resident;
        bsn_[static_cast<std::size_t>(stage.residents[i])] = static_cast<int>(i);
        Fixed(stage.residents[i]) = 0;
    }
    for (int i : rest_) RoleOf(i) = Role::Lower;
    for (int i : next_) RoleOf(i) = Role::Next;

    auto width = [](std::size_t count) { return static_cast<unsigned>(std::bit_width(count)); };
    if (!stage.mdps.empty()) {
        unsigned block = width(stage.residents.size());
        std::size_t chunk = std::max<std::size_t>(1, kOrderBits / std::max(1u, block));
        stage.orderPositions.assign(stage.mdps.begin(),
                                    stage.mdps.begin() + static_cast<std::ptrdiff_t>(
                                        std::min(chunk, stage.mdps.size())));
        auto mate = SolveStage(stage, wholeRest);
        if (!mate) return false;
        auto pairedMdps = [&] {
            std::vector<int> paired;
            for (int m : stage.mdps) {
                int o = (*mate)[static_cast<std::size_t>(m)];
                if (o >= 0 && RoleOf(o) == Role::Resident) paired.push_back(m);
            }
            return paired;
        };
        std::vector<int> paired = pairedMdps();
        // Their number is the same in every best candidate: when all are told apart, so is
        // the set.
        if (!paired.empty() && Bsn(paired.back()) >= static_cast<int>(stage.setWindow)) {
            stage.setWindow = static_cast<unsigned>(stage.mdps.size());
            mate = SolveStage(stage, wholeRest);
            if (!mate) return false;
            paired = pairedMdps();
        }
        if (!SettleOrder(stage, wholeRest, *mate, paired, stage.residents, block, pairs))
            return false;
        for (int m : stage.mdps)
            if (!Fixed(m)) RoleOf(m) = Role::Limbo;
    }

    stage.phaseTwo = true;
    for (int r : stage.residents)
        if (!Fixed(r)) {
            rbsn_[static_cast<std::size_t>(r)] = static_cast<int>(stage.remainder.size());
            stage.remainder.push_back(r);
        }
    stage.pairsInRemainder = static_cast<int>(stage.remainder.size() / 2);
    // The lower member of each pair is its S1 player, so the first remainder numbers can be
    // ordered before the exchange is known.
    unsigned block = width(stage.remainder.size());
    std::size_t chunk = std::max<std::size_t>(1, kOrderBits / std::max(1u, block));
    stage.orderPositions.assign(
        stage.remainder.begin(),
        stage.remainder.begin() +
            static_cast<std::ptrdiff_t>(std::min(chunk, stage.remainder.size())));
    if (NaturalIsPerfect(stage, pairs, floaters)) return true;
    auto countPairs = [&](const std::vector<int>& mate) {
        int count = 0;
        for (int r : stage.remainder) {
            int o = mate[static_cast<std::size_t>(r)];
            if (o >= 0 && RoleOf(o) == Role::Resident && Rbsn(o) > Rbsn(r)) ++count;
        }
        return count;
    };
    auto solveCountingPairs = [&]() -> std::optional<std::vector<int>> {
        auto mate = SolveStage(stage, wholeRest);
        if (!mate) return mate;
        if (int p = countPairs(*mate); p != stage.pairsInRemainder) {
            stage.pairsInRemainder = p;
            mate = SolveStage(stage, wholeRest);
        }
        return mate;
    };
    auto exchanged = [&](const std::vector<int>& mate) {
        return std::any_of(stage.remainder.begin(), stage.remainder.end(), [&](int r) {
            int o = mate[static_cast<std::size_t>(r)];
            return Rbsn(r) >= stage.pairsInRemainder && o >= 0 && RoleOf(o) == Role::Resident &&
                   Rbsn(o) > Rbsn(r);
        });
    };
    std::optional<std::vector<int>> mate;
    if (stage.remainder.size() > tuning_.coarseFrom) {
        std::vector<int> first = stage.orderPositions;
        stage.coarse = true;
        stage.orderPositions.clear();
        mate = solveCountingPairs();
        if (!mate) return false;
        if (exchanged(*mate)) {
            stage.coarse = false;
            stage.orderPositions = first;
            mate.reset();
        }
    }
    if (!mate) mate = solveCountingPairs();
    if (!mate) return false;
    if (!stage.coarse && MovedBeyondWindow(stage, *mate)) {
        stage.setWindow = static_cast<unsigned>(stage.remainder.size());
        mate = solveCountingPairs();
        if (!mate) return false;
    }
    std::vector<int> s1, s2;
    for (int r : stage.remainder) {
        int o = (*mate)[static_cast<std::size_t>(r)];
        bool lowerOfPair = o >= 0 && RoleOf(o) == Role::Resident && Rbsn(o) > Rbsn(r);
        (lowerOfPair ? s1 : s2).push_back(r);
    }
    stage.s1Known = true;
    inS1_.assign(static_cast<std::size_t>(n_), 0);
    for (int r : s1) inS1_[static_cast<std::size_t>(r)] = 1;
    if (!SettleOrder(stage, wholeRest, *mate, s1, s2, block, pairs)) return false;

    for (int m : stage.mdps)
        if (!Fixed(m)) floaters.push_back(m);
    for (int r : stage.remainder)
        if (!Fixed(r)) floaters.push_back(r);
    return true;
}

// Whether the exchange moves a player the window does not tell apart. When it moves none, every
// best candidate moves the same players: they agree on the window, and the exchange's size,
// which a higher field fixes, leaves none to move outside it.
bool RoundPairer::MovedBeyondWindow(const Stage& stage, const std::vector<int>& mate) const {
    int p = stage.pairsInRemainder;
    auto w = static_cast<int>(stage.setWindow);
    return std::any_of(stage.remainder.begin(), stage.remainder.end(), [&](int r) {
        int o = mate[static_cast<std::size_t>(r)];
        bool lowerOfPair = o >= 0 && RoleOf(o) == Role::Resident && Rbsn(o) > Rbsn(r);
        bool movedOut = Rbsn(r) < p && !lowerOfPair, movedIn = Rbsn(r) >= p && lowerOfPair;
        return (movedOut && Rbsn(r) < p - w) || (movedIn && Rbsn(r) >= p + w);
    });
}

// Settles the order of generation among the pairings that are best by every criterion: each
// S1 player in turn gets the lowest partner it can. The duals of the last solve rule out every
// partner whose pair has slack. Once every player whose order that solve weighed is paired, they
// describe the best pairings of the rest (without blossom duals), and an alternating path from
// the current pairing shows that a lower partner is possible without a solve; on a bipartite
// graph, a search that finds none shows that it is not. Otherwise a solve ranks the partners of
// the next positions.
bool RoundPairer::SettleOrder(Stage& stage, bool wholeRest, std::vector<int>& mate,
                              const std::vector<int>& positions,
                              const std::vector<int>& candidates, unsigned blockWidth,
                              std::vector<std::pair<int, int>>& pairs) {
    bool paths = tuning_.settleByPaths && !wholeRest;
    // S1 joined to S2 alone, the next bracket out of the graph.
    bool bipartite = stage.phaseTwo && stage.s1Known && next_.empty();
    // The solve that settled S1 saw pairs inside S1 too, and its blossoms may hold duals.
    if (paths && bipartite && stage.orderPositions.empty() && !vertexDualsOnly_) {
        auto solved = SolveStage(stage, wholeRest);
        if (!solved) return false;
        mate = std::move(*solved);
    }
    std::optional<BestMatchings> best;
    std::vector<int> weighed;  // whose order the last solve weighed
    bool complete = false;  // whether a failed search proves that no best pairing remains
    auto describe = [&] {
        best.reset();
        weighed = stage.orderPositions;
        complete = bipartite && vertexDualsOnly_;
        if (!paths) return;
        auto tight = [&](int a, int b) { return InGraph(a, b, stage, wholeRest) && mayPair_(a, b); };
        std::function<bool(const std::vector<int>&)> accept;
        if (!vertexDualsOnly_) accept = blossomsFull_;
        best.emplace(mate, InSolve(stage, wholeRest), tight, mustPair_, accept);
    };
    describe();
    std::size_t chunk = std::max<std::size_t>(1, kOrderBits / std::max(1u, blockWidth));
    auto fix = [&](int u) {
        int v = mate[static_cast<std::size_t>(u)];
        Fixed(u) = Fixed(v) = 1;
        pairs.emplace_back(u, v);
    };
    // The lowest partner of u, when it is known without a solve.
    auto partnerKnown = [&](int u) {
        bool pure = best && std::all_of(weighed.begin(), weighed.end(), [&](int w) { return Fixed(w); });
        for (int c : candidates) {
            if (Fixed(c) || !CanMeet(u, c) || !mayPair_(u, c)) continue;
            // The order weighs only partners below u: an exchanged one above it is for a solve.
            if (stage.phaseTwo && Rbsn(c) < Rbsn(u) && mate[static_cast<std::size_t>(u)] != c)
                return false;
            if (pure && best->Settle(u, c)) return true;
            if (!pure && mate[static_cast<std::size_t>(u)] == c) return !best || best->Settle(u, c);
            if (!(pure && complete)) return false;
        }
        return false;
    };
    std::size_t i = 0;
    while (i < positions.size()) {
        int u = positions[i];
        bool ordered = std::find(stage.orderPositions.begin(), stage.orderPositions.end(), u) !=
                       stage.orderPositions.end();
        if (ordered) {
            if (best) best->Settle(u, mate[static_cast<std::size_t>(u)]);
            fix(u);
            ++i;
            continue;
        }
        if (partnerKnown(u)) {
            fix(u);
            ++i;
            continue;
        }
        std::size_t end = std::min(positions.size(), i + chunk);
        stage.orderPositions.assign(positions.begin() + static_cast<std::ptrdiff_t>(i),
                                    positions.begin() + static_cast<std::ptrdiff_t>(end));
        auto solved = SolveStage(stage, wholeRest);
        if (!solved) return false;
        mate = std::move(*solved);
        describe();
    }
    stage.orderPositions.clear();
    return true;
}

}  // namespace detail

std::optional<RoundPairing> PairRound(const RoundState& state) {
    return detail::RoundPairer(state).Run();
}

namespace detail {

std::optional<RoundPairing> PairRoundTuned(const RoundState& state, const Tuning& tuning) {
    return RoundPairer(state, tuning).Run();
}

}  // namespace detail

}  // namespace dutch
