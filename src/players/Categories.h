#pragma once
// Categories by rating, by age, by both, or free: the limits of the categories
// page, their checks, and the category code (CatIndex) of every player.
// Names of category codes are in model/CategoryName.h.

#include <array>
#include <string>

#include "base/Context.h"
#include "scoring/CategoryIndex.h"
#include "model/Tournament.h"

namespace kelo {

// ---- The categories page ----

struct CategoriesForm {
    int scheme = CAT_NONE; // checked radio button + 1; 0 when none is checked
    bool catSepares = false;
    CategoryTexts col1; // the first criterion's edit boxes (Val1)
    CategoryTexts col2; // the second's, used by the two-criteria schemes (Val2)
};

inline constexpr std::array<const char*, 5> kCategorySchemeKeys = {"_PAR_ELO", "_PAR_AGE", "_PAR_AGE_ELO",
                                                                   "_PAR_ELO_AGE", "_PAR_LIBRE"};
inline constexpr std::array<const char*, 5> kCategorySchemeTooltips = {
    "_TT_CAT_PAR_ELO", "_TT_CAT_PAR_AGE", "_TT_CAT_PAR_AGE_ELO", "_TT_CAT_PAR_ELO_AGE", "_TT_CAT_PAR_LIBRE"};

[[nodiscard]] CategoriesForm CategoriesSetValues(const TournamentHeader& h);
// Page to model: limits sorted in descending order, written "%02d", entry 0 "+%02d" of entry 1.
void CategoriesGetValues(const CategoriesForm& form, TournamentHeader& h);
// Limits in range and no text twice in one column; tells the first fault.
bool TestCategorieValues(Context& ctx, const CategoriesForm& form);
// The Assign button: checks, stores the page and gives every player his category.
// The form then shows the stored values. False (nothing stored) when refused.
bool CategoriesAssign(Context& ctx, CategoriesForm& form, Tournament& t);
// "_EFFACER_TOUT": empties every limit text.
void CategoriesReset(CategoriesForm& form);
// The page's twelve boxes of a column: the free scheme's names start at entry 0,
// the limits of a rating or age column at entry 1 (entry 0 names the top category,
// so the last box has no limit to hold).
inline constexpr std::size_t kCategoryBoxes = 12;
[[nodiscard]] constexpr std::size_t CategoryBoxEntry(int scheme, std::size_t box) {
    return scheme == CAT_LIBRE ? box : box + kFirstLimit;
}
[[nodiscard]] constexpr bool CategoryBoxEnabled(int scheme, std::size_t box) {
    return scheme != CAT_NONE && CategoryBoxEntry(scheme, box) <= (scheme == CAT_LIBRE ? static_cast<std::size_t>(kCategoryTexts) - 2 : kLastLimit);
}
[[nodiscard]] constexpr bool SecondColumnEnabled(int scheme) { return scheme == CAT_AGE_ELO || scheme == CAT_ELO_AGE; }
// The explanation box of a scheme, lines separated by "\r\n".
[[nodiscard]] std::string CategoriesExplanation(const Context& ctx, int scheme);

} // namespace kelo
