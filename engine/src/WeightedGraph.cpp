#include "WeightedGraph.h"

#include "Matching.h"
#include "Wide.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <stdexcept>

namespace dutch {

int WeightedGraph::AddField(std::uint64_t maxTotal) {
    widths_.push_back(static_cast<unsigned>(std::bit_width(maxTotal)));
    return static_cast<int>(widths_.size()) - 1;
}

int WeightedGraph::AddFieldBits(unsigned bits) {
    widths_.push_back(bits);
    return static_cast<int>(widths_.size()) - 1;
}

void WeightedGraph::AddEdge(int u, int v) {
    auto at = static_cast<std::uint32_t>(terms_.size());
    edges_.push_back(Edge{u, v, at, at});
}

void WeightedGraph::AddAt(int field, unsigned shift, std::uint64_t value) {
    if (value == 0 || field < 0) return;  // a field left out of this solve is constant in it
    terms_.push_back(Term{static_cast<std::uint32_t>(field), shift, value});
    edges_.back().end = static_cast<std::uint32_t>(terms_.size());
}

void WeightedGraph::AddRange(int field, unsigned from, unsigned to) {
    for (unsigned at = from; at < to; at += 63) {
        unsigned bits = std::min(63u, to - at);
        AddAt(field, at, (std::uint64_t{1} << bits) - 1);
    }
}

unsigned WeightedGraph::Bits() const {
    unsigned bits = 0;
    for (unsigned w : widths_) bits += w;
    return bits;
}

std::vector<unsigned> WeightedGraph::Offsets() const {
    std::vector<unsigned> offsets(widths_.size());
    unsigned below = 0;
    for (std::size_t i = widths_.size(); i-- > 0;) {
        offsets[i] = below;
        below += widths_[i];
    }
    return offsets;
}

namespace {

// Ties between equally heavy edges are broken by a scrambled index: each vertex then keeps
// partners spread over the graph, not the same first few as every other vertex, and the few
// edges already hold a near-best matching.
std::uint64_t Scrambled(int k) {
    auto x = static_cast<std::uint64_t>(k) + std::uint64_t{0x9e3779b97f4a7c15};
    x = (x ^ (x >> 30)) * std::uint64_t{0xbf58476d1ce4e5b9};
    x = (x ^ (x >> 27)) * std::uint64_t{0x94d049bb133111eb};
    return x ^ (x >> 31);
}

// Of `edges` (indices), the `count` that rank first by `before`, in that order.
template <class Before>
std::vector<int> FirstOf(std::vector<int> edges, std::size_t count, Before before) {
    count = std::min(count, edges.size());
    std::partial_sort(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(count),
                      edges.end(), before);
    edges.resize(count);
    return edges;
}

// A dense graph solved on a few of its edges: a maximum weight matching of those whose duals
// cover every other edge too is one of the whole graph (the duals bound every matching of it).
// Edges the duals leave uncovered join, and the few are solved again, until none is left.
template <class Weight, class Solved>
std::vector<int> SolveSparse(int vertices, std::size_t fewEdges, Solved& solved) {
    const auto& edges = solved.edges;
    std::vector<std::vector<int>> at(static_cast<std::size_t>(vertices));
    for (std::size_t k = 0; k < edges.size(); ++k) {
        at[static_cast<std::size_t>(edges[k].u)].push_back(static_cast<int>(k));
        at[static_cast<std::size_t>(edges[k].v)].push_back(static_cast<int>(k));
    }
    std::vector<char> given(edges.size(), 0);
    auto give = [&](int k) {
        if (given[static_cast<std::size_t>(k)]) return;
        given[static_cast<std::size_t>(k)] = 1;
        solved.solvedOn.push_back(edges[static_cast<std::size_t>(k)]);
    };
    auto heavier = [&](int a, int b) {
        const Weight& wa = edges[static_cast<std::size_t>(a)].w;
        const Weight& wb = edges[static_cast<std::size_t>(b)].w;
        return wb < wa || (!(wa < wb) && Scrambled(a) < Scrambled(b));
    };
    for (const auto& incident : at)
        for (int k : FirstOf(incident, fewEdges, heavier)) give(k);
    for (;;) {
        solved.matcher.reset();
        solved.matcher = std::make_unique<BlossomMatcher<Weight>>(vertices, solved.solvedOn);
        std::vector<int> mate = solved.matcher->Solve();
        std::vector<Weight> slack(edges.size());
        std::vector<int> uncovered;
        for (std::size_t k = 0; k < edges.size(); ++k) {
            if (given[k]) continue;
            slack[k] = solved.matcher->SlackOf(edges[k].u, edges[k].v, edges[k].w);
            if (slack[k] < Weight(0)) uncovered.push_back(static_cast<int>(k));
        }
        if (uncovered.empty()) return mate;
        std::vector<std::vector<int>> byVertex(static_cast<std::size_t>(vertices));
        for (int k : uncovered) {
            byVertex[static_cast<std::size_t>(edges[static_cast<std::size_t>(k)].u)].push_back(k);
            byVertex[static_cast<std::size_t>(edges[static_cast<std::size_t>(k)].v)].push_back(k);
        }
        auto lessCovered = [&](int a, int b) {
            const Weight& sa = slack[static_cast<std::size_t>(a)];
            const Weight& sb = slack[static_cast<std::size_t>(b)];
            return sa < sb || (!(sb < sa) && Scrambled(a) < Scrambled(b));
        };
        for (const auto& incident : byVertex)
            for (int k : FirstOf(incident, fewEdges, lessCovered)) give(k);
    }
}

}  // namespace

template <class Weight>
WeightedGraph::Solution WeightedGraph::SolveAs(int sparseFrom, std::size_t fewEdges) const {
    struct Solved {
        std::vector<WeightedEdge<Weight>> edges;  // every edge of the graph
        std::vector<int> edgeAt;  // vertices x vertices: index in edges, -1 for none
        std::vector<WeightedEdge<Weight>> solvedOn;  // those the matcher was given
        std::unique_ptr<BlossomMatcher<Weight>> matcher;
    };
    auto solved = std::make_shared<Solved>();
    std::vector<unsigned> offsets = Offsets();
    auto n = static_cast<std::size_t>(vertices_);
    solved->edges.reserve(edges_.size());
    solved->edgeAt.assign(n * n, -1);
    for (const Edge& e : edges_) {
        if (e.begin == e.end) continue;  // a weightless edge adds nothing to any matching
        Weight w{};
        for (std::uint32_t t = e.begin; t < e.end; ++t) {
            if constexpr (std::is_same_v<Weight, std::int64_t>)
                w += static_cast<std::int64_t>(terms_[t].value
                                              << (offsets[terms_[t].field] + terms_[t].shift));
            else
                w.AddAt(offsets[terms_[t].field] + terms_[t].shift, terms_[t].value);
        }
        auto index = static_cast<int>(solved->edges.size());
        solved->edgeAt[static_cast<std::size_t>(e.u) * n + static_cast<std::size_t>(e.v)] = index;
        solved->edgeAt[static_cast<std::size_t>(e.v) * n + static_cast<std::size_t>(e.u)] = index;
        solved->edges.push_back(WeightedEdge<Weight>{e.u, e.v, w});
    }
    Solution solution;
    if (vertices_ < sparseFrom) {
        solved->solvedOn = solved->edges;
        solved->matcher = std::make_unique<BlossomMatcher<Weight>>(vertices_, solved->solvedOn);
        solution.mate = solved->matcher->Solve();
    } else {
        solution.mate = SolveSparse<Weight>(vertices_, fewEdges, *solved);
    }
    solution.mayPair = [solved, n](int u, int v) {
        int at = solved->edgeAt[static_cast<std::size_t>(u) * n + static_cast<std::size_t>(v)];
        Weight w = at < 0 ? Weight(0) : solved->edges[static_cast<std::size_t>(at)].w;
        return solved->matcher->Tight(u, v, w);
    };
    solution.mustPair = [solved](int v) { return solved->matcher->MustPair(v); };
    solution.vertexDualsOnly = solved->matcher->VertexDualsOnly();
    solution.blossomsFull = [solved](const std::vector<int>& mate) {
        return solved->matcher->BlossomsFull(mate);
    };
    return solution;
}

template <std::size_t Words>
WeightedGraph::Solution WeightedGraph::SolveWide(int sparseFrom, std::size_t fewEdges) const {
    return SolveAs<Wide<Words>>(sparseFrom, fewEdges);
}

WeightedGraph::Solution WeightedGraph::Solve(int sparseFrom, std::size_t fewEdges) const {
    // Room above the top field: the matching doubles weights and needs a sign. Every word
    // saved is time saved in the matching's inner loop.
    unsigned words = (Bits() + 3 + 63) / 64;
    if (Bits() + 3 <= 63) return SolveAs<std::int64_t>(sparseFrom, fewEdges);
    switch (words) {
        case 2: return SolveWide<2>(sparseFrom, fewEdges);
        case 3: return SolveWide<3>(sparseFrom, fewEdges);
        case 4: return SolveWide<4>(sparseFrom, fewEdges);
        case 5: return SolveWide<5>(sparseFrom, fewEdges);
        case 6: return SolveWide<6>(sparseFrom, fewEdges);
        case 7: case 8: return SolveWide<8>(sparseFrom, fewEdges);
        case 9: case 10: return SolveWide<10>(sparseFrom, fewEdges);
        case 11: case 12: return SolveWide<12>(sparseFrom, fewEdges);
        default: break;
    }
    if (words <= 16) return SolveWide<16>(sparseFrom, fewEdges);
    if (words <= 24) return SolveWide<24>(sparseFrom, fewEdges);
    if (words <= 32) return SolveWide<32>(sparseFrom, fewEdges);
    if (words <= 64) return SolveWide<64>(sparseFrom, fewEdges);
    throw std::length_error("pairing weights too wide");
}

}  // namespace dutch
