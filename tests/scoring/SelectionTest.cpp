// The player selection: each criterion, the rules of its window, and the partial
// standings of the selected players.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CategoryName.h"
#include "scoring/Selection.h"
#include "scoring/Standings.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

enum Scheme { BY_ELO = 1, AGE_ELO = 3, ELO_AGE = 4, FREE = 5 };

// Checks a criterion the way the window's controls would: a radio button, a
// box, a text, or the two texts of a range.
SelectionCriteria Select(SelCriterion c, int choice = kNoChoice, std::string lower = "", std::string upper = "") {
    SelectionCriteria s;
    switch (CriterionInfo(c).kind) {
    case CriterionKind::Radio: choice == kNoChoice ? SetChecked(s, c, true) : ChooseRadio(s, c, choice); break;
    case CriterionKind::Box: SetChecked(s, c, true); break;
    case CriterionKind::Text: SetText(s, c, lower); break;
    case CriterionKind::Range:
        SetUpperText(s, c, upper);
        SetText(s, c, lower);
        break;
    }
    return s;
}

TournamentHeader Header() {
    TournamentHeader h;
    h.DateDebut = "15/01/2024";
    return h;
}

struct CriterionCase {
    SelCriterion criterion;
    int choice;
    const char* lower;
    const char* upper;
    void (*player)(JOUEUR&);
    bool selected;
};

TEST(SelectionCriteria, EachCriterionOnOnePlayer) {
    const CriterionCase cases[] = {
        {SEL_SEXE, SEL_SEXE_MALE, "", "", [](JOUEUR& p) { p.Sexe = 1; }, true},
        {SEL_SEXE, SEL_SEXE_MALE, "", "", [](JOUEUR& p) { p.Sexe = 2; }, false},
        {SEL_SEXE, SEL_SEXE_FEM, "", "", [](JOUEUR& p) { p.Sexe = 2; }, true},
        {SEL_SEXE, SEL_SEXE_FEM, "", "", [](JOUEUR& p) { p.Sexe = 0; }, false},
        // the box alone chooses the first button, male
        {SEL_SEXE, kNoChoice, "", "", [](JOUEUR& p) { p.Sexe = 1; }, true},
        {SEL_SEXE, kNoChoice, "", "", [](JOUEUR& p) { p.Sexe = 2; }, false},
        {SEL_ABS_PRE_FF, SEL_ABS, "", "", [](JOUEUR& p) { p.Absent = ABSENT_ABSENT; }, true},
        {SEL_ABS_PRE_FF, SEL_ABS, "", "", [](JOUEUR& p) { p.Absent = ABSENT_PRESENT; }, false},
        {SEL_ABS_PRE_FF, SEL_PRE, "", "", [](JOUEUR& p) { p.Absent = ABSENT_PRESENT; }, true},
        {SEL_ABS_PRE_FF, SEL_PRE, "", "", [](JOUEUR& p) { p.Absent = ABSENT_FORFEIT; }, false},
        {SEL_ABS_PRE_FF, SEL_FF, "", "", [](JOUEUR& p) { p.Absent = ABSENT_FORFEIT; }, true},
        {SEL_ABS_PRE_FF, SEL_FF, "", "", [](JOUEUR& p) { p.Absent = ABSENT_ABSENT; }, false},
        {SEL_PAY_NON_GRA, SEL_PAY, "", "", [](JOUEUR& p) { p.Paye = PAYE_OUI; }, true},
        {SEL_PAY_NON_GRA, SEL_PAY, "", "", [](JOUEUR& p) { p.Paye = PAYE_NON; }, false},
        {SEL_PAY_NON_GRA, SEL_NON, "", "", [](JOUEUR& p) { p.Paye = PAYE_NON; }, true},
        {SEL_PAY_NON_GRA, SEL_NON, "", "", [](JOUEUR& p) { p.Paye = PAYE_GRATUIT; }, false},
        {SEL_PAY_NON_GRA, SEL_GRA, "", "", [](JOUEUR& p) { p.Paye = PAYE_GRATUIT; }, true},
        {SEL_PAY_NON_GRA, SEL_GRA, "", "", [](JOUEUR& p) { p.Paye = PAYE_OUI; }, false},
        {SEL_EXCL_FORFAITS, kNoChoice, "", "", [](JOUEUR& p) { p.Absent = ABSENT_FORFEIT; }, false},
        {SEL_EXCL_FORFAITS, kNoChoice, "", "", [](JOUEUR& p) { p.Absent = ABSENT_ABSENT; }, true},
        {SEL_EXCL_NON_AFFILIES, kNoChoice, "", "", [](JOUEUR& p) { p.Affilie = 0; }, false},
        {SEL_EXCL_NON_AFFILIES, kNoChoice, "", "", [](JOUEUR& p) { p.Affilie = 2; }, true},
        {SEL_INCL_NON_AFFILIES, kNoChoice, "", "", [](JOUEUR& p) { p.Affilie = 0; }, true},
        {SEL_INCL_NON_AFFILIES, kNoChoice, "", "", [](JOUEUR& p) { p.Affilie = 1; }, false},
        {SEL_EXCL_LICENCEG, kNoChoice, "", "", [](JOUEUR& p) { p.Affilie = 2; }, false},
        {SEL_EXCL_LICENCEG, kNoChoice, "", "", [](JOUEUR& p) { p.Affilie = 0; }, true},
        {SEL_INCL_LICENCEG, kNoChoice, "", "", [](JOUEUR& p) { p.Affilie = 2; }, true},
        {SEL_INCL_LICENCEG, kNoChoice, "", "", [](JOUEUR& p) { p.Affilie = 1; }, false},
        {SEL_EXCL_NON_TITRES, kNoChoice, "", "", [](JOUEUR& p) { p.Titre = 0; }, false},
        {SEL_EXCL_NON_TITRES, kNoChoice, "", "", [](JOUEUR& p) { p.Titre = 3; }, true},
        {SEL_INCL_NON_TITRES, kNoChoice, "", "", [](JOUEUR& p) { p.Titre = 0; }, true},
        {SEL_INCL_NON_TITRES, kNoChoice, "", "", [](JOUEUR& p) { p.Titre = 3; }, false},
        {SEL_EXCL_TITRES, kNoChoice, "", "", [](JOUEUR& p) { p.Titre = 3; }, false},
        {SEL_EXCL_TITRES, kNoChoice, "", "", [](JOUEUR& p) { p.Titre = 0; }, true},
        {SEL_INCL_TITRES, kNoChoice, "", "", [](JOUEUR& p) { p.Titre = 3; }, true},
        {SEL_INCL_TITRES, kNoChoice, "", "", [](JOUEUR& p) { p.Titre = 0; }, false},
        {SEL_INCL_XTRAPTS, kNoChoice, "", "", [](JOUEUR& p) { p.ExtraPts = 1; }, true},
        {SEL_INCL_XTRAPTS, kNoChoice, "", "", [](JOUEUR& p) { p.ExtraPts = 0; }, false},
        {SEL_INCL_ELONAT, kNoChoice, "", "", [](JOUEUR& p) { p.Elo = 0; }, true},
        {SEL_INCL_ELONAT, kNoChoice, "", "", [](JOUEUR& p) { p.Elo = 1500; }, false},
        {SEL_INCL_ELOFIDE, kNoChoice, "", "", [](JOUEUR& p) { p.EloFide = 0; }, true},
        {SEL_INCL_ELOFIDE, kNoChoice, "", "", [](JOUEUR& p) { p.EloFide = 1500; }, false},
        {SEL_CLUBNR, kNoChoice, "123", "", [](JOUEUR& p) { p.ClubNr = 123; }, true},
        {SEL_CLUBNR, kNoChoice, "123", "", [](JOUEUR& p) { p.ClubNr = 124; }, false},
        {SEL_PAYS, kNoChoice, "BEL", "", [](JOUEUR& p) { p.Pays = "BEL"; }, true},
        {SEL_PAYS, kNoChoice, "BEL", "", [](JOUEUR& p) { p.Pays = "BELG"; }, false},
        {SEL_PAYS, kNoChoice, "fra", "", [](JOUEUR& p) { p.Pays = "FRA"; }, true}, // typed in upper case
        {SEL_PERF, kNoChoice, "1800", "2000", [](JOUEUR& p) { p.Performance = 1799; }, false},
        {SEL_PERF, kNoChoice, "1800", "2000", [](JOUEUR& p) { p.Performance = 1800; }, true},
        {SEL_PERF, kNoChoice, "1800", "2000", [](JOUEUR& p) { p.Performance = 2000; }, true},
        {SEL_PERF, kNoChoice, "1800", "2000", [](JOUEUR& p) { p.Performance = 2001; }, false},
        {SEL_PARTIES, kNoChoice, "3", "5", [](JOUEUR& p) { p.NbParties = 2; }, false},
        {SEL_PARTIES, kNoChoice, "3", "5", [](JOUEUR& p) { p.NbParties = 5; }, true},
        // the national rating counts, the FIDE one only when there is no national one
        {SEL_ELO_USED, kNoChoice, "2000", "2200", [](JOUEUR& p) { p.Elo = 1900; p.EloFide = 2100; }, false},
        {SEL_ELO_USED, kNoChoice, "2000", "2200", [](JOUEUR& p) { p.Elo = 0; p.EloFide = 2100; }, true},
        // 3.5 to 5 points are 14 to 20 quarter points of Points + ExtraPts
        {SEL_POINTS, kNoChoice, "3.5", "5", [](JOUEUR& p) { p.Points = 12; p.ExtraPts = 1; }, false},
        {SEL_POINTS, kNoChoice, "3.5", "5", [](JOUEUR& p) { p.Points = 12; p.ExtraPts = 2; }, true},
        {SEL_POINTS, kNoChoice, "3.5", "5", [](JOUEUR& p) { p.Points = 20; }, true},
        {SEL_POINTS, kNoChoice, "3.5", "5", [](JOUEUR& p) { p.Points = 18; p.ExtraPts = 3; }, false},
        // 3.7 points are 14.8 quarter points, truncated to 14
        {SEL_POINTS, kNoChoice, "3.7", "5", [](JOUEUR& p) { p.Points = 14; }, true},
        // age: 2024 (tournament start) minus the birth year
        {SEL_AGE, kNoChoice, "12", "14", [](JOUEUR& p) { p.DateNaissance = "20120630"; }, true},
        {SEL_AGE, kNoChoice, "12", "14", [](JOUEUR& p) { p.DateNaissance = "20100101"; }, true},
        {SEL_AGE, kNoChoice, "12", "14", [](JOUEUR& p) { p.DateNaissance = "20091231"; }, false},
        {SEL_AGE, kNoChoice, "12", "14", [](JOUEUR& p) { p.DateNaissance = "20130101"; }, false},
        {SEL_HANDICAP, kNoChoice, "", "", [](JOUEUR& p) { p.HandyTable = HANDY_TABLE_SET; }, true},
        {SEL_HANDICAP, kNoChoice, "", "", [](JOUEUR& p) { p.HandyTable = 0; }, false},
    };
    const TournamentHeader hdr = Header();
    for (const CriterionCase& c : cases) {
        JOUEUR p;
        c.player(p);
        EXPECT_EQ(IsSelected(hdr, Select(c.criterion, c.choice, c.lower, c.upper), p), c.selected)
            << CriterionInfo(c.criterion).labelKey << " choice " << c.choice << " '" << c.lower << "'";
    }
}

TEST(SelectionCriteria, EveryActiveCriterionMustPassAndInactiveOnesAlwaysDo) {
    const TournamentHeader hdr = Header();
    JOUEUR woman;
    woman.Sexe = 2;
    woman.ClubNr = 7;
    JOUEUR man = woman;
    man.Sexe = 1;

    EXPECT_TRUE(IsSelected(hdr, SelectionCriteria{}, man));

    SelectionCriteria s;
    ChooseRadio(s, SEL_SEXE, SEL_SEXE_FEM);
    SetText(s, SEL_CLUBNR, "7");
    EXPECT_TRUE(IsSelected(hdr, s, woman));
    EXPECT_FALSE(IsSelected(hdr, s, man));
    woman.ClubNr = 8;
    EXPECT_FALSE(IsSelected(hdr, s, woman));
}

TournamentHeader Categories(int scheme, std::vector<std::string> val1, std::vector<std::string> val2 = {}) {
    TournamentHeader h = Header();
    h.Categorie = scheme;
    std::ranges::copy(val1, h.Val1.begin());
    std::ranges::copy(val2, h.Val2.begin());
    return h;
}

TEST(CategoryCode, NamesOfEitherCriterionAndNumberedForms) {
    // rating first (codes 100, 200, 300), age second (codes 1, 2, 3)
    const TournamentHeader h = Categories(ELO_AGE, {"+2000", "2000", "1800"}, {"+18", "18", "12"});
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"(12) -1800", 12}, {"(301)x", 301}, {"+2000", 100}, {"2000", 200}, {"-1800", 300},
        {"+18", 1},         {"-18", 2},      {"-12", 3},     {"Dames", 0},  {"(7)", 0}, // no name after the number
    };
    for (const auto& c : cases) EXPECT_EQ(CategoryCode(h, c.text), c.code) << c.text;
}

TEST(SelectionCriteria, CategoryOfASingleCriterionScheme) {
    const TournamentHeader rating = Categories(BY_ELO, {"+2000", "2000", "1800"});
    const TournamentHeader free = Categories(FREE, {"Juniors", "Seniors"});
    const struct {
        const TournamentHeader& hdr;
        const char* text;
        int catIndex;
        bool selected;
    } cases[] = {
        {rating, "(200)", 200, true},   {rating, "(200)", 300, false},
        {rating, "(200) -2000", 200, true}, // a listed category: the bracketed number counts
        {rating, "-2000", 200, true},   {rating, "-2000", 100, false}, {rating, "+2000", 100, true},
        {rating, "-1800", 300, true},   {rating, "Dames", 0, true}, // no such name: the uncategorised
        {rating, "Dames", 100, false},  {free, "Seniors", 200, true},  {free, "Seniors", 100, false},
    };
    for (const auto& c : cases) {
        JOUEUR p;
        p.CatIndex = c.catIndex;
        EXPECT_EQ(IsSelected(c.hdr, Select(SEL_CATEGORIE, kNoChoice, c.text), p), c.selected)
            << c.text << " / " << c.catIndex;
    }
}

TEST(SelectionCriteria, CategoryOfATwoCriteriaScheme) {
    const TournamentHeader ratingAge = Categories(ELO_AGE, {"+2000", "2000"}, {"+18", "18"});
    const TournamentHeader ageRating = Categories(AGE_ELO, {"+18", "18"}, {"+2000", "2000"});
    const struct {
        const TournamentHeader& hdr;
        const char* text;
        int catIndex;
        bool selected;
    } cases[] = {
        // a number that is no multiple of 100 names one category
        {ratingAge, "(102)", 102, true},
        {ratingAge, "(102)", 101, false},
        {ratingAge, "(102)", 202, false},
        // a multiple of 100: every category of that first-criterion band
        {ratingAge, "(200)", 201, true},
        {ratingAge, "(200)", 202, true},
        {ratingAge, "(200)", 200, true},
        {ratingAge, "(200)", 102, false},
        // 0: the players without a second-criterion category
        {ratingAge, "(0)", 100, true},
        {ratingAge, "(0)", 0, true},
        {ratingAge, "(0)", 101, false},
        // a name of the first criterion (-2000 is 200) or of the second (-18 is 2)
        {ratingAge, "-2000", 201, true},
        {ratingAge, "-2000", 101, false},
        {ratingAge, "-18", 102, true},
        {ratingAge, "-18", 202, true},
        {ratingAge, "-18", 201, false},
        {ageRating, "+2000", 201, true}, // +2000 is entry 0 of Val2: code 1
        {ageRating, "+2000", 202, false},
    };
    for (const auto& c : cases) {
        JOUEUR p;
        p.CatIndex = c.catIndex;
        EXPECT_EQ(IsSelected(c.hdr, Select(SEL_CATEGORIE, kNoChoice, c.text), p), c.selected)
            << c.text << " / " << c.catIndex;
    }
}

TEST(SelectionWindow, RadioGroupsFollowTheirBox) {
    SelectionCriteria s;
    SetChecked(s, SEL_ABS_PRE_FF, true);
    EXPECT_EQ(s[SEL_ABS_PRE_FF].choice, SEL_ABS);
    ChooseRadio(s, SEL_ABS_PRE_FF, SEL_FF);
    EXPECT_EQ(s[SEL_ABS_PRE_FF].choice, SEL_FF);
    SetChecked(s, SEL_ABS_PRE_FF, false);
    EXPECT_FALSE(s[SEL_ABS_PRE_FF].active);
    EXPECT_EQ(s[SEL_ABS_PRE_FF].choice, kNoChoice);

    ChooseRadio(s, SEL_PAY_NON_GRA, SEL_GRA); // a button checks its group's box
    EXPECT_TRUE(s[SEL_PAY_NON_GRA].active);
    EXPECT_EQ(s[SEL_PAY_NON_GRA].choice, SEL_GRA);
}

TEST(SelectionWindow, IncludeAndExcludeOfOneSubjectClearEachOther) {
    const SelCriterion pairs[][2] = {{SEL_EXCL_NON_AFFILIES, SEL_INCL_NON_AFFILIES},
                                     {SEL_EXCL_LICENCEG, SEL_INCL_LICENCEG},
                                     {SEL_EXCL_NON_TITRES, SEL_INCL_NON_TITRES},
                                     {SEL_EXCL_TITRES, SEL_INCL_TITRES}};
    for (const auto& pair : pairs) {
        for (int first = 0; first < 2; ++first) {
            const SelCriterion a = pair[first];
            const SelCriterion b = pair[1 - first];
            SelectionCriteria s;
            SetChecked(s, SEL_EXCL_FORFAITS, true);
            SetChecked(s, a, true);
            SetChecked(s, b, true);
            EXPECT_FALSE(s[a].active) << CriterionInfo(a).labelKey;
            EXPECT_TRUE(s[b].active) << CriterionInfo(b).labelKey;
            EXPECT_TRUE(s[SEL_EXCL_FORFAITS].active); // no partner of either
        }
    }
    // the untitled pair and the titled pair are separate subjects
    SelectionCriteria s;
    SetChecked(s, SEL_EXCL_NON_TITRES, true);
    SetChecked(s, SEL_EXCL_TITRES, true);
    EXPECT_TRUE(s[SEL_EXCL_NON_TITRES].active);
}

TEST(SelectionWindow, TextsCheckAndClearTheirBox) {
    SelectionCriteria s;
    SetText(s, SEL_CLUBNR, "12");
    EXPECT_TRUE(s[SEL_CLUBNR].active);
    SetText(s, SEL_CLUBNR, "");
    EXPECT_FALSE(s[SEL_CLUBNR].active);

    SetText(s, SEL_PAYS, "ned");
    EXPECT_EQ(s[SEL_PAYS].text, "NED");
    SetChecked(s, SEL_PAYS, false);
    EXPECT_EQ(s[SEL_PAYS].text, "");
}

TEST(SelectionWindow, OnlyTheLowerTextOfARangeMovesItsBox) {
    SelectionCriteria s;
    SetUpperText(s, SEL_PERF, "2000");
    EXPECT_FALSE(s[SEL_PERF].active);
    SetText(s, SEL_PERF, "");
    EXPECT_FALSE(s[SEL_PERF].active); // an upper text keeps the box as it was: unchecked

    SetText(s, SEL_PERF, "1800");
    EXPECT_TRUE(s[SEL_PERF].active);
    SetText(s, SEL_PERF, "");
    EXPECT_TRUE(s[SEL_PERF].active); // ... or checked

    SetText(s, SEL_PERF, "1800");
    SetChecked(s, SEL_PERF, false);
    EXPECT_EQ(s[SEL_PERF], SelectionCriterion{}); // both texts emptied

    SetText(s, SEL_AGE, "12");
    SetText(s, SEL_AGE, "");
    EXPECT_FALSE(s[SEL_AGE].active); // no upper text: cleared
}

TEST(SelectionCommandLine, CriteriaByLabelKey) {
    SelectionCriteria s;
    EXPECT_TRUE(ApplyCriterionText(s, "_HANDICAP"));
    EXPECT_TRUE(ApplyCriterionText(s, "_SEL_SEXE=_SEL_SEXE_FEM"));
    EXPECT_TRUE(ApplyCriterionText(s, "_SEL_PAYS=bel"));
    EXPECT_TRUE(ApplyCriterionText(s, "_SEL_POINTS=3.5..5"));
    EXPECT_TRUE(ApplyCriterionText(s, "_SEL_PERF=1800"));
    EXPECT_TRUE(ApplyCriterionText(s, "_SEL_ELO_USED=..2000")); // an upper bound alone still counts
    EXPECT_TRUE(s[SEL_HANDICAP].active);
    EXPECT_EQ(s[SEL_SEXE].choice, SEL_SEXE_FEM);
    EXPECT_EQ(s[SEL_PAYS].text, "BEL");
    EXPECT_EQ(s[SEL_POINTS], (SelectionCriterion{true, kNoChoice, "3.5", "5"}));
    EXPECT_EQ(s[SEL_PERF], (SelectionCriterion{true, kNoChoice, "1800", ""}));
    EXPECT_EQ(s[SEL_ELO_USED], (SelectionCriterion{true, kNoChoice, "", "2000"}));

    const SelectionCriteria before = s;
    for (const char* refused : {"_SEL_NOTHING", "_HANDICAP=1", "_SEL_SEXE=_SEL_PAY", "_SEL_PAYS", "_SEL_PAYS=",
                                "_SEL_AGE=", "_SEL_AGE=.."})
        EXPECT_FALSE(ApplyCriterionText(s, refused)) << refused;
    EXPECT_EQ(s, before);
}

class Selection : public ::testing::Test {
protected:
    Context& ctx() { return *home.ctx; }

    std::vector<JOUEUR> Players(const Tournament& t) { return {t.joueurs.begin(), t.joueurs.end()}; }

    test::TestHome home;
};

// The selected one of three players, one above, one below and one equal to a value.
struct ExactValueCase {
    SelCriterion criterion;
    const char* lower;
    const char* shownUpper; // the upper text after the execution
    void (*set)(JOUEUR&, int);
    int value;
};

TEST_F(Selection, ALowerTextAloneSelectsExactlyThatValue) {
    const ExactValueCase cases[] = {
        {SEL_PERF, "1800", "1800", [](JOUEUR& p, int v) { p.Performance = v; }, 1800},
        {SEL_PARTIES, "4", "4", [](JOUEUR& p, int v) { p.NbParties = v; }, 4},
        {SEL_ELO_USED, "1500", "1500", [](JOUEUR& p, int v) { p.Elo = v; }, 1500},
        {SEL_POINTS, "3.5", "3.5", [](JOUEUR& p, int v) { p.Points = v; }, 14},
        // the age keeps its upper text empty but selects the same way
        {SEL_AGE, "12", "", [](JOUEUR& p, int v) { p.DateNaissance = std::to_string(2024 - v) + "0101"; }, 12},
    };
    for (const ExactValueCase& c : cases) {
        Tournament t = test::TournamentBuilder().players(3).build();
        for (int i = 0; i < 3; ++i) c.set(t.joueurs[static_cast<std::size_t>(i)], c.value - 1 + i);
        SelectionCriteria form = Select(c.criterion, kNoChoice, c.lower);

        ExecuteSelection(ctx(), t, form);
        EXPECT_EQ(form[c.criterion].upper, c.shownUpper) << c.lower;
        EXPECT_EQ(ctx().selection, form);
        EXPECT_TRUE(ctx().FiltreActif);
        const auto selected = SelectionPredicate(ctx(), t);
        EXPECT_FALSE(selected(t.joueurs[0])) << c.lower;
        EXPECT_TRUE(selected(t.joueurs[1])) << c.lower;
        EXPECT_FALSE(selected(t.joueurs[2])) << c.lower;
    }
}

TEST_F(Selection, ExecutingWithNothingCheckedRemovesTheSelection) {
    Tournament t = test::TournamentBuilder().players(4).rounds(1).build();
    SelectionCriteria form = Select(SEL_SEXE);
    ExecuteSelection(ctx(), t, form);
    EXPECT_TRUE(ctx().FiltreActif);

    SetChecked(form, SEL_SEXE, false);
    ExecuteSelection(ctx(), t, form);
    EXPECT_FALSE(ctx().FiltreActif);
    EXPECT_FALSE(SelectionPredicate(ctx(), t));
}

TEST_F(Selection, SelectedPlayersAreRankedAmongThemselves) {
    Tournament t = test::TournamentBuilder().players(7).build(); // odd numbers are women
    t.hdr.Departages = {TB_BUCHOLTZ, TB_AUCUN, TB_AUCUN, TB_AUCUN, TB_AUCUN};
    for (JOUEUR& p : t.joueurs) {
        p.Points = 40; // the men would lead the full standings
        p.Classement = 100 + p.Ni;
        p.TieBreak = {50, 0, 0, 0, 0};
    }
    auto set = [&t](int ni, int points, int extra, int buchholz) {
        JOUEUR& p = *t.joueurs.FindNodeByNi(ni);
        p.Points = points;
        p.ExtraPts = extra;
        p.TieBreak = {buchholz, 0, 0, 0, 0};
    };
    set(1, 8, 4, 10); // score 12, Buchholz 10, Ranking 1
    set(3, 12, 0, 10); // score 12, Buchholz 10, Ranking 3
    set(5, 8, 0, 30); // score 8: last whatever its Buchholz
    set(7, 12, 0, 14); // score 12, the best Buchholz
    const std::vector<JOUEUR> before = Players(t);

    SelectionCriteria form;
    ChooseRadio(form, SEL_SEXE, SEL_SEXE_FEM);
    ExecuteSelection(ctx(), t, form);

    const int expected[] = {2, 102, 3, 104, 4, 106, 1};
    for (std::size_t i = 0; i < t.joueurs.size(); ++i) EXPECT_EQ(t.joueurs[i].Classement, expected[i]) << i + 1;
    for (std::size_t i = 1; i < t.joueurs.size(); i += 2) EXPECT_EQ(t.joueurs[i], before[i]) << i + 1;
}

TEST_F(Selection, AmericanTournamentsRankOnAmericanPoints) {
    Tournament t = test::TournamentBuilder().type(SW_AMERICAIN).players(3).build();
    t.hdr.Departages = {};
    const int points[] = {12, 4, 8};
    const int american[] = {1000, 1010, 1005};
    for (std::size_t i = 0; i < 3; ++i) {
        t.joueurs[i].Points = points[i];
        t.joueurs[i].AmericainPts = american[i];
    }
    SelectionCriteria form = Select(SEL_EXCL_FORFAITS); // everybody
    ExecuteSelection(ctx(), t, form);
    EXPECT_EQ(t.joueurs[0].Classement, 3);
    EXPECT_EQ(t.joueurs[1].Classement, 1);
    EXPECT_EQ(t.joueurs[2].Classement, 2);
}

TEST_F(Selection, ASelectionOfNobodyChangesNoPlayer) {
    Tournament t = test::TournamentBuilder().players(4).rounds(2).build();
    ComputeStandings(t, true);
    const std::vector<JOUEUR> before = Players(t);
    SelectionCriteria form = Select(SEL_CLUBNR, kNoChoice, "999");
    ExecuteSelection(ctx(), t, form);
    EXPECT_TRUE(ctx().FiltreActif);
    EXPECT_EQ(Players(t), before);
}

// Players 1, 2 and 3 beat each other in a circle (2 beats 1, 3 beats 2, 1 beats 3)
// and all beat 4: each of them has 2 points, 4 has none.
class DirectEncounterSelection : public Selection {
protected:
    void SetUp() override {
        t = test::TournamentBuilder()
                .players(4)
                .rounds(3)
                .game(1, 2, 1, RES_WIN)
                .game(1, 3, 4, RES_WIN)
                .game(2, 3, 2, RES_WIN)
                .game(2, 1, 4, RES_WIN)
                .game(3, 1, 3, RES_WIN)
                .game(3, 2, 4, RES_WIN)
                .build();
        t.hdr.Departages = {TB_BETWEEN, TB_AUCUN, TB_AUCUN, TB_AUCUN, TB_AUCUN};
        for (JOUEUR& p : t.joueurs) p.ClubNr = p.Ni <= 2 ? 7 : 8;
        ComputeStandings(ctx(), t, true);
    }
    const JOUEUR& Player(int ni) { return *t.joueurs.FindNodeByNi(ni); }
    void SelectClub7() {
        form = Select(SEL_CLUBNR, kNoChoice, "7");
        ExecuteSelection(ctx(), t, form);
    }

    Tournament t;
    SelectionCriteria form;
};

TEST_F(DirectEncounterSelection, TwoOfThreeTiedPlayersMeetOnlyEachOther) {
    // Among all three each made 1 point in the circle: Ranking decides.
    ASSERT_EQ(Player(1).Points, 8);
    ASSERT_EQ(Player(1).TieBreak[0], 4);
    ASSERT_EQ(Player(2).TieBreak[0], 4);
    ASSERT_EQ(Player(1).Classement, 1);

    SelectClub7();
    // Between 1 and 2 alone, 2 won their game: 1 point (4 quarters) to none.
    EXPECT_EQ(Player(2).TieBreak[0], 4);
    EXPECT_EQ(Player(1).TieBreak[0], 0);
    EXPECT_EQ(Player(2).Classement, 1);
    EXPECT_EQ(Player(1).Classement, 2);
    EXPECT_EQ(Player(3).TieBreak[0], 4); // outside the selection: as the full standings left it
    EXPECT_EQ(Player(3).Classement, 3);
    EXPECT_EQ(Player(4).Classement, 4);
}

TEST_F(DirectEncounterSelection, ResetAndCloseRestoreTheFullStandings) {
    for (auto end : {ResetSelection, CloseSelection}) {
        SelectClub7();
        ASSERT_EQ(Player(1).Classement, 2);
        end(ctx(), t, form);
        EXPECT_FALSE(ctx().FiltreActif);
        EXPECT_EQ(form, SelectionCriteria{});
        EXPECT_EQ(Player(1).Classement, 1);
        EXPECT_EQ(Player(2).Classement, 2);
        EXPECT_EQ(Player(1).TieBreak[0], 4);
        // the last executed criteria wait for the next opening of the window
        EXPECT_TRUE(ctx().selection[SEL_CLUBNR].active);
    }
}

} // namespace
} // namespace kelo
