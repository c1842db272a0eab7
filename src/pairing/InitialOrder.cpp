#include "pairing/InitialOrder.h"

#include <algorithm>
#include <cstdint>

#include "model/CategoryName.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

// One player's sort keys; index is his position in the list.
struct OrderKey {
    std::size_t index = 0;
    int rating = 0;
    int titre = 0;
    int ni = 0;
    std::uint32_t draw = 0;
};

std::vector<OrderKey> KeysOf(Context& ctx, const Tournament& t, bool draw) {
    std::vector<OrderKey> keys;
    keys.reserve(t.joueurs.size());
    for (std::size_t i = 0; i < t.joueurs.size(); ++i) {
        const JOUEUR& p = t.joueurs[i];
        keys.push_back({i, UsedRating(t.hdr, p), p.Titre, p.Ni, draw ? static_cast<std::uint32_t>(ctx.random()) : 0u});
    }
    return keys;
}

// Ranking = 1-based position in the sorted keys.
void WriteRankings(Tournament& t, const std::vector<OrderKey>& sorted) {
    for (std::size_t pos = 0; pos < sorted.size(); ++pos)
        t.joueurs[sorted[pos].index].Ranking = static_cast<int>(pos) + 1;
}

// The EloEqual tie: true when a comes before b.
bool EqualPlayerBefore(const Tournament& t, int eloEqual, const OrderKey& a, const OrderKey& b) {
    switch (eloEqual) {
    case EQUAL_ALPHA:
        return t.joueurs[a.index].Nom < t.joueurs[b.index].Nom;
    case EQUAL_NI:
        return a.ni < b.ni;
    case EQUAL_RANDOM:
        return a.draw < b.draw;
    default:
        return false;
    }
}

bool RunManualOrder(Context& ctx, Tournament& t, const ManualOrderDialog& manual) {
    if (!manual) return false;
    ManualOrderForm form(t);
    return manual(ctx, t, form) && form.Done();
}

} // namespace

std::optional<InitialOrderMethod> InitialOrderFromButton(int checked) {
    if (checked < 0 || checked >= static_cast<int>(kInitialOrderMethodKeys.size())) return std::nullopt;
    return static_cast<InitialOrderMethod>(checked);
}

void OrderNormal(Context& ctx, Tournament& t) {
    const int eloEqual = t.hdr.EloEqual;
    std::vector<OrderKey> keys = KeysOf(ctx, t, eloEqual == EQUAL_RANDOM);
    std::stable_sort(keys.begin(), keys.end(), [&](const OrderKey& a, const OrderKey& b) {
        if (a.rating != b.rating) return a.rating > b.rating;
        if (a.titre != b.titre) return a.titre > b.titre;
        return EqualPlayerBefore(t, eloEqual, a, b);
    });
    WriteRankings(t, keys);
}

void OrderRandom(Context& ctx, Tournament& t) {
    std::vector<OrderKey> keys = KeysOf(ctx, t, true);
    std::sort(keys.begin(), keys.end(), [](const OrderKey& a, const OrderKey& b) {
        if (a.draw != b.draw) return a.draw > b.draw;
        if (a.rating != b.rating) return a.rating > b.rating;
        return a.ni > b.ni;
    });
    WriteRankings(t, keys);
}

void OrderByNi(Tournament& t) {
    for (JOUEUR& p : t.joueurs)
        p.Ranking = p.Ni;
}

bool ApplyInitialOrder(Context& ctx, Tournament& t, InitialOrderMethod method, const ManualOrderDialog& manual) {
    switch (method) {
    case InitialOrderMethod::Random:
        OrderRandom(ctx, t);
        return true;
    case InitialOrderMethod::Registration:
        OrderByNi(t);
        return true;
    case InitialOrderMethod::Manual:
        return RunManualOrder(ctx, t, manual);
    case InitialOrderMethod::Leave:
        return true;
    case InitialOrderMethod::Normal:
        break;
    }
    OrderNormal(ctx, t);
    return true;
}

// ---- Manual order ----

ManualOrderForm::ManualOrderForm(const Tournament& t) : catSepares_(t.hdr.CatSepares != 0) {
    rows_.reserve(t.joueurs.size());
    for (const JOUEUR& p : t.joueurs) {
        Row row{p.Ni, p.Titre, p.Nom, UsedRating(t.hdr, p), 0, p.CatIndex, CategoryName(t.hdr, p.CatIndex)};
        counters_.try_emplace(CounterKey(row), Counter{row.category, 1});
        rows_.push_back(std::move(row));
    }
}

std::array<std::string, 7> ManualOrderForm::Cells(std::size_t row) const {
    const Row& r = rows_.at(row);
    return {std::to_string(row + 1),
            TitleText(r.titre),
            r.nom,
            std::to_string(r.elo),
            r.rank != 0 ? std::to_string(r.rank) : std::string(),
            r.category,
            std::to_string(r.ni)};
}

void ManualOrderForm::ClickRank(std::size_t row) {
    Row& r = rows_.at(row);
    r.rank = counters_.at(CounterKey(r)).next++;
}

void ManualOrderForm::SetRank(std::size_t row, int rank) { rows_.at(row).rank = rank; }

void ManualOrderForm::Reset() {
    for (Row& r : rows_)
        r.rank = 0;
    for (auto& [key, counter] : counters_)
        counter.next = 1;
    done_ = false;
}

std::vector<std::string> ManualOrderForm::StatusLines(const Context& ctx) const {
    const std::string next = ctx.Translate("_RANKING_NEXT");
    std::vector<std::string> lines;
    if (!catSepares_) {
        const int number = counters_.empty() ? 1 : counters_.begin()->second.next;
        lines.push_back(Format("%s=%d", next.c_str(), number));
        return lines;
    }
    const std::string cat = ctx.Translate("_RNK_CAT");
    for (const auto& [key, counter] : counters_)
        lines.push_back(Format("%s %s - %s:%d", cat.c_str(), counter.category.c_str(), next.c_str(), counter.next));
    return lines;
}

bool ManualOrderForm::RanksComplete() const {
    return std::none_of(rows_.begin(), rows_.end(), [](const Row& r) { return r.rank == 0; });
}

bool ManualOrderForm::RanksInSequence() const {
    std::map<int, std::vector<int>> ranks;
    for (const Row& r : rows_)
        ranks[CounterKey(r)].push_back(r.rank);
    for (auto& [key, group] : ranks) {
        std::sort(group.begin(), group.end());
        for (std::size_t i = 0; i < group.size(); ++i)
            if (group[i] != static_cast<int>(i) + 1) return false;
    }
    return true;
}

bool ManualOrderForm::Accept(Context& ctx, Tournament& t) {
    if (!RanksComplete()) {
        ctx.Tell("_RANKING_PAS_COMPLET", Icon::Warning);
        return false;
    }
    if (!RanksInSequence()) {
        ctx.Tell("_RANKING_PAS_ORDONNE", Icon::Warning);
        return false;
    }
    for (const Row& r : rows_)
        if (JOUEUR* p = t.joueurs.FindNodeByNi(r.ni)) p->Ranking = r.rank;
    done_ = true;
    return true;
}

} // namespace kelo
