#include "model/CategoryName.h"

#include <cstdio>
#include <string_view>

#include "model/TextUtil.h"

namespace kelo {
namespace {

enum Scheme { NONE = 0, BY_ELO = 1, BY_AGE = 2, AGE_ELO = 3, ELO_AGE = 4, FREE = 5 };

bool InRange(int k) { return k >= 1 && k <= 12; }

// The name of category k of one criterion whose texts are vals.
std::string CriterionName(const std::array<std::string, kCategoryTexts>& vals, int k, bool rating, bool free) {
    if (!InRange(k)) return {};
    const std::string& entry = vals[static_cast<std::size_t>(k - 1)];
    if (free || k == 1) return entry;
    if (rating && !entry.empty() && entry[0] == '0') return " 0000";
    return "-" + entry;
}

} // namespace

std::string CategoryName(const TournamentHeader& hdr, int catIndex) {
    const int first = catIndex / 100;
    const int second = catIndex % 100;
    switch (hdr.Categorie) {
    case BY_ELO: return CriterionName(hdr.Val1, first, true, false);
    case BY_AGE: return CriterionName(hdr.Val1, first, false, false);
    case FREE: return CriterionName(hdr.Val1, first, false, true);
    case AGE_ELO:
    case ELO_AGE: {
        const bool firstIsRating = hdr.Categorie == ELO_AGE;
        return CriterionName(hdr.Val1, first, firstIsRating, false) + " # " +
               CriterionName(hdr.Val2, second, !firstIsRating, false);
    }
    default: return {};
    }
}

int CategoryCode(const TournamentHeader& hdr, const std::string& text) {
    int number = 0;
    char name = 0;
    if (std::sscanf(text.c_str(), "(%d) %c", &number, &name) == 2) return number;
    std::string_view wanted = text;
    if (!wanted.empty() && wanted.front() == '-') wanted.remove_prefix(1);
    for (std::size_t i = 0; i < kCategoryTexts; ++i) {
        const int k = static_cast<int>(i) + 1;
        if (hdr.Val1[i] == wanted) return 100 * k;
        if (hdr.Val2[i] == wanted) return k;
    }
    return 0;
}

bool CategoryHasName(const TournamentHeader& hdr, int catIndex) {
    const int first = catIndex / 100;
    return InRange(first) && !Trim(hdr.Val1[static_cast<std::size_t>(first - 1)]).empty();
}

} // namespace kelo
