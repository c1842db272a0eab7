#pragma once
// The category code (CatIndex) of every player under the four schemes by rating
// and age. Pairing, scoring and registration all read it; the categories page
// that sets the limits is in players/Categories.h.

#include <array>
#include <string>
#include <string_view>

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

// The value of a limit text ("+18", "1800", "0").
[[nodiscard]] int LimitValue(std::string_view text);
// A rating limit beginning with 0 stands for the unrated players.
[[nodiscard]] bool IsUnratedLimit(std::string_view text);
inline constexpr int kTopAge = 120;

} // namespace kelo
