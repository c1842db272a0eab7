#include "scoring/CategoryIndex.h"

#include <cstdlib>

#include "model/TextUtil.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

inline constexpr int kTopRating = 9999;
inline constexpr int kCategoriesPerCriterion = 12;

// L1..L11; a missing or empty limit is 0.
int Limit(const CategoryTexts& limits, int k) { return LimitValue(limits[static_cast<std::size_t>(k)]); }

void AddCategory(JOUEUR& p, int weight, int category) { p.CatIndex += weight * category; }

} // namespace

int LimitValue(std::string_view text) { return std::abs(LeadingInt(text)); }

bool IsUnratedLimit(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    return !trimmed.empty() && trimmed.front() == '0';
}

int RatingCategory(const CategoryTexts& limits, int rating) {
    if (rating == 0)
        for (std::size_t j = kFirstLimit; j <= kLastLimit; ++j)
            if (IsUnratedLimit(limits[j])) return static_cast<int>(j) + 1;
    for (int k = 1; k <= kCategoriesPerCriterion; ++k) {
        const int low = k == kCategoriesPerCriterion ? 0 : Limit(limits, k);
        const int high = k == 1 ? kTopRating : Limit(limits, k - 1);
        if (low <= rating && rating < high) return k;
    }
    return 0;
}

int AgeCategory(const CategoryTexts& limits, int age) {
    for (int k = 1; k <= kCategoriesPerCriterion; ++k) {
        const int low = k == kCategoriesPerCriterion ? 0 : Limit(limits, k);
        const int high = k == 1 ? kTopAge : Limit(limits, k - 1);
        if (low < age && age <= high) return k;
    }
    return 0;
}

int PlayerAge(const TournamentHeader& h, const JOUEUR& p) {
    int day = 0, month = 0, year = 0;
    ScanThreeNumbers(h.DateDebut, day, month, year);
    return year - LeadingInt(std::string_view(p.DateNaissance).substr(0, 4));
}

void SetCatEloPlayer(const TournamentHeader& h, const CategoryTexts& limits, int weight, JOUEUR& p) {
    AddCategory(p, weight, RatingCategory(limits, UsedRating(h, p)));
}

void SetCatAgePlayer(const TournamentHeader& h, const CategoryTexts& limits, int weight, JOUEUR& p) {
    AddCategory(p, weight, AgeCategory(limits, PlayerAge(h, p)));
}

void AssignPlayerCategory(const TournamentHeader& h, JOUEUR& p) {
    p.CatIndex = 0;
    switch (h.Categorie) {
    case CAT_ELO:
        SetCatEloPlayer(h, h.Val1, 100, p);
        break;
    case CAT_AGE:
        SetCatAgePlayer(h, h.Val1, 100, p);
        break;
    case CAT_AGE_ELO:
        SetCatAgePlayer(h, h.Val1, 100, p);
        SetCatEloPlayer(h, h.Val2, 1, p);
        break;
    case CAT_ELO_AGE:
        SetCatEloPlayer(h, h.Val1, 100, p);
        SetCatAgePlayer(h, h.Val2, 1, p);
        break;
    default:
        break;
    }
}

void AssignCategories(Tournament& t) {
    for (JOUEUR& p : t.joueurs)
        AssignPlayerCategory(t.hdr, p);
}

void AssignMissingCategories(Tournament& t) {
    if (t.hdr.Categorie < CAT_ELO || t.hdr.Categorie > CAT_ELO_AGE) return;
    for (JOUEUR& p : t.joueurs)
        if (p.CatIndex == 0) AssignPlayerCategory(t.hdr, p);
}

} // namespace kelo
