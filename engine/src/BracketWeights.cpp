#include "RoundPairer.h"

#include "Colours.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <string>

namespace dutch::detail {

// The players of a solve: the bracket's not yet paired, then the rest or the next bracket.
std::vector<int> RoundPairer::InSolve(const Stage& stage, bool wholeRest) const {
    std::vector<int> local;
    for (const auto* group : {&stage.mdps, &stage.residents})
        for (int i : *group)
            if (!fixed_[static_cast<std::size_t>(i)]) local.push_back(i);
    const std::vector<int>& below = wholeRest ? rest_ : next_;
    local.insert(local.end(), below.begin(), below.end());
    return local;
}

std::optional<std::vector<int>> RoundPairer::SolveStage(const Stage& stage, bool wholeRest) {
    std::vector<int> local = InSolve(stage, wholeRest);
    std::size_t bracketCount = local.size() - (wholeRest ? rest_.size() : next_.size());
    auto vertices = static_cast<int>(local.size());
    if (vertices > kLargestMatching)
        throw PairingTooLarge("a bracket of " + std::to_string(bracketCount) + " players (" +
                              std::to_string(vertices) + " with those it must look at) is more " +
                              "than one matching pairs in time; the largest is " +
                              std::to_string(kLargestMatching));
    bool hasBye = wholeRest && vertices % 2 == 1;
    WeightedGraph g(vertices + (hasBye ? 1 : 0));
    auto pairsMax = static_cast<std::uint64_t>(vertices / 2 + 1);
    auto bracketMax = static_cast<std::uint64_t>(bracketCount + 1);

    f_ = Fields{};
    if (wholeRest) f_.complete = g.AddField(pairsMax);
    if (hasBye) f_.pab = g.AddField(static_cast<std::uint64_t>(Level(n_ - 1) + 1));
    f_.c6 = g.AddField(bracketMax);
    // Fields that cannot differ between the matchings of this solve are left out: the fewer
    // bits, the faster the matching. The remainder pairs residents only, all of one score.
    bool mdpPairs = !stage.phaseTwo;
    bool topscorers = false;
    for (std::size_t k = 0; k < bracketCount; ++k) {
        int lv = Level(local[k]);
        if (mdpPairs && f_.c7.count(lv) == 0) f_.c7[lv] = g.AddField(bracketMax);
        topscorers = topscorers || E(local[k]).topscorer;
    }
    if (!next_.empty()) {
        f_.c8 = g.AddField(pairsMax);
        std::vector<int> levels;
        for (std::size_t k = 0; k < bracketCount; ++k) levels.push_back(Level(local[k]));
        levels.push_back(Level(next_.front()));
        std::sort(levels.begin(), levels.end());
        for (int lv : levels)
            if (f_.c8Scores.count(lv) == 0)
                f_.c8Scores[lv] = g.AddField(static_cast<std::uint64_t>(vertices + 1));
    }
    if (hasBye && stage.c9) f_.c9 = g.AddField(static_cast<std::uint64_t>(s_.round + 1));
    if (topscorers) {
        f_.c10 = g.AddField(bracketMax);
        f_.c11 = g.AddField(bracketMax);
    }
    f_.c12 = g.AddField(bracketMax);
    f_.c13 = g.AddField(bracketMax);
    f_.c14 = g.AddField(bracketMax);
    if (mdpPairs) f_.c15 = g.AddField(bracketMax);
    f_.c16 = g.AddField(bracketMax);
    if (mdpPairs) {
        f_.c17 = g.AddField(bracketMax);
        f_.c18 = g.AddField(bracketMax);
        std::vector<int> mdpLevels;
        for (int m : stage.mdps)
            if (!Fixed(m)) mdpLevels.push_back(Level(m));
        mdpLevels.erase(std::unique(mdpLevels.begin(), mdpLevels.end()), mdpLevels.end());
        for (int lv : mdpLevels) f_.c19[lv] = g.AddField(bracketMax);
        f_.c20 = g.AddField(bracketMax);
        for (int lv : mdpLevels) f_.c21[lv] = g.AddField(bracketMax);
    }
    if (!stage.phaseTwo) {
        if (!stage.mdps.empty())
            f_.mdpSet = g.AddFieldBits(std::min<unsigned>(
                stage.setWindow, static_cast<unsigned>(stage.mdps.size())));
        for (int m : stage.orderPositions)
            f_.order[m] = g.AddField(static_cast<std::uint64_t>(stage.residents.size()));
    } else {
        auto nr = static_cast<std::uint64_t>(stage.remainder.size());
        auto p = static_cast<unsigned>(stage.pairsInRemainder);
        f_.exchangeSize = g.AddField(pairsMax);
        if (!stage.coarse) {
            f_.exchangeSum = g.AddField(nr * pairsMax);
            f_.movedOutWidth = std::min(stage.setWindow, p);
            f_.movedInWidth = std::min(stage.setWindow, static_cast<unsigned>(nr) - p);
            f_.movedOut = g.AddFieldBits(f_.movedOutWidth + 1 +
                                         static_cast<unsigned>(std::bit_width(pairsMax)));
            f_.movedIn = g.AddFieldBits(f_.movedInWidth + 1);
        }
        for (int u : stage.orderPositions) f_.order[u] = g.AddField(nr);
    }

    for (int x = 0; x < vertices; ++x) {
        int a = local[static_cast<std::size_t>(x)];
        for (int y = x + 1; y < vertices; ++y) {
            int b = local[static_cast<std::size_t>(y)];
            if (!InGraph(a, b, stage, wholeRest)) continue;
            Role ra = RoleOf(a), rb = RoleOf(b);
            bool bracketPair = BracketPair(a, b, stage);
            g.AddEdge(x, y);
            if (wholeRest) g.Add(f_.complete, 1);
            if (bracketPair) {
                AddBracketPair(g, a, b, stage);
                continue;
            }
            if (f_.c8 < 0) continue;
            bool aNext = ra == Role::Next, bNext = rb == Role::Next;
            bool aIn = InBracket(ra), bIn = InBracket(rb);
            if ((aNext && (bNext || bIn)) || (bNext && aIn)) {
                g.Add(f_.c8, 1);
                g.Add(f_.c8Scores[Level(a)], 1);
                g.Add(f_.c8Scores[Level(b)], 1);
            }
        }
        if (hasBye && E(a).byeEligible) {
            g.AddEdge(x, vertices);
            g.Add(f_.complete, 1);
            g.Add(f_.pab, static_cast<std::uint64_t>(Level(a)));
            if (InBracket(RoleOf(a)))
                g.Add(f_.c9, static_cast<std::uint64_t>(s_.round - E(a).unplayedRounds));
        }
    }

    WeightedGraph::Solution solution = g.Solve(tuning_.sparseFrom);
    const std::vector<int>& localMate = solution.mate;
    std::vector<int> localOf(static_cast<std::size_t>(n_), -1);
    for (int x = 0; x < vertices; ++x)
        localOf[static_cast<std::size_t>(local[static_cast<std::size_t>(x)])] = x;
    auto shared = std::make_shared<std::vector<int>>(std::move(localOf));
    mayPair_ = [localOf = shared, mayPair = solution.mayPair](int a, int b) {
        int x = (*localOf)[static_cast<std::size_t>(a)];
        int y = (*localOf)[static_cast<std::size_t>(b)];
        return x >= 0 && y >= 0 && mayPair(x, y);
    };
    mustPair_ = [localOf = shared, mustPair = solution.mustPair](int a) {
        int x = (*localOf)[static_cast<std::size_t>(a)];
        return x >= 0 && mustPair(x);
    };
    vertexDualsOnly_ = solution.vertexDualsOnly;
    blossomsFull_ = [localOf = shared, local, full = solution.blossomsFull](
                        const std::vector<int>& mate) {
        std::vector<int> byVertex(local.size(), -1);
        for (std::size_t x = 0; x < local.size(); ++x)
            if (int m = mate[static_cast<std::size_t>(local[x])]; m >= 0)
                byVertex[x] = (*localOf)[static_cast<std::size_t>(m)];
        return full(byVertex);
    };
    std::vector<int> mate(static_cast<std::size_t>(n_), -1);
    for (int x = 0; x < vertices; ++x) {
        int m = localMate[static_cast<std::size_t>(x)];
        if (m < 0) {
            if (wholeRest) return std::nullopt;
            continue;
        }
        mate[static_cast<std::size_t>(local[static_cast<std::size_t>(x)])] =
            m == vertices ? kBye : local[static_cast<std::size_t>(m)];
    }
    return mate;
}

// A pair the bracket's own criteria weigh: in the remainder, a resident of S1 with one of S2
// once the exchange is settled.
bool RoundPairer::BracketPair(int a, int b, const Stage& stage) const {
    Role ra = RoleOf(a), rb = RoleOf(b);
    if (!InBracket(ra) || !InBracket(rb)) return false;
    if (!stage.phaseTwo) return !(ra == Role::Mdp && rb == Role::Mdp);
    return ra == Role::Resident && rb == Role::Resident &&
           (!stage.s1Known ||
            inS1_[static_cast<std::size_t>(a)] != inS1_[static_cast<std::size_t>(b)]);
}

// Whether the solve's graph holds the pair, both players being in it: pairs inside the bracket
// that its criteria do not weigh are left out unless the whole rest is in the graph.
bool RoundPairer::InGraph(int a, int b, const Stage& stage, bool wholeRest) const {
    if (!CanMeet(a, b)) return false;
    bool inside = InBracket(RoleOf(a)) && InBracket(RoleOf(b));
    return !inside || wholeRest || BracketPair(a, b, stage);
}

// The weight of a pair inside the bracket: every quality criterion and the order of generation.
void RoundPairer::AddBracketPair(WeightedGraph& g, int a, int b, const Stage& stage) {
    if (RoleOf(b) == Role::Mdp) std::swap(a, b);
    const Entrant& ea = E(a);
    const Entrant& eb = E(b);
    bool mdpPair = RoleOf(a) == Role::Mdp;
    g.Add(f_.c6, 1);
    if (!f_.c7.empty()) {
        g.Add(f_.c7[Level(a)], 1);
        g.Add(f_.c7[Level(b)], 1);
    }

    ColourFailures c = FailuresOf(ea, eb, AllocateColour(ea, eb, s_.initialColour));
    g.Add(f_.c10, static_cast<std::uint64_t>(2 - c.beyondTwo));
    g.Add(f_.c11, static_cast<std::uint64_t>(2 - c.thirdInRow));
    g.Add(f_.c12, static_cast<std::uint64_t>(2 - c.preference));
    g.Add(f_.c13, static_cast<std::uint64_t>(2 - c.strong));

    // A resident paired here does not float down again; an MDP's opponent floats up.
    auto residentDown = [&](Float Entrant::*when) {
        std::uint64_t count = 0;
        if (!mdpPair && ea.*when == Float::Down) ++count;
        if (eb.*when == Float::Down) ++count;
        return count;
    };
    g.Add(f_.c14, residentDown(&Entrant::float1));
    g.Add(f_.c16, residentDown(&Entrant::float2));
    if (mdpPair) {
        g.Add(f_.c15, eb.float1 == Float::Up ? 0 : 1);
        g.Add(f_.c17, eb.float2 == Float::Up ? 0 : 1);
        g.Add(f_.c18, ea.float1 == Float::Down ? 1 : 0);
        g.Add(f_.c19[Level(a)], eb.float1 == Float::Up ? 0 : 1);
        g.Add(f_.c20, ea.float2 == Float::Down ? 1 : 0);
        g.Add(f_.c21[Level(a)], eb.float2 == Float::Up ? 0 : 1);
    }

    if (!stage.phaseTwo) {
        if (!mdpPair) return;
        auto window = std::min<std::size_t>(stage.setWindow, stage.mdps.size());
        auto i = static_cast<std::size_t>(Bsn(a));
        if (i < window) g.AddAt(f_.mdpSet, static_cast<unsigned>(window - 1 - i), 1);
        if (auto o = f_.order.find(a); o != f_.order.end())
            g.Add(o->second, stage.residents.size() - static_cast<std::size_t>(Bsn(b)));
        return;
    }
    int ra = Rbsn(a), rb = Rbsn(b);
    if (ra > rb) {
        std::swap(ra, rb);
        std::swap(a, b);
    }
    int p = stage.pairsInRemainder;
    auto nr = stage.remainder.size();
    if (ra < p) g.Add(f_.exchangeSize, 1);
    g.Add(f_.exchangeSum, nr - static_cast<std::size_t>(ra));
    // The lower member of a pair stays in (or moves to) S1; the exchange that keeps the higher
    // S1 players and brings in the lower S2 players comes first.
    if (ra < p) {
        auto w = static_cast<int>(f_.movedOutWidth);
        if (ra >= p - w)  // 2^w - 2^(ra - (p - w)): a bit set from there up to the top
            g.AddRange(f_.movedOut, static_cast<unsigned>(ra - (p - w)), f_.movedOutWidth);
        else
            g.AddAt(f_.movedOut, f_.movedOutWidth, 1);
    } else if (auto k = static_cast<unsigned>(ra - p); k < f_.movedInWidth) {
        g.AddAt(f_.movedIn, f_.movedInWidth - 1 - k, 1);
    }
    if (auto o = f_.order.find(a); o != f_.order.end())
        g.Add(o->second, nr - static_cast<std::size_t>(rb));
}

}  // namespace dutch::detail
