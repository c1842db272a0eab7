#include "reports/ReportOrder.h"

#include <algorithm>

namespace kelo {

ReportOrder::ReportOrder(const Tournament& t) {
    const bool byCategory = t.hdr.CatSepares != 0;
    for (const JOUEUR& p : t.joueurs)
        players_.push_back(&p);
    // Categories in the order the standings rank them; the seed order settles shared places.
    std::stable_sort(players_.begin(), players_.end(), [byCategory](const JOUEUR* a, const JOUEUR* b) {
        if (byCategory && std::max(a->CatIndex, 1) != std::max(b->CatIndex, 1))
            return std::max(a->CatIndex, 1) < std::max(b->CatIndex, 1);
        if (a->Classement != b->Classement) return a->Classement < b->Classement;
        return a->Ranking < b->Ranking;
    });
    for (std::size_t i = 0; i < players_.size(); ++i)
        lineOfNi_.emplace(players_[i]->Ni, static_cast<int>(i) + 1);
}

int ReportOrder::LineOf(int ni) const {
    const auto found = lineOfNi_.find(ni);
    return found == lineOfNi_.end() ? 0 : found->second;
}

} // namespace kelo
