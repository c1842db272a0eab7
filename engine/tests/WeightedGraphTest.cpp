// A dense graph solved on a few edges at a time (the others joining as the duals demand) against
// the same graph solved whole: the same best weight, and duals that describe the best matchings
// of the whole graph.

#include "WeightedGraph.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace dutch {
namespace {

constexpr std::size_t kFields = 3;
using Totals = std::array<std::uint64_t, kFields>;

struct Graph {
    WeightedGraph graph;
    std::vector<std::array<int, 2>> ends;
    std::vector<Totals> values;
};

// Weights shaped like the pairings': prioritised fields, a wide one among them, many ties.
Graph RandomGraph(std::mt19937& rng, int n) {
    Graph g{WeightedGraph(n), {}, {}};
    auto pairs = static_cast<std::uint64_t>(n / 2 + 1);
    std::array<int, kFields> field = {g.graph.AddField(pairs), g.graph.AddFieldBits(70), g.graph.AddField(pairs * 4)};
    auto density = 50 + rng() % 51;
    for (int u = 0; u < n; ++u)
        for (int v = u + 1; v < n; ++v) {
            if (rng() % 100 >= density) continue;
            g.graph.AddEdge(u, v);
            Totals t = {1, rng() % 3, rng() % 4};
            g.graph.Add(field[0], t[0]);
            g.graph.AddAt(field[1], 64, t[1]);
            g.graph.Add(field[2], t[2]);
            g.ends.push_back({u, v});
            g.values.push_back(t);
        }
    return g;
}

Totals TotalsOf(const Graph& g, const std::vector<int>& mate) {
    Totals total{};
    for (std::size_t k = 0; k < g.ends.size(); ++k)
        if (mate[static_cast<std::size_t>(g.ends[k][0])] == g.ends[k][1])
            for (std::size_t f = 0; f < kFields; ++f)
                total[f] += g.values[k][f];
    return total;
}

TEST(WeightedGraph, SolvedOnFewEdgesAsWhole) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        int n = 20 + static_cast<int>(rng() % 100);
        Graph g = RandomGraph(rng, n);
        WeightedGraph::Solution whole = g.graph.Solve(n + 1);
        WeightedGraph::Solution sparse = g.graph.Solve(0, 1 + rng() % 3);
        ASSERT_EQ(TotalsOf(g, sparse.mate), TotalsOf(g, whole.mate)) << "seed " << seed;
        // The duals of the few edges hold for the whole graph: its best matching uses only the
        // edges they allow, pairs every vertex they say must be, and fills their blossoms.
        ASSERT_TRUE(sparse.blossomsFull(whole.mate)) << "seed " << seed;
        for (int v = 0; v < n; ++v) {
            int m = whole.mate[static_cast<std::size_t>(v)];
            if (m >= 0) {
                ASSERT_TRUE(sparse.mayPair(v, m)) << "seed " << seed << " edge " << v << "-" << m;
            } else {
                ASSERT_FALSE(sparse.mustPair(v)) << "seed " << seed << " vertex " << v;
            }
        }
    }
}

} // namespace
} // namespace dutch
