#include "model/CategoryName.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace kelo {
namespace {

enum Scheme { NONE = 0, BY_ELO = 1, BY_AGE = 2, AGE_ELO = 3, ELO_AGE = 4, FREE = 5 };

std::array<std::string, kCategoryTexts> Texts(std::initializer_list<const char*> texts) {
    std::array<std::string, kCategoryTexts> vals{};
    std::size_t i = 0;
    for (const char* t : texts)
        vals[i++] = t;
    return vals;
}

TournamentHeader Header(int scheme, std::initializer_list<const char*> val1,
                        std::initializer_list<const char*> val2 = {}) {
    TournamentHeader h;
    h.Categorie = scheme;
    h.Val1 = Texts(val1);
    h.Val2 = Texts(val2);
    return h;
}

TEST(CategoryName, NamesBySchemeAndCode) {
    const TournamentHeader rating = Header(BY_ELO, {"+2000", "2000", "1800", "1600"});
    const TournamentHeader unrated = Header(BY_ELO, {"+2000", "2000", "0000"});
    const TournamentHeader age = Header(BY_AGE, {"+18", "18", "14", "08"});
    const TournamentHeader free = Header(FREE, {"Juniors", "Seniors", "Dames"});
    const TournamentHeader ageRating = Header(AGE_ELO, {"+18", "18", "08"}, {"+2000", "2000", "0000"});
    const TournamentHeader ratingAge = Header(ELO_AGE, {"+2000", "2000", "0000"}, {"+18", "18", "08"});
    const TournamentHeader none = Header(NONE, {"+2000", "2000"});
    const struct {
        const TournamentHeader& hdr;
        int catIndex;
        const char* name;
    } cases[] = {
        {rating, 100, "+2000"},
        {rating, 200, "-2000"},
        {rating, 300, "-1800"},
        {rating, 400, "-1600"},
        {unrated, 300, " 0000"},
        {age, 100, "+18"},
        {age, 200, "-18"},
        {age, 400, "-08"}, // an age limit below ten is no unrated limit
        {free, 100, "Juniors"},
        {free, 300, "Dames"},
        {ratingAge, 102, "+2000 # -18"},
        {ratingAge, 201, "-2000 # +18"},
        {ratingAge, 303, " 0000 # -08"},
        {ageRating, 102, "+18 # -2000"},
        {ageRating, 303, "-08 #  0000"},
        {none, 100, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CategoryName(c.hdr, c.catIndex), c.name) << c.catIndex;
}

TEST(CategoryName, CategoryHasNameWhenItsFirstTextIsSet) {
    const TournamentHeader h = Header(AGE_ELO, {"+18", "18", "", "10"}, {"+2000", "2000"});
    EXPECT_TRUE(CategoryHasName(h, 100));
    EXPECT_TRUE(CategoryHasName(h, 201));
    EXPECT_FALSE(CategoryHasName(h, 300));
    EXPECT_TRUE(CategoryHasName(h, 400));
    EXPECT_FALSE(CategoryHasName(h, 500));
    EXPECT_FALSE(CategoryHasName(h, 0));
    EXPECT_FALSE(CategoryHasName(h, 1300));
}

} // namespace
} // namespace kelo
