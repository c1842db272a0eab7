#pragma once
// The best matchings of a graph, known from one of them and optimal duals without blossom
// duals: exactly the matchings on tight edges that pair every vertex of positive dual. Moving
// from one to another takes alternating paths, not a new solve: the order of generation is
// settled this way, pair by pair.

#include <functional>
#include <vector>

namespace dutch {

class BestMatchings {
  public:
    // `mate` (indexed by vertex, negative when unpaired) holds a best matching of the graph on
    // `vertices` and follows every change; `tight(a, b)` tells the edges that may be in a best
    // matching, `mustPair(v)` the vertices paired in all of them (a description that is whole
    // only without blossom duals).
    // `accept(mate)`, when given, is what a best matching must meet besides: the duals of
    // blossoms.
    BestMatchings(std::vector<int>& mate, const std::vector<int>& vertices, const std::function<bool(int, int)>& tight,
                  std::function<bool(int)> mustPair, std::function<bool(const std::vector<int>&)> accept = {});

    // Whether a best matching that keeps the pairs settled so far pairs a with b; if so, mate
    // becomes one and the pair is settled (a and b leave the graph). On a bipartite graph a
    // false is a proof that none does; elsewhere the search may miss an odd way round.
    bool Settle(int a, int b);

  private:
    bool Repair(int root); // pairs root again, or frees another vertex that need not be paired
    void Flip(int last, int root);
    std::size_t Z(int v) const { return static_cast<std::size_t>(v); }

    std::vector<int>& mate_;
    std::vector<std::vector<int>> next_; // tight neighbours
    std::function<bool(int)> mustPair_;
    std::function<bool(const std::vector<int>&)> accept_;
    std::vector<char> gone_;
    std::vector<int> from_, seen_;
    int mark_ = 0;
};

} // namespace dutch
