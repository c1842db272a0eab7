#include "BestMatchings.h"

#include <deque>

namespace dutch {

BestMatchings::BestMatchings(std::vector<int>& mate, const std::vector<int>& vertices,
                             const std::function<bool(int, int)>& tight, std::function<bool(int)> mustPair,
                             std::function<bool(const std::vector<int>&)> accept)
    : mate_(mate), next_(mate.size()), mustPair_(std::move(mustPair)), accept_(std::move(accept)),
      gone_(mate.size(), 1), from_(mate.size(), -1), seen_(mate.size(), 0) {
    for (int v : vertices)
        gone_[Z(v)] = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        for (std::size_t j = i + 1; j < vertices.size(); ++j)
            if (tight(vertices[i], vertices[j])) {
                next_[Z(vertices[i])].push_back(vertices[j]);
                next_[Z(vertices[j])].push_back(vertices[i]);
            }
}

bool BestMatchings::Settle(int a, int b) {
    if (mate_[Z(a)] == b) {
        gone_[Z(a)] = gone_[Z(b)] = 1;
        return true;
    }
    std::vector<int> saved = mate_;
    int left[] = {mate_[Z(a)], mate_[Z(b)]}; // the partners the move leaves unpaired
    for (int v : left)
        if (v >= 0) mate_[Z(v)] = -1;
    mate_[Z(a)] = b;
    mate_[Z(b)] = a;
    gone_[Z(a)] = gone_[Z(b)] = 1;
    // Each repair keeps every other vertex of positive dual paired, so the matching stays best
    // once both are done. On a bipartite graph one repair never spoils the other: when a best
    // matching with a-b exists, the Mendelsohn-Dulmage theorem gives one that agrees with the
    // first repair, and the second finds its way.
    bool ok = true;
    for (int v : left)
        if (ok && v >= 0 && mate_[Z(v)] < 0 && mustPair_(v)) ok = Repair(v);
    if (ok && accept_) ok = accept_(mate_);
    if (!ok) {
        mate_ = std::move(saved);
        gone_[Z(a)] = gone_[Z(b)] = 0;
    }
    return ok;
}

// An alternating path from `root` (unpaired, positive dual) to an unpaired vertex (augmenting)
// or to a paired vertex of zero dual, which the path leaves unpaired instead. Every vertex is
// reached once, so the path found is simple.
bool BestMatchings::Repair(int root) {
    ++mark_;
    seen_[Z(root)] = mark_;
    std::deque<int> queue{root};
    while (!queue.empty()) {
        int x = queue.front();
        queue.pop_front();
        for (int y : next_[Z(x)]) {
            if (gone_[Z(y)] || seen_[Z(y)] == mark_) continue;
            seen_[Z(y)] = mark_;
            from_[Z(y)] = x;
            int z = mate_[Z(y)];
            if (z < 0) {
                Flip(y, root);
                return true;
            }
            if (seen_[Z(z)] == mark_) continue;
            seen_[Z(z)] = mark_;
            if (!mustPair_(z)) {
                mate_[Z(z)] = -1;
                Flip(y, root);
                return true;
            }
            queue.push_back(z);
        }
    }
    return false;
}

// Pairs `last` with the vertex it was reached from, and so on back to `root`.
void BestMatchings::Flip(int last, int root) {
    for (int b = last; b >= 0;) {
        int x = from_[Z(b)];
        int previous = mate_[Z(x)];
        mate_[Z(x)] = b;
        mate_[Z(b)] = x;
        b = x == root ? -1 : previous;
    }
}

} // namespace dutch
