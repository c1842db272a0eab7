#pragma once
// Maximum weight matching on a general graph: the primal-dual blossom algorithm of Edmonds in
// its O(n³) form (Gabow; Galil's survey), with integer duals. Weights are any integer-like
// type: std::int64_t, or a Wide when the pairing criteria need more bits.
//
// Why our own: Boost 1.74's maximum_weighted_matching crashed on random graphs and took 7 s for
// a dense 400-vertex graph; LEMON 1.3.1 does not compile as C++20 and took 2.8 s at 1000
// vertices in C++17.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dutch {

template <class Weight>
struct WeightedEdge {
    int u = 0;
    int v = 0;
    Weight w{};
};

template <class Weight>
class BlossomMatcher {
public:
    BlossomMatcher(int vertices, const std::vector<WeightedEdge<Weight>>& edges)
        : n_(vertices), edges_(edges) {}

    std::vector<int> Solve();

    // After Solve: whether an edge u-v of weight w has no slack under the optimal duals. An
    // edge with slack is in no maximum weight matching at all.
    bool Tight(int u, int v, const Weight& w) const { return SlackOf(u, v, w) == Weight(0); }
    // After Solve: the slack of an edge u-v of weight w under the duals, negative when the duals
    // leave it uncovered (then it may be in a heavier matching).
    Weight SlackOf(int u, int v, const Weight& w) const;
    // After Solve: whether v is paired in every maximum weight matching (its dual is positive).
    bool MustPair(int v) const { return !dual_.empty() && Weight(0) < dual_[Z(v)]; }
    // After Solve: whether no blossom carries a dual; the best matchings are then exactly those
    // on tight edges that pair every vertex of positive dual.
    bool VertexDualsOnly() const;
    // After Solve: whether `mate` (-1 when unpaired) pairs inside every blossom of positive dual
    // all its vertices but one, as a best matching must.
    bool BlossomsFull(const std::vector<int>& mate) const;

private:
    using Size = std::size_t;
    static Size Z(int i) { return static_cast<Size>(i); }

    int Endpoint(int p) const { return p % 2 == 0 ? edges_[Z(p / 2)].u : edges_[Z(p / 2)].v; }
    Weight Slack(int k) const {
        const auto& e = edges_[Z(k)];
        Weight s = dual_[Z(e.u)];
        s += dual_[Z(e.v)];
        s -= e.w;
        s -= e.w;
        return s;
    }
    int ChildIndex(int b, int j) const {
        auto len = static_cast<int>(childs_[Z(b)].size());
        return ((j % len) + len) % len;
    }
    int Child(int b, int j) const { return childs_[Z(b)][Z(ChildIndex(b, j))]; }
    int Endp(int b, int j) const { return endps_[Z(b)][Z(ChildIndex(b, j))]; }

    void Leaves(int b, std::vector<int>& out) const;
    struct Walk {
        int start, step, trick;
    };
    // Round a blossom from one of its children to the base, the way that takes an even number
    // of steps: forward (wrapping) from an odd position, backward from an even one.
    Walk WayToBase(int b, int child) const {
        auto len = static_cast<int>(childs_[Z(b)].size());
        int j = static_cast<int>(std::find(childs_[Z(b)].begin(), childs_[Z(b)].end(), child) -
                                 childs_[Z(b)].begin());
        return j & 1 ? Walk{j - len, 1, 0} : Walk{j, -1, 1};
    }
    void AssignLabel(int w, int t, int p);
    int ScanBlossom(int v, int w);
    void AddBlossom(int base, int k);
    void ExpandBlossom(int b, bool endStage);
    void AugmentBlossom(int b, int v);
    void AugmentMatching(int k);
    bool Stage();
    void SumOuterDuals();
    int CommonBlossom(int a, int b) const;

    int n_;
    const std::vector<WeightedEdge<Weight>>& edges_;
    std::vector<std::vector<int>> neighbend_;
    std::vector<int> mate_, label_, labelEnd_, inBlossom_, parent_, base_, bestEdge_;
    std::vector<std::vector<int>> childs_, endps_, bestEdges_;
    std::vector<char> hasBestEdges_, allowEdge_;
    std::vector<int> unused_, queue_;
    std::vector<Weight> dual_;
    std::vector<int> depth_;           // after Solve: of each blossom, 0 when outermost
    std::vector<Weight> outerDuals_;   // after Solve: a blossom's dual and those around it
    std::vector<std::vector<int>> up_;  // after Solve: the blossoms 2^k levels around each one
};

template <class Weight>
void BlossomMatcher<Weight>::Leaves(int b, std::vector<int>& out) const {
    if (b < n_) {
        out.push_back(b);
        return;
    }
    for (int c : childs_[Z(b)]) Leaves(c, out);
}

template <class Weight>
void BlossomMatcher<Weight>::AssignLabel(int w, int t, int p) {
    for (;;) {
        int b = inBlossom_[Z(w)];
        label_[Z(w)] = label_[Z(b)] = t;
        labelEnd_[Z(w)] = labelEnd_[Z(b)] = p;
        bestEdge_[Z(w)] = bestEdge_[Z(b)] = -1;
        if (t == 1) {
            Leaves(b, queue_);
            return;
        }
        int base = base_[Z(b)];
        int m = mate_[Z(base)];
        w = Endpoint(m);
        t = 1;
        p = m ^ 1;
    }
}

template <class Weight>
int BlossomMatcher<Weight>::ScanBlossom(int v, int w) {
    std::vector<int> path;
    int base = -1;
    while (v != -1 || w != -1) {
        int b = inBlossom_[Z(v)];
        if (label_[Z(b)] & 4) {
            base = base_[Z(b)];
            break;
        }
        path.push_back(b);
        label_[Z(b)] = 5;
        if (labelEnd_[Z(b)] == -1) {
            v = -1;
        } else {
            v = Endpoint(labelEnd_[Z(b)]);
            b = inBlossom_[Z(v)];
            v = Endpoint(labelEnd_[Z(b)]);
        }
        if (w != -1) std::swap(v, w);
    }
    for (int b : path) label_[Z(b)] = 1;
    return base;
}

template <class Weight>
void BlossomMatcher<Weight>::AddBlossom(int base, int k) {
    int v = edges_[Z(k)].u, w = edges_[Z(k)].v;
    int bb = inBlossom_[Z(base)], bv = inBlossom_[Z(v)], bw = inBlossom_[Z(w)];
    int b = unused_.back();
    unused_.pop_back();
    base_[Z(b)] = base;
    parent_[Z(b)] = -1;
    parent_[Z(bb)] = b;
    std::vector<int>& path = childs_[Z(b)];
    std::vector<int>& endps = endps_[Z(b)];
    path.clear();
    endps.clear();
    while (bv != bb) {
        parent_[Z(bv)] = b;
        path.push_back(bv);
        endps.push_back(labelEnd_[Z(bv)]);
        v = Endpoint(labelEnd_[Z(bv)]);
        bv = inBlossom_[Z(v)];
    }
    path.push_back(bb);
    std::reverse(path.begin(), path.end());
    std::reverse(endps.begin(), endps.end());
    endps.push_back(2 * k);
    while (bw != bb) {
        parent_[Z(bw)] = b;
        path.push_back(bw);
        endps.push_back(labelEnd_[Z(bw)] ^ 1);
        w = Endpoint(labelEnd_[Z(bw)]);
        bw = inBlossom_[Z(w)];
    }
    label_[Z(b)] = 1;
    labelEnd_[Z(b)] = labelEnd_[Z(bb)];
    dual_[Z(b)] = Weight(0);
    std::vector<int> leaves;
    Leaves(b, leaves);
    for (int leaf : leaves) {
        if (label_[Z(inBlossom_[Z(leaf)])] == 2) queue_.push_back(leaf);
        inBlossom_[Z(leaf)] = b;
    }
    std::vector<int> bestTo(Z(2 * n_), -1);
    auto consider = [&](int edge) {
        int i = edges_[Z(edge)].u, j = edges_[Z(edge)].v;
        if (inBlossom_[Z(j)] == b) std::swap(i, j);
        int bj = inBlossom_[Z(j)];
        if (bj != b && label_[Z(bj)] == 1 &&
            (bestTo[Z(bj)] == -1 || Slack(edge) < Slack(bestTo[Z(bj)])))
            bestTo[Z(bj)] = edge;
    };
    for (int sub : path) {
        if (!hasBestEdges_[Z(sub)]) {
            std::vector<int> subLeaves;
            Leaves(sub, subLeaves);
            for (int leaf : subLeaves)
                for (int p : neighbend_[Z(leaf)]) consider(p / 2);
        } else {
            for (int edge : bestEdges_[Z(sub)]) consider(edge);
        }
        bestEdges_[Z(sub)].clear();
        hasBestEdges_[Z(sub)] = 0;
        bestEdge_[Z(sub)] = -1;
    }
    std::vector<int>& best = bestEdges_[Z(b)];
    best.clear();
    for (int edge : bestTo)
        if (edge != -1) best.push_back(edge);
    hasBestEdges_[Z(b)] = 1;
    bestEdge_[Z(b)] = -1;
    for (int edge : best)
        if (bestEdge_[Z(b)] == -1 || Slack(edge) < Slack(bestEdge_[Z(b)])) bestEdge_[Z(b)] = edge;
}

template <class Weight>
void BlossomMatcher<Weight>::ExpandBlossom(int b, bool endStage) {
    std::vector<int> children = childs_[Z(b)];
    for (int s : children) {
        parent_[Z(s)] = -1;
        if (s < n_) {
            inBlossom_[Z(s)] = s;
        } else if (endStage && dual_[Z(s)] == Weight(0)) {
            ExpandBlossom(s, endStage);
        } else {
            std::vector<int> leaves;
            Leaves(s, leaves);
            for (int leaf : leaves) inBlossom_[Z(leaf)] = s;
        }
    }
    if (!endStage && label_[Z(b)] == 2) {
        int entry = inBlossom_[Z(Endpoint(labelEnd_[Z(b)] ^ 1))];
        auto [j, step, trick] = WayToBase(b, entry);
        int p = labelEnd_[Z(b)];
        while (j != 0) {
            label_[Z(Endpoint(p ^ 1))] = 0;
            label_[Z(Endpoint(Endp(b, j - trick) ^ trick ^ 1))] = 0;
            AssignLabel(Endpoint(p ^ 1), 2, p);
            allowEdge_[Z(Endp(b, j - trick) / 2)] = 1;
            j += step;
            p = Endp(b, j - trick) ^ trick;
            allowEdge_[Z(p / 2)] = 1;
            j += step;
        }
        int bv = Child(b, j);
        label_[Z(Endpoint(p ^ 1))] = label_[Z(bv)] = 2;
        labelEnd_[Z(Endpoint(p ^ 1))] = labelEnd_[Z(bv)] = p;
        bestEdge_[Z(bv)] = -1;
        j += step;
        while (Child(b, j) != entry) {
            bv = Child(b, j);
            if (label_[Z(bv)] == 1) {
                j += step;
                continue;
            }
            std::vector<int> leaves;
            Leaves(bv, leaves);
            int reached = -1;
            for (int leaf : leaves)
                if (label_[Z(leaf)] != 0) {
                    reached = leaf;
                    break;
                }
            if (reached != -1) {
                label_[Z(reached)] = 0;
                label_[Z(Endpoint(mate_[Z(base_[Z(bv)])]))] = 0;
                AssignLabel(reached, 2, labelEnd_[Z(reached)]);
            }
            j += step;
        }
    }
    label_[Z(b)] = labelEnd_[Z(b)] = -1;
    childs_[Z(b)].clear();
    endps_[Z(b)].clear();
    base_[Z(b)] = -1;
    bestEdges_[Z(b)].clear();
    hasBestEdges_[Z(b)] = 0;
    bestEdge_[Z(b)] = -1;
    unused_.push_back(b);
}

template <class Weight>
void BlossomMatcher<Weight>::AugmentBlossom(int b, int v) {
    int t = v;
    while (parent_[Z(t)] != b) t = parent_[Z(t)];
    if (t >= n_) AugmentBlossom(t, v);
    int i = static_cast<int>(
        std::find(childs_[Z(b)].begin(), childs_[Z(b)].end(), t) - childs_[Z(b)].begin());
    auto [j, step, trick] = WayToBase(b, t);
    while (j != 0) {
        j += step;
        t = Child(b, j);
        int p = Endp(b, j - trick) ^ trick;
        if (t >= n_) AugmentBlossom(t, Endpoint(p));
        j += step;
        t = Child(b, j);
        if (t >= n_) AugmentBlossom(t, Endpoint(p ^ 1));
        mate_[Z(Endpoint(p))] = p ^ 1;
        mate_[Z(Endpoint(p ^ 1))] = p;
    }
    std::rotate(childs_[Z(b)].begin(), childs_[Z(b)].begin() + i, childs_[Z(b)].end());
    std::rotate(endps_[Z(b)].begin(), endps_[Z(b)].begin() + i, endps_[Z(b)].end());
    base_[Z(b)] = base_[Z(childs_[Z(b)][0])];
}

template <class Weight>
void BlossomMatcher<Weight>::AugmentMatching(int k) {
    int starts[2][2] = {{edges_[Z(k)].u, 2 * k + 1}, {edges_[Z(k)].v, 2 * k}};
    for (auto& start : starts) {
        int s = start[0], p = start[1];
        for (;;) {
            int bs = inBlossom_[Z(s)];
            if (bs >= n_) AugmentBlossom(bs, s);
            mate_[Z(s)] = p;
            if (labelEnd_[Z(bs)] == -1) break;
            int t = Endpoint(labelEnd_[Z(bs)]);
            int bt = inBlossom_[Z(t)];
            s = Endpoint(labelEnd_[Z(bt)]);
            int j = Endpoint(labelEnd_[Z(bt)] ^ 1);
            if (bt >= n_) AugmentBlossom(bt, j);
            mate_[Z(j)] = labelEnd_[Z(bt)];
            p = labelEnd_[Z(bt)] ^ 1;
        }
    }
}

// One stage: grows alternating trees until an augmenting path is found (true) or the duals
// prove the matching optimal (false).
template <class Weight>
bool BlossomMatcher<Weight>::Stage() {
    std::fill(label_.begin(), label_.end(), 0);
    std::fill(bestEdge_.begin(), bestEdge_.end(), -1);
    for (Size b = Z(n_); b < Z(2 * n_); ++b) {
        bestEdges_[b].clear();
        hasBestEdges_[b] = 0;
    }
    std::fill(allowEdge_.begin(), allowEdge_.end(), 0);
    queue_.clear();
    for (int v = 0; v < n_; ++v)
        if (mate_[Z(v)] == -1 && label_[Z(inBlossom_[Z(v)])] == 0) AssignLabel(v, 1, -1);
    for (;;) {
        while (!queue_.empty()) {
            int v = queue_.back();
            queue_.pop_back();
            for (int p : neighbend_[Z(v)]) {
                int k = p / 2;
                int w = Endpoint(p);
                if (inBlossom_[Z(v)] == inBlossom_[Z(w)]) continue;
                Weight kslack{};
                if (!allowEdge_[Z(k)]) {
                    kslack = Slack(k);
                    if (kslack <= Weight(0)) allowEdge_[Z(k)] = 1;
                }
                int bw = inBlossom_[Z(w)];
                if (allowEdge_[Z(k)]) {
                    if (label_[Z(bw)] == 0) {
                        AssignLabel(w, 2, p ^ 1);
                    } else if (label_[Z(bw)] == 1) {
                        int base = ScanBlossom(v, w);
                        if (base >= 0) {
                            AddBlossom(base, k);
                        } else {
                            AugmentMatching(k);
                            return true;
                        }
                    } else if (label_[Z(w)] == 0) {
                        label_[Z(w)] = 2;
                        labelEnd_[Z(w)] = p ^ 1;
                    }
                } else if (label_[Z(bw)] == 1) {
                    int b = inBlossom_[Z(v)];
                    if (bestEdge_[Z(b)] == -1 || kslack < Slack(bestEdge_[Z(b)]))
                        bestEdge_[Z(b)] = k;
                } else if (label_[Z(w)] == 0) {
                    if (bestEdge_[Z(w)] == -1 || kslack < Slack(bestEdge_[Z(w)]))
                        bestEdge_[Z(w)] = k;
                }
            }
        }
        int deltaType = 1, deltaEdge = -1, deltaBlossom = -1;
        Weight delta = *std::min_element(dual_.begin(), dual_.begin() + n_);
        for (int v = 0; v < n_; ++v) {
            if (label_[Z(inBlossom_[Z(v)])] != 0 || bestEdge_[Z(v)] == -1) continue;
            Weight d = Slack(bestEdge_[Z(v)]);
            if (d < delta) {
                delta = d;
                deltaType = 2;
                deltaEdge = bestEdge_[Z(v)];
            }
        }
        for (int b = 0; b < 2 * n_; ++b) {
            if (parent_[Z(b)] != -1 || label_[Z(b)] != 1 || bestEdge_[Z(b)] == -1) continue;
            Weight d = Slack(bestEdge_[Z(b)]);
            d >>= 1;
            if (d < delta) {
                delta = d;
                deltaType = 3;
                deltaEdge = bestEdge_[Z(b)];
            }
        }
        for (int b = n_; b < 2 * n_; ++b) {
            if (base_[Z(b)] >= 0 && parent_[Z(b)] == -1 && label_[Z(b)] == 2 &&
                dual_[Z(b)] < delta) {
                delta = dual_[Z(b)];
                deltaType = 4;
                deltaBlossom = b;
            }
        }
        for (int v = 0; v < n_; ++v) {
            int l = label_[Z(inBlossom_[Z(v)])];
            if (l == 1) dual_[Z(v)] -= delta;
            else if (l == 2) dual_[Z(v)] += delta;
        }
        for (int b = n_; b < 2 * n_; ++b) {
            if (base_[Z(b)] < 0 || parent_[Z(b)] != -1) continue;
            if (label_[Z(b)] == 1) dual_[Z(b)] += delta;
            else if (label_[Z(b)] == 2) dual_[Z(b)] -= delta;
        }
        if (deltaType == 1) return false;
        if (deltaType == 2) {
            allowEdge_[Z(deltaEdge)] = 1;
            int i = edges_[Z(deltaEdge)].u, j = edges_[Z(deltaEdge)].v;
            if (label_[Z(inBlossom_[Z(i)])] == 0) std::swap(i, j);
            queue_.push_back(i);
        } else if (deltaType == 3) {
            allowEdge_[Z(deltaEdge)] = 1;
            queue_.push_back(edges_[Z(deltaEdge)].u);
        } else {
            ExpandBlossom(deltaBlossom, false);
        }
    }
}

template <class Weight>
std::vector<int> BlossomMatcher<Weight>::Solve() {
    if (n_ <= 0 || edges_.empty()) return std::vector<int>(Z(std::max(n_, 0)), -1);
    auto ne = static_cast<int>(edges_.size());
    neighbend_.assign(Z(n_), {});
    Weight maxWeight(0);
    for (int k = 0; k < ne; ++k) {
        const auto& e = edges_[Z(k)];
        neighbend_[Z(e.u)].push_back(2 * k + 1);
        neighbend_[Z(e.v)].push_back(2 * k);
        if (maxWeight < e.w) maxWeight = e.w;
    }
    Size twice = Z(2 * n_);
    mate_.assign(Z(n_), -1);
    label_.assign(twice, 0);
    labelEnd_.assign(twice, -1);
    inBlossom_.resize(Z(n_));
    for (int v = 0; v < n_; ++v) inBlossom_[Z(v)] = v;
    parent_.assign(twice, -1);
    childs_.assign(twice, {});
    endps_.assign(twice, {});
    base_.assign(twice, -1);
    for (int v = 0; v < n_; ++v) base_[Z(v)] = v;
    bestEdge_.assign(twice, -1);
    bestEdges_.assign(twice, {});
    hasBestEdges_.assign(twice, 0);
    unused_.clear();
    for (int b = 2 * n_ - 1; b >= n_; --b) unused_.push_back(b);
    dual_.assign(twice, Weight(0));
    for (int v = 0; v < n_; ++v) dual_[Z(v)] = maxWeight;
    allowEdge_.assign(Z(ne), 0);

    for (int t = 0; t < n_; ++t) {
        if (!Stage()) break;
        for (int b = n_; b < 2 * n_; ++b)
            if (parent_[Z(b)] == -1 && base_[Z(b)] >= 0 && label_[Z(b)] == 1 &&
                dual_[Z(b)] == Weight(0))
                ExpandBlossom(b, true);
    }
    SumOuterDuals();
    std::vector<int> result(Z(n_), -1);
    for (int v = 0; v < n_; ++v)
        if (mate_[Z(v)] >= 0) result[Z(v)] = Endpoint(mate_[Z(v)]);
    return result;
}

template <class Weight>
Weight BlossomMatcher<Weight>::SlackOf(int u, int v, const Weight& w) const {
    if (dual_.empty()) return Weight(0);
    Weight s = dual_[Z(u)];
    s += dual_[Z(v)];
    s -= w;
    s -= w;
    // Blossoms holding both ends add their dual twice: those from the ends' lowest common
    // blossom up. Only ends in one outermost blossom share any.
    if (inBlossom_[Z(u)] == inBlossom_[Z(v)]) {
        int a = CommonBlossom(parent_[Z(u)], parent_[Z(v)]);
        s += outerDuals_[Z(a)];
        s += outerDuals_[Z(a)];
    }
    return s;
}

// The innermost blossom holding blossoms a and b (of one outermost blossom), by jumps of powers
// of two up the nesting: blossoms nest hundreds deep on large graphs.
template <class Weight>
int BlossomMatcher<Weight>::CommonBlossom(int a, int b) const {
    if (depth_[Z(a)] < depth_[Z(b)]) std::swap(a, b);
    for (std::size_t k = up_.size(); k-- > 0;)
        if (depth_[Z(a)] - (1 << k) >= depth_[Z(b)]) a = up_[k][Z(a)];
    if (a == b) return a;
    for (std::size_t k = up_.size(); k-- > 0;)
        if (up_[k][Z(a)] != up_[k][Z(b)]) {
            a = up_[k][Z(a)];
            b = up_[k][Z(b)];
        }
    return parent_[Z(a)];
}

// After Solve: each blossom's depth and the duals of it and the blossoms around it.
template <class Weight>
void BlossomMatcher<Weight>::SumOuterDuals() {
    depth_.assign(Z(2 * n_), -1);
    outerDuals_.assign(Z(2 * n_), Weight(0));
    std::vector<int> chain;
    for (int b = n_; b < 2 * n_; ++b) {
        if (base_[Z(b)] < 0) continue;
        for (int c = b; c != -1 && depth_[Z(c)] < 0; c = parent_[Z(c)]) chain.push_back(c);
        for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
            int up = parent_[Z(*c)];
            depth_[Z(*c)] = up < 0 ? 0 : depth_[Z(up)] + 1;
            outerDuals_[Z(*c)] = dual_[Z(*c)];
            if (up >= 0) outerDuals_[Z(*c)] += outerDuals_[Z(up)];
        }
        chain.clear();
    }
    // up_[k][b]: the blossom 2^k levels around b (the outermost one past the top).
    up_.assign(1, std::vector<int>(Z(2 * n_), -1));
    int deepest = 0;
    for (int b = n_; b < 2 * n_; ++b) {
        if (base_[Z(b)] < 0) continue;
        up_[0][Z(b)] = parent_[Z(b)] < 0 ? b : parent_[Z(b)];
        deepest = std::max(deepest, depth_[Z(b)]);
    }
    for (std::size_t k = 1; (1 << k) <= deepest; ++k) {
        up_.emplace_back(Z(2 * n_), -1);
        for (int b = n_; b < 2 * n_; ++b)
            if (base_[Z(b)] >= 0) up_[k][Z(b)] = up_[k - 1][Z(up_[k - 1][Z(b)])];
    }
}

template <class Weight>
bool BlossomMatcher<Weight>::BlossomsFull(const std::vector<int>& mate) const {
    if (dual_.empty()) return true;
    std::vector<int> size(Z(2 * n_), 0), pairs(Z(2 * n_), 0), order;
    for (int v = 0; v < n_; ++v) {
        if (parent_[Z(v)] >= 0) ++size[Z(parent_[Z(v)])];
        int m = mate[Z(v)];
        if (m > v && inBlossom_[Z(v)] == inBlossom_[Z(m)])
            ++pairs[Z(CommonBlossom(parent_[Z(v)], parent_[Z(m)]))];
    }
    for (int b = n_; b < 2 * n_; ++b)
        if (base_[Z(b)] >= 0) order.push_back(b);
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return depth_[Z(a)] > depth_[Z(b)]; });
    for (int b : order) {
        if (Weight(0) < dual_[Z(b)] && 2 * pairs[Z(b)] + 1 != size[Z(b)]) return false;
        if (int up = parent_[Z(b)]; up >= 0) {
            size[Z(up)] += size[Z(b)];
            pairs[Z(up)] += pairs[Z(b)];
        }
    }
    return true;
}

template <class Weight>
bool BlossomMatcher<Weight>::VertexDualsOnly() const {
    for (Size b = Z(n_); b < dual_.size(); ++b)
        if (base_[b] >= 0 && dual_[b] != Weight(0)) return false;
    return true;
}

template <class Weight>
std::vector<int> MaxWeightMatching(int vertexCount, const std::vector<WeightedEdge<Weight>>& edges) {
    return BlossomMatcher<Weight>(vertexCount, edges).Solve();
}

}  // namespace dutch
