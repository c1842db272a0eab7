#include "BestMatchings.h"

#include <deque>

namespace dutch {

BestMatchings::BestMatchings(std::vector<int>& mate, const std::vector<int>& whole, const std::vector<int>& other,
                             const std::function<bool(int, int)>& tight, std::function<bool(int)> mustPair)
    : mate_(mate), next_(mate.size()), mustPair_(std::move(mustPair)), gone_(mate.size(), 0), from_(mate.size(), -1),
      seen_(mate.size(), 0) {
    for (int a : whole)
        for (int b : other)
            if (tight(a, b)) {
                next_[Z(a)].push_back(b);
                next_[Z(b)].push_back(a);
            }
}

bool BestMatchings::Settle(int a, int b) {
    if (mate_[Z(a)] == b) {
        gone_[Z(a)] = gone_[Z(b)] = 1;
        return true;
    }
    std::vector<int> saved = mate_;
    int left = mate_[Z(a)]; // b's side, unpaired by the move
    int lost = mate_[Z(b)]; // a's side, unpaired by the move
    mate_[Z(a)] = b;
    mate_[Z(b)] = a;
    if (left >= 0) mate_[Z(left)] = -1;
    if (lost >= 0) mate_[Z(lost)] = -1;
    gone_[Z(a)] = gone_[Z(b)] = 1;
    // Every best matching pairs the whole side, and so, by the Mendelsohn-Dulmage theorem, one
    // pairs it and all the must-pair vertices at once when each of the two can be had alone;
    // the two repairs below find that matching.
    bool ok = (lost < 0 || Augment(lost)) && (left < 0 || mate_[Z(left)] >= 0 || !mustPair_(left) || Release(left));
    if (!ok) {
        mate_ = std::move(saved);
        gone_[Z(a)] = gone_[Z(b)] = 0;
    }
    return ok;
}

// An augmenting path from `from` to any unpaired vertex of the other side.
bool BestMatchings::Augment(int from) {
    ++mark_;
    std::deque<int> queue{from};
    while (!queue.empty()) {
        int x = queue.front();
        queue.pop_front();
        for (int y : next_[Z(x)]) {
            if (gone_[Z(y)] || seen_[Z(y)] == mark_) continue;
            seen_[Z(y)] = mark_;
            from_[Z(y)] = x;
            if (mate_[Z(y)] < 0) {
                for (int b = y; b >= 0;) {
                    int x2 = from_[Z(b)];
                    int previous = mate_[Z(x2)];
                    mate_[Z(x2)] = b;
                    mate_[Z(b)] = x2;
                    b = x2 == from ? -1 : previous;
                }
                return true;
            }
            queue.push_back(mate_[Z(y)]);
        }
    }
    return false;
}

// An even alternating path from `from` (unpaired, positive dual) to a paired vertex of its side
// whose dual is zero, which the path leaves unpaired instead.
bool BestMatchings::Release(int from) {
    ++mark_;
    seen_[Z(from)] = mark_;
    std::deque<int> queue{from};
    while (!queue.empty()) {
        int y = queue.front();
        queue.pop_front();
        for (int x : next_[Z(y)]) {
            if (gone_[Z(x)] || seen_[Z(x)] == mark_) continue;
            seen_[Z(x)] = mark_;
            from_[Z(x)] = y;
            int z = mate_[Z(x)];
            if (z < 0 || seen_[Z(z)] == mark_) continue;
            if (!mustPair_(z)) {
                mate_[Z(z)] = -1;
                for (int a = x; a >= 0;) {
                    int b = from_[Z(a)];
                    int previous = mate_[Z(b)];
                    mate_[Z(a)] = b;
                    mate_[Z(b)] = a;
                    a = previous;
                }
                return true;
            }
            seen_[Z(z)] = mark_;
            queue.push_back(z);
        }
    }
    return false;
}

} // namespace dutch
