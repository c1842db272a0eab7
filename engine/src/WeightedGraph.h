#pragma once
// A graph whose edge weights are built from prioritised bit fields: a field outweighs every
// field declared after it, whatever their values. Solving finds a maximum weight matching.

#include <cstdint>
#include <functional>
#include <vector>

namespace dutch {

class WeightedGraph {
public:
    explicit WeightedGraph(int vertices) : vertices_(vertices) {}

    // Declares the next field (in decreasing priority); `maxTotal` bounds its sum over any
    // matching, so it cannot carry into the field above.
    int AddField(std::uint64_t maxTotal);
    int AddFieldBits(unsigned bits);
    void AddEdge(int u, int v);                         // the following Add calls are its weight
    void Add(int field, std::uint64_t value) { AddAt(field, 0, value); }
    void AddAt(int field, unsigned shift, std::uint64_t value);  // value << shift in the field
    void AddRange(int field, unsigned from, unsigned to);        // bits from .. to - 1

    int Vertices() const { return vertices_; }
    unsigned Bits() const;

    struct Solution {
        std::vector<int> mate;                  // -1 when unmatched
        std::function<bool(int, int)> mayPair;  // false: u-v is in no best matching
        std::function<bool(int)> mustPair;      // true: v is paired in every best matching
        // No blossom carries a dual: the best matchings are exactly those on edges that mayPair
        // allows that pair every vertex of mustPair.
        bool vertexDualsOnly = false;
        // With blossom duals, a matching on allowed edges pairing every mustPair vertex is best
        // when it also pairs inside each blossom of positive dual all of it but one vertex.
        std::function<bool(const std::vector<int>&)> blossomsFull;
    };
    // From `sparseFrom` vertices on, the matching is first solved on each vertex's `fewEdges`
    // heaviest edges, the others joining (that many a vertex at a time) as the duals show they
    // may count.
    static constexpr int kSparseFrom = 400;
    static constexpr std::size_t kFewEdges = 12;
    Solution Solve(int sparseFrom = kSparseFrom, std::size_t fewEdges = kFewEdges) const;

private:
    struct Term { std::uint32_t field, shift; std::uint64_t value; };
    struct Edge { int u, v; std::uint32_t begin, end; };
    template <class Weight> Solution SolveAs(int sparseFrom, std::size_t fewEdges) const;
    template <std::size_t Words> Solution SolveWide(int sparseFrom, std::size_t fewEdges) const;
    std::vector<unsigned> Offsets() const;

    int vertices_;
    std::vector<unsigned> widths_;
    std::vector<Edge> edges_;
    std::vector<Term> terms_;
};

}  // namespace dutch
