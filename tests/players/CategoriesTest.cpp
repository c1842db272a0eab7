#include "players/Categories.h"

#include <initializer_list>
#include <sstream>

#include <gtest/gtest.h>

#include "model/CategoryName.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

// Limits typed into the edit boxes of entries 1, 2, ...
CategoryTexts Typed(std::initializer_list<const char*> texts) {
    CategoryTexts column{};
    std::size_t i = kFirstLimit;
    for (const char* text : texts)
        column[i++] = text;
    return column;
}

CategoryTexts Stored(std::initializer_list<const char*> texts) {
    CategoryTexts column{};
    std::size_t i = 0;
    for (const char* text : texts)
        column[i++] = text;
    return column;
}

CategoriesForm Form(int scheme, CategoryTexts col1, CategoryTexts col2 = {}) {
    CategoriesForm form;
    form.scheme = scheme;
    form.col1 = std::move(col1);
    form.col2 = std::move(col2);
    return form;
}

class CategoriesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::istringstream in("_CATEGORIE=Category\n_CATEGORIES_LIMIT=Bad limit\n");
        home.ctx->translator.texts().Load(in);
    }
    Context& ctx() { return *home.ctx; }

    // One player per rating (national and FIDE alike, so any EloUsed reads it).
    static Tournament Rated(std::initializer_list<int> ratings) {
        Tournament t = test::TournamentBuilder().players(static_cast<int>(ratings.size())).build();
        std::size_t i = 0;
        for (int r : ratings) {
            t.joueurs[i].Elo = r;
            t.joueurs[i++].EloFide = r;
        }
        return t;
    }

    test::TestHome home;
};

TEST_F(CategoriesTest, RatingLimitsAreSortedAndMakeFourCategories) {
    Tournament t = Rated({2000, 1999, 1800, 1799, 1600, 1599, 9998, 9999});
    CategoriesForm form = Form(CAT_ELO, Typed({"1600", "2000", "1800"}));
    ASSERT_TRUE(CategoriesAssign(ctx(), form, t));

    EXPECT_EQ(t.hdr.Val1, Stored({"+2000", "2000", "1800", "1600"}));
    EXPECT_EQ(form.col1, t.hdr.Val1); // the page shows what was stored
    EXPECT_EQ(t.Modifie, MODIFIE_USER);
    // [2000, 9999) is 1, [1800, 2000) 2, [1600, 1800) 3, below 1600 4; 9999 is above every range.
    const int expected[] = {100, 200, 200, 300, 300, 400, 100, 0};
    for (std::size_t i = 0; i < t.joueurs.size(); ++i)
        EXPECT_EQ(t.joueurs[i].CatIndex, expected[i]) << "rating " << t.joueurs[i].Elo;
    const char* names[] = {"+2000", "-2000", "-1800", "-1600"};
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(CategoryName(t.hdr, 100 * k), names[k - 1]);
}

TEST_F(CategoriesTest, ALimitBeginningWithZeroGivesTheUnratedTheirOwnCategory) {
    Tournament t = Rated({2100, 1700, 1500, 0});
    CategoriesForm form = Form(CAT_ELO, Typed({"0", "2000", "1600"}));
    ASSERT_TRUE(CategoriesAssign(ctx(), form, t));
    EXPECT_EQ(t.hdr.Val1, Stored({"+2000", "2000", "1600", "0000"}));
    // Rated players below 1600 stay in the limit's own category 3; unrated ones go to 4.
    EXPECT_EQ(t.joueurs[2].CatIndex, 300);
    EXPECT_EQ(t.joueurs[3].CatIndex, 400);
    EXPECT_EQ(CategoryName(t.hdr, 400), " 0000");

    // Without that limit the unrated player is just below the last limit.
    form = Form(CAT_ELO, Typed({"2000", "1600"}));
    ASSERT_TRUE(CategoriesAssign(ctx(), form, t));
    EXPECT_EQ(t.joueurs[3].CatIndex, 300);
}

TEST_F(CategoriesTest, AgeLimitsCountFromTheTournamentYear) {
    // The tournament starts in 2024: born 2004 is 20, 2006 is 18, 2008 is 16, 2010 is 14.
    Tournament t = test::TournamentBuilder().players(5).build();
    const char* born[] = {"20040101", "20061231", "20080615", "20100101", ""};
    for (std::size_t i = 0; i < 5; ++i)
        t.joueurs[i].DateNaissance = born[i];
    CategoriesForm form = Form(CAT_AGE, Typed({"14", "18"}));
    ASSERT_TRUE(CategoriesAssign(ctx(), form, t));

    EXPECT_EQ(t.hdr.Val1, Stored({"+18", "18", "14"}));
    // (18, 120] is 1, (14, 18] 2, (0, 14] 3; no birth date means an age of 2024: none.
    const int expected[] = {100, 200, 200, 300, 0};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(t.joueurs[i].CatIndex, expected[i]) << born[i];
    EXPECT_EQ(CategoryName(t.hdr, 200), "-18");
}

TEST_F(CategoriesTest, TwoCriteriaWeighTheFirstByAHundred) {
    // A: 2100, aged 16; B: 1900, aged 30.
    Tournament t = Rated({2100, 1900});
    t.joueurs[0].DateNaissance = "20080301";
    t.joueurs[1].DateNaissance = "19940301";
    const struct {
        CategoriesForm form;
        int a;
        int b;
    } cases[] = {
        // Rating then age: A is +2000 (1) and -18 (2), B -2000 (2) and +18 (1).
        {Form(CAT_ELO_AGE, Typed({"2000"}), Typed({"18"})), 102, 201},
        {Form(CAT_AGE_ELO, Typed({"18"}), Typed({"2000"})), 201, 102},
    };
    for (auto c : cases) {
        ASSERT_TRUE(CategoriesAssign(ctx(), c.form, t)) << c.form.scheme;
        EXPECT_EQ(t.joueurs[0].CatIndex, c.a) << c.form.scheme;
        EXPECT_EQ(t.joueurs[1].CatIndex, c.b) << c.form.scheme;
    }
}

TEST_F(CategoriesTest, ChecksRefuseBadLimitsAndDuplicates) {
    const struct {
        CategoriesForm form;
        const char* key; // null: accepted
        const char* caption;
    } cases[] = {
        {Form(CAT_ELO, Typed({"2000", "300"})), "_CATEGORIES_LIMIT", "Category"},
        {Form(CAT_ELO, Typed({"2000", "401", "0"})), nullptr, nullptr},
        {Form(CAT_AGE, Typed({"121"})), "_CATEGORIES_LIMIT", "Category"},
        {Form(CAT_AGE, Typed({"120", "8"})), nullptr, nullptr},
        // The second column is checked only when it is used, by its own criterion.
        {Form(CAT_AGE_ELO, Typed({"18"}), Typed({"300"})), "_CATEGORIES_LIMIT", "Category"},
        {Form(CAT_ELO_AGE, Typed({"2000"}), Typed({"300"})), "_CATEGORIES_LIMIT", "Category"},
        {Form(CAT_ELO_AGE, Typed({"2000"}), Typed({"18"})), nullptr, nullptr},
        {Form(CAT_ELO, Typed({"2000"}), Typed({"300"})), nullptr, nullptr},
        {Form(CAT_ELO, Typed({"1800", "2000", "1800"})), "_CATEGORIES_EN_DOUBLE", "Kelo"},
        {Form(CAT_LIBRE, Stored({"Juniors", "Seniors", "Juniors"})), "_CATEGORIES_EN_DOUBLE", "Kelo"},
        {Form(CAT_LIBRE, Stored({"Juniors", "Seniors"})), nullptr, nullptr},
    };
    for (const auto& c : cases) {
        home.prompter.shown.clear();
        EXPECT_EQ(TestCategorieValues(ctx(), c.form), c.key == nullptr) << c.form.scheme;
        if (!c.key) {
            EXPECT_TRUE(home.prompter.shown.empty());
            continue;
        }
        ASSERT_EQ(home.prompter.shown.size(), 1u);
        EXPECT_EQ(home.prompter.shown[0].key, c.key);
        EXPECT_EQ(home.prompter.shown[0].caption, c.caption);
        EXPECT_EQ(home.prompter.shown[0].icon, Icon::Warning);
    }
}

TEST_F(CategoriesTest, RefusedAssignStoresNothing) {
    Tournament t = Rated({2100, 1900});
    CategoriesForm form = Form(CAT_ELO, Typed({"2000"}));
    ASSERT_TRUE(CategoriesAssign(ctx(), form, t));
    const Tournament before = t;
    t.Modifie = MODIFIE_NON;

    CategoriesForm refused = Form(CAT_ELO, Typed({"1800", "300"}));
    EXPECT_FALSE(CategoriesAssign(ctx(), refused, t));
    // Separate categories need two: without limits there is only "+00".
    CategoriesForm single = Form(CAT_ELO, {});
    single.catSepares = true;
    EXPECT_FALSE(CategoriesAssign(ctx(), single, t));

    EXPECT_EQ(home.prompter.ShownKeys(), (std::vector<std::string>{"_CATEGORIES_LIMIT", "_PAS_ASSEZ_DE_CATEGORIES"}));
    EXPECT_EQ(t.hdr, before.hdr);
    EXPECT_EQ(t.joueurs[0].CatIndex, 100);
    EXPECT_EQ(t.Modifie, MODIFIE_NON);
}

TEST_F(CategoriesTest, MissingCategoriesTouchOnlyPlayersWithout) {
    Tournament t = Rated({2100, 2100, 1900});
    t.hdr.Categorie = CAT_ELO;
    t.hdr.Val1 = Stored({"+2000", "2000"});
    t.joueurs[1].CatIndex = 200; // chosen by hand, kept though the rating says 100
    AssignMissingCategories(t);
    EXPECT_EQ(t.joueurs[0].CatIndex, 100);
    EXPECT_EQ(t.joueurs[1].CatIndex, 200);
    EXPECT_EQ(t.joueurs[2].CatIndex, 200);

    // Free categories are chosen by hand only.
    t.hdr.Categorie = CAT_LIBRE;
    t.joueurs[0].CatIndex = 0;
    AssignMissingCategories(t);
    EXPECT_EQ(t.joueurs[0].CatIndex, 0);
}

} // namespace
} // namespace kelo
