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

template <class Weight>
WeightedGraph::Solution WeightedGraph::SolveAs() const {
    struct Solved {
        std::vector<WeightedEdge<Weight>> edges;
        std::vector<int> edgeAt;  // vertices x vertices: index in edges, -1 for none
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
    solved->matcher = std::make_unique<BlossomMatcher<Weight>>(vertices_, solved->edges);
    Solution solution;
    solution.mate = solved->matcher->Solve();
    solution.mayPair = [solved, n](int u, int v) {
        int at = solved->edgeAt[static_cast<std::size_t>(u) * n + static_cast<std::size_t>(v)];
        Weight w = at < 0 ? Weight(0) : solved->edges[static_cast<std::size_t>(at)].w;
        return solved->matcher->Tight(u, v, w);
    };
    solution.mustPair = [solved](int v) { return solved->matcher->MustPair(v); };
    solution.vertexDualsOnly = solved->matcher->VertexDualsOnly();
    return solution;
}

template <std::size_t Words>
WeightedGraph::Solution WeightedGraph::SolveWide() const {
    return SolveAs<Wide<Words>>();
}

WeightedGraph::Solution WeightedGraph::Solve() const {
    // Room above the top field: the matching doubles weights and needs a sign. Every word
    // saved is time saved in the matching's inner loop.
    unsigned words = (Bits() + 3 + 63) / 64;
    if (Bits() + 3 <= 63) return SolveAs<std::int64_t>();
    switch (words) {
        case 2: return SolveWide<2>();
        case 3: return SolveWide<3>();
        case 4: return SolveWide<4>();
        case 5: return SolveWide<5>();
        case 6: return SolveWide<6>();
        case 7: case 8: return SolveWide<8>();
        case 9: case 10: return SolveWide<10>();
        case 11: case 12: return SolveWide<12>();
        default: break;
    }
    if (words <= 16) return SolveWide<16>();
    if (words <= 24) return SolveWide<24>();
    if (words <= 32) return SolveWide<32>();
    if (words <= 64) return SolveWide<64>();
    throw std::length_error("pairing weights too wide");
}

}  // namespace dutch
