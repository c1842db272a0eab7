#include "players/Categories.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "model/TextUtil.h"
#include "pairing/RoundEntries.h"

namespace kelo {
namespace {

inline constexpr int kLowestRatingLimit = 401;
// Of the free scheme: the names of categories 1..12.
inline constexpr std::size_t kLastName = 11;

enum class Criterion { None, Rating, Age, Names };

Criterion FirstCriterion(int scheme) {
    switch (scheme) {
    case CAT_ELO:
    case CAT_ELO_AGE:
        return Criterion::Rating;
    case CAT_AGE:
    case CAT_AGE_ELO:
        return Criterion::Age;
    case CAT_LIBRE:
        return Criterion::Names;
    default:
        return Criterion::None;
    }
}

Criterion SecondCriterion(int scheme) {
    switch (scheme) {
    case CAT_AGE_ELO:
        return Criterion::Rating;
    case CAT_ELO_AGE:
        return Criterion::Age;
    default:
        return Criterion::None;
    }
}

// ---- The page ----

struct LimitText {
    int value = 0;
    std::string text;
};

LimitText ReadLimit(std::string_view text, Criterion criterion) {
    if (criterion == Criterion::Rating && IsUnratedLimit(text)) return {0, "0000"};
    const int value = LimitValue(text);
    return {value, Format("%02d", value)};
}

void NormaliseLimits(CategoryTexts& column, Criterion criterion) {
    if (criterion != Criterion::Rating && criterion != Criterion::Age) return;
    std::vector<LimitText> limits;
    for (std::size_t i = kFirstLimit; i <= kLastLimit; ++i)
        if (!Trim(column[i]).empty()) limits.push_back(ReadLimit(column[i], criterion));
    std::stable_sort(limits.begin(), limits.end(),
                     [](const LimitText& a, const LimitText& b) { return a.value > b.value; });
    for (std::size_t i = kFirstLimit; i <= kLastLimit; ++i)
        column[i] = i - kFirstLimit < limits.size() ? limits[i - kFirstLimit].text : std::string();
    column[0] = Format("+%02d", LimitValue(column[kFirstLimit]));
}

bool LimitAccepted(std::string_view text, Criterion criterion) {
    if (criterion == Criterion::Rating) return IsUnratedLimit(text) || LimitValue(text) >= kLowestRatingLimit;
    return LimitValue(text) <= kTopAge;
}

bool LimitsAccepted(Context& ctx, const CategoryTexts& column, Criterion criterion) {
    for (std::size_t i = kFirstLimit; i <= kLastLimit; ++i) {
        if (Trim(column[i]).empty() || LimitAccepted(column[i], criterion)) continue;
        ctx.Tell("_CATEGORIES_LIMIT", Icon::Warning, ctx.Translate("_CATEGORIE"));
        return false;
    }
    return true;
}

bool NoDuplicates(Context& ctx, const CategoryTexts& column, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i) {
        const std::string_view text = Trim(column[i]);
        if (text.empty()) continue;
        for (std::size_t j = i + 1; j <= last; ++j) {
            if (Trim(column[j]) != text) continue;
            ctx.Tell("_CATEGORIES_EN_DOUBLE", Icon::Warning);
            return false;
        }
    }
    return true;
}

bool ColumnAccepted(Context& ctx, const CategoryTexts& column, Criterion criterion) {
    switch (criterion) {
    case Criterion::None:
        return true;
    case Criterion::Names:
        return NoDuplicates(ctx, column, 0, kLastName);
    default:
        return LimitsAccepted(ctx, column, criterion) && NoDuplicates(ctx, column, kFirstLimit, kLastLimit);
    }
}

// The explanation lines of a scheme's columns.
std::vector<const char*> ExplanationKeys(int scheme) {
    switch (scheme) {
    case CAT_ELO:
        return {"_MC_EXPLAIN_10", "_MC_EXPLAIN_20", "_MC_EXPLAIN_50"};
    case CAT_AGE:
        return {"_MC_EXPLAIN_30", "_MC_EXPLAIN_50"};
    case CAT_AGE_ELO:
    case CAT_ELO_AGE:
        return {"_MC_EXPLAIN_10", "_MC_EXPLAIN_20", "_MC_EXPLAIN_30", "_MC_EXPLAIN_40", "_MC_EXPLAIN_50"};
    case CAT_LIBRE:
        return {"_MC_EXPLAIN_98", "_MC_EXPLAIN_99"};
    default:
        return {};
    }
}

} // namespace

CategoriesForm CategoriesSetValues(const TournamentHeader& h) {
    return {h.Categorie, h.CatSepares != 0, h.Val1, h.Val2};
}

void CategoriesGetValues(const CategoriesForm& form, TournamentHeader& h) {
    h.CatSepares = form.catSepares ? 1 : 0;
    h.Categorie = form.scheme;
    h.Val1 = form.col1;
    h.Val2 = form.col2;
    NormaliseLimits(h.Val1, FirstCriterion(form.scheme));
    NormaliseLimits(h.Val2, SecondCriterion(form.scheme));
}

bool TestCategorieValues(Context& ctx, const CategoriesForm& form) {
    return ColumnAccepted(ctx, form.col1, FirstCriterion(form.scheme)) &&
           ColumnAccepted(ctx, form.col2, SecondCriterion(form.scheme));
}

bool CategoriesAssign(Context& ctx, CategoriesForm& form, Tournament& t) {
    ctx.trace.Trace("CCategories::OnBnClickedCAssign", "");
    if (!TestCategorieValues(ctx, form)) return false;
    TournamentHeader h = t.hdr;
    CategoriesGetValues(form, h);
    if (h.CatSepares && PairingGroupCount(h) < 2) {
        ctx.Tell("_PAS_ASSEZ_DE_CATEGORIES", Icon::Warning);
        return false;
    }
    t.hdr = std::move(h);
    AssignCategories(t);
    t.Modifie = MODIFIE_USER;
    form = CategoriesSetValues(t.hdr);
    return true;
}

void CategoriesReset(CategoriesForm& form) {
    form.col1.fill({});
    form.col2.fill({});
}

std::string CategoriesExplanation(const Context& ctx, int scheme) {
    std::string text;
    for (const char* key : ExplanationKeys(scheme)) {
        if (!text.empty()) text += "\r\n";
        text += ctx.Translate(key);
    }
    return text;
}

} // namespace kelo
