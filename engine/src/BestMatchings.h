#pragma once
// The best matchings of a bipartite graph, known from one of them and optimal vertex duals (no
// blossom dual): exactly the matchings on tight edges that pair every vertex of positive dual and
// every vertex of the side that all of them pair whole. Moving from one to another takes
// alternating paths, not a new solve: the order of generation is settled this way, pair by pair.

#include <functional>
#include <vector>

namespace dutch {

class BestMatchings {
  public:
    // `mate` (indexed by vertex, -1 when unpaired) holds a best matching and follows every
    // change; `whole` is the side every best matching pairs whole, `other` the other side;
    // `tight(a, b)` for a of `whole` and b of `other`; `mustPair(b)` for b of `other`.
    BestMatchings(std::vector<int>& mate, const std::vector<int>& whole, const std::vector<int>& other,
                  const std::function<bool(int, int)>& tight, std::function<bool(int)> mustPair);

    // Whether a best matching that keeps the pairs settled so far pairs a with b; if so, mate
    // becomes one and the pair is settled (a and b leave the graph).
    bool Settle(int a, int b);

  private:
    bool Augment(int from); // a vertex of `whole` left unpaired: pairs it again
    bool Release(int from); // a vertex of `other` that must be paired: frees one that need not
    std::size_t Z(int v) const { return static_cast<std::size_t>(v); }

    std::vector<int>& mate_;
    std::vector<std::vector<int>> next_; // tight neighbours, either side
    std::function<bool(int)> mustPair_;
    std::vector<char> gone_;
    std::vector<int> from_, seen_;
    int mark_ = 0;
};

} // namespace dutch
