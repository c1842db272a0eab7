#pragma once
// Categories by rating, by age, by both, or free: the limits of the categories
// page, their checks, and the category code (CatIndex) of every player.
// Names of category codes are in model/CategoryName.h.

#include <array>
#include <string>

#include "app/Context.h"
#include "model/Tournament.h"

namespace kelo {

// Categorie.
enum CategoryScheme : int {
    CAT_NONE = 0,
    CAT_ELO = 1,
    CAT_AGE = 2,
    CAT_AGE_ELO = 3, // age x 100 + rating
    CAT_ELO_AGE = 4, // rating x 100 + age
    CAT_LIBRE = 5,   // names chosen by hand at registration
};

using CategoryTexts = std::array<std::string, kCategoryTexts>;
// Entries 1..11 of a rating or age column are limits, entry 0 names the top category.
inline constexpr std::size_t kFirstLimit = 1;
inline constexpr std::size_t kLastLimit = 11;

// The category number (1..12) of one criterion, 0 outside every range.
// A rating limit beginning with 0 puts the unrated players in the category after it.
[[nodiscard]] int RatingCategory(const CategoryTexts& limits, int rating);
[[nodiscard]] int AgeCategory(const CategoryTexts& limits, int age);
// Year of the tournament's start minus year of birth.
[[nodiscard]] int PlayerAge(const TournamentHeader& h, const JOUEUR& p);

// Add one criterion's category, times weight (100 first criterion, 1 second), to CatIndex.
void SetCatEloPlayer(const TournamentHeader& h, const CategoryTexts& limits, int weight, JOUEUR& p);
void SetCatAgePlayer(const TournamentHeader& h, const CategoryTexts& limits, int weight, JOUEUR& p);
// CatIndex from the scheme alone (0 for no categories and for free ones).
void AssignPlayerCategory(const TournamentHeader& h, JOUEUR& p);
void AssignCategories(Tournament& t);
// Only players with CatIndex 0, and only with the schemes by rating and age.
void AssignMissingCategories(Tournament& t);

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
[[nodiscard]] constexpr bool SecondColumnEnabled(int scheme) { return scheme == CAT_AGE_ELO || scheme == CAT_ELO_AGE; }
// The explanation box of a scheme, lines separated by "\r\n".
[[nodiscard]] std::string CategoriesExplanation(const Context& ctx, int scheme);

} // namespace kelo
