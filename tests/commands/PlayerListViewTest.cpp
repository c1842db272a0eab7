// The main player list: columns, cell texts, sort keys, header clicks and the selection filter.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "commands/PlayerListView.h"
#include "scoring/Selection.h"
#include "model/TextUtil.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

constexpr const char* kTexts = "_CLA_COL01=No\n_CLA_COL02=Pl\n_CLA_COL06=Name\n_CLA_COL24=Total\n_CLA_CO24A=AmPts\n"
                               "_ABR_BUCHOLTZ=Bu\n_ABR_SONNEBORN=SB\n_ABR_KOYA=Ko\n_ABR_AUCUN=-\n"
                               "_JOUEUR_FORFAIT=FF\n_JOUEUR_ABSENT=Abs\n_JOUEUR_PRESENT=Pres\n"
                               "_JOUEUR_ABSENT_RONDE=Absent in rounds\n"
                               "_SEL_NON=Not paid\n_SEL_PAY=Paid\n_SEL_GRA=Free\n";

// Four players whose fields tie in pairs on most columns, so that both the
// first key and the tie-break of every sort key show in the order.
struct PlayerFields {
    const char* nom;
    int classement, affilie, absent, paye, ranking, catIndex;
    const char* naissance;
    int sexe;
    const char* pays;
    int matricule, matFide, elo, eloFide, titre, clubNr;
    const char* club;
    int parties, performance;
};
constexpr PlayerFields kPlayers[] = {
    {"Bernard", 3, 0, ABSENT_PRESENT, PAYE_OUI, 2, 200, "19800505", 1, "BEL", 300, 50, 1800, 1700, 0, 20, "Alpha", 5,
     1900},
    {"Adam", 1, 1, ABSENT_ABSENT, PAYE_NON, 4, 100, "19800505", 2, "FRA", 1000, 7, 1800, 1900, 5, 9, "Beta", 5, 2100},
    {"Dupont", 4, 0, ABSENT_FORFEIT, PAYE_OUI, 1, 100, "19751231", 1, "BEL", 25, 900, 2000, 1700, 8, 20, "Alpha", 3,
     1900},
    {"Claes", 2, 2, ABSENT_PRESENT, PAYE_GRATUIT, 3, 0, "19990101", 2, "NED", 300, 0, 1500, 1900, 5, 11, "Beta", 6,
     2100},
};

class PlayerListViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::istringstream in(kTexts);
        home.ctx->translator.texts().Load(in);
        t = test::TournamentBuilder().players(4).build();
        t.hdr.EloUsed = 2; // the higher rating counts
        for (std::size_t i = 0; i < t.joueurs.size(); ++i)
            Fill(t.joueurs[i], kPlayers[i]);
    }

    static void Fill(JOUEUR& p, const PlayerFields& f) {
        p.Nom = f.nom;
        p.Classement = f.classement;
        p.Affilie = f.affilie;
        p.Absent = f.absent;
        p.Paye = f.paye;
        p.Ranking = f.ranking;
        p.CatIndex = f.catIndex;
        p.DateNaissance = f.naissance;
        p.Sexe = f.sexe;
        p.Pays = f.pays;
        p.Matricule = f.matricule;
        p.MatFIDE = f.matFide;
        p.Elo = f.elo;
        p.EloFide = f.eloFide;
        p.Titre = f.titre;
        p.ClubNr = f.clubNr;
        p.Club = f.club;
        p.NbParties = f.parties;
        p.Performance = f.performance;
    }

    std::vector<int> Order(int key) {
        view.RefillList(*home.ctx, t, key);
        return Nis();
    }
    std::vector<int> Nis() const {
        std::vector<int> nis;
        for (const ListRow& row : view.Rows())
            nis.push_back(row.Ni);
        return nis;
    }
    const ListRow& RowOf(int ni) const {
        return *std::find_if(view.Rows().begin(), view.Rows().end(), [ni](const ListRow& r) { return r.Ni == ni; });
    }

    test::TestHome home;
    Tournament t;
    PlayerListView view;
};

struct KeyCase {
    int key;
    std::vector<int> order; // by Ni
    bool strict;            // no two rows compare equal: the reversed key gives the reversed order
};

// Players 1..4 = Bernard, Adam, Dupont, Claes.
const KeyCase kKeyCases[] = {
    {2, {2, 4, 1, 3}, true},   // places 3, 1, 4, 2
    {3, {2, 4, 3, 1}, true},   // " " < "G" < "N"; the two N by name descending: Dupont, Bernard
    {4, {2, 3, 4, 1}, true},   // "Abs" < "FF" < "Pres"; the two present by name descending: Claes, Bernard
    {5, {4, 2, 3, 1}, true},   // F(ree) < N(ot paid) < P(aid); the two P descending: Dupont, Bernard
    {6, {2, 1, 4, 3}, true},   // Adam, Bernard, Claes, Dupont
    {7, {1, 2, 3, 4}, true},   // numbers as registered
    {8, {3, 1, 4, 2}, true},   // rankings 2, 4, 1, 3
    {9, {4, 2, 3, 1}, true},   // none, then 100 (places 1 and 4), then 200
    {10, {3, 2, 1, 4}, true},  // 1975, then 1980-05-05 by name: Adam, Bernard, then 1999
    {11, {2, 4, 1, 3}, true},  // F: Adam, Claes; M: Bernard, Dupont
    {12, {3, 1, 2, 4}, true},  // BEL by name descending: Dupont, Bernard; FRA; NED
    {13, {3, 1, 4, 2}, false}, // 25 < 300 = 300 < 1000 as numbers (as texts "1000" would come first)
    {14, {4, 2, 1, 3}, true},  // 0 < 7 < 50 < 900
    {15, {3, 1, 2, 4}, true},  // 2000; 1800 by ranking: 2 (Bernard), 4 (Adam); 1500
    {16, {4, 2, 3, 1}, true},  // 1900 by ranking: 3, 4; 1700 by ranking: 1, 2
    {17, {3, 4, 2, 1}, true},  // used = higher: 1800, 1900, 2000, 1900; the 1900s by ranking 3, 4
    {18, {1, 2, 4, 3}, true},  // "", "FM" by name: Adam, Claes; "IM"
    {19, {2, 4, 1, 3}, true},  // 9 < 11 < 20 (Bernard, Dupont)
    {20, {1, 3, 2, 4}, true},  // Alpha: Bernard, Dupont; Beta: Adam, Claes
    {21, {3, 2, 1, 4}, true},  // 3 games; 5 games by place: Adam (1), Bernard (3); 6 games
    {25, {1, 3, 4, 2}, true},  // 1900 by games descending: 5, 3; 2100 by games descending: 6, 5
    {22, {1, 2, 3, 4}, false}, // not a sort key of the list: registration order stays
};

TEST_F(PlayerListViewTest, EveryKeySortsByItsColumnThenItsTieBreak) {
    for (const KeyCase& c : kKeyCases) {
        EXPECT_EQ(Order(c.key), c.order) << "key " << c.key;
        if (!c.strict) continue;
        std::vector<int> reversed(c.order.rbegin(), c.order.rend());
        EXPECT_EQ(Order(-c.key), reversed) << "key " << -c.key;
    }
}

TEST_F(PlayerListViewTest, ReversedKeysKeepTiesInListOrder) {
    EXPECT_EQ(Order(-13), (std::vector<int>{2, 1, 4, 3})); // 1000, then the two 300s as registered, then 25
}

TEST_F(PlayerListViewTest, SeparateCategoriesGroupEveryKeyByCategoryNumber) {
    t.hdr.CatSepares = 1;
    // Claes has no category and comes first, Bernard's 200 last, whatever the key and its direction.
    for (int key = -kListColumns; key <= kListColumns; ++key) {
        if (key == 0) continue; // no sort: registration order
        const std::vector<int> order = Order(key);
        EXPECT_EQ(order.front(), 4) << "key " << key;
        EXPECT_EQ(order.back(), 1) << "key " << key;
    }
    EXPECT_EQ(Order(2), (std::vector<int>{4, 2, 3, 1}));  // category 100 by place: Adam 1, Dupont 4
    EXPECT_EQ(Order(-2), (std::vector<int>{4, 3, 2, 1})); // the same groups, places reversed inside
    EXPECT_EQ(Order(15), (std::vector<int>{4, 3, 2, 1})); // category 100 by rating: Dupont 2000, Adam 1800
}

TEST_F(PlayerListViewTest, CategoriesListedOneByOneGroupByTheChosenCriteria) {
    const int codes[] = {201, 102, 101, 202}; // Bernard, Adam, Dupont, Claes
    for (std::size_t i = 0; i < t.joueurs.size(); ++i)
        t.joueurs[i].CatIndex = codes[i];
    const struct {
        CategoryListing listing;
        std::vector<int> byName;
    } cases[] = {
        {CategoryListing::Off, {2, 1, 4, 3}},             // Adam, Bernard, Claes, Dupont
        {CategoryListing::First, {2, 3, 1, 4}},           // 1xx: Adam, Dupont; 2xx: Bernard, Claes
        {CategoryListing::Second, {1, 3, 2, 4}},          // x01: Bernard, Dupont; x02: Adam, Claes
        {CategoryListing::FirstThenSecond, {3, 2, 1, 4}}, // 101, 102, 201, 202
        {CategoryListing::SecondThenFirst, {3, 1, 2, 4}}, // 101, 201, 102, 202
    };
    view.RefillList(*home.ctx, t, 0);
    for (const auto& c : cases) {
        view.SetCategoryListing(c.listing);
        view.SortList(COL_NOM);
        EXPECT_EQ(Nis(), c.byName) << static_cast<int>(c.listing);
    }
}

TEST_F(PlayerListViewTest, RowsAreNumberedInTheirSortedOrder) {
    Order(COL_NOM);
    for (std::size_t i = 0; i < view.Rows().size(); ++i)
        EXPECT_EQ(Trim(view.Rows()[i].Cell(COL_NUMERO)), std::to_string(i + 1));
    EXPECT_EQ(view.ColonneTri(), COL_NOM);
}

TEST_F(PlayerListViewTest, PlaceHeaderClickedTwiceReversesThenNameSortsAscending) {
    view.RefillList(*home.ctx, t, 0);
    ASSERT_TRUE(view.ClickHeader(COL_CL));
    EXPECT_EQ(Nis(), (std::vector<int>{2, 4, 1, 3}));
    ASSERT_TRUE(view.ClickHeader(COL_CL));
    EXPECT_EQ(view.ColonneTri(), -COL_CL);
    EXPECT_EQ(Nis(), (std::vector<int>{3, 1, 4, 2}));
    ASSERT_TRUE(view.ClickHeader(COL_NOM));
    EXPECT_EQ(view.ColonneTri(), COL_NOM);
    EXPECT_EQ(Nis(), (std::vector<int>{2, 1, 4, 3}));
    EXPECT_FALSE(view.ClickHeader(COL_PTS));
    EXPECT_EQ(view.ColonneTri(), COL_NOM);
}

TEST(PlayerListHeader, OnlyColumnsTwoToTwentyOneAndPerformanceSort) {
    for (int column = 1; column <= kListColumns; ++column) {
        const bool sortable = (column >= 2 && column <= 21) || column == 25;
        EXPECT_EQ(KeyAfterHeaderClick(6, column).has_value(), sortable) << column;
    }
    EXPECT_EQ(KeyAfterHeaderClick(-6, 6), 6);
    EXPECT_EQ(KeyAfterHeaderClick(-6, 7), 7);
    EXPECT_EQ(KeyAfterHeaderClick(0, 2), 2);
}

TEST_F(PlayerListViewTest, AnActiveSelectionLeavesOutTheOtherPlayers) {
    ASSERT_TRUE(ApplyCriterionText(home.ctx->selection, "_SEL_SEXE=_SEL_SEXE_FEM"));
    EXPECT_EQ(Order(COL_NI), (std::vector<int>{1, 2, 3, 4})) << "criteria alone do not filter";
    home.ctx->FiltreActif = true;
    EXPECT_EQ(Order(COL_NI), (std::vector<int>{2, 4}));
    EXPECT_EQ(Trim(view.Rows()[1].Cell(COL_NUMERO)), "2");
}

TEST_F(PlayerListViewTest, CellsOfAPlayer) {
    t.hdr.Categorie = 1; // by rating: category 2 lies below the first limit
    t.hdr.Val1[0] = "+2000";
    t.hdr.Val1[1] = "2000";
    t.hdr.Departages = {TB_BUCHOLTZ, TB_KOYA, TB_NB_VICTOIRES, TB_SONNEBORN, TB_AUCUN};
    JOUEUR& p = t.joueurs[0];
    p.TieBreak = {22, 6, 3, -1, 0};
    p.Titre = 5;
    Order(COL_NI);
    const ListRow& row = RowOf(1);
    const std::vector<std::pair<int, std::string>> expected = {
        {COL_CL, "  3"},     {COL_AFF, "N"},           {COL_PR, "Pres"},
        {COL_PAY, "P"},      {COL_NOM, "Bernard"},     {COL_NI, "  1"},
        {COL_RNK, "  2"},    {COL_CAT, "(200) -2000"}, {COL_DNAISS, "1980-05-05"},
        {COL_SEX, "M"},      {COL_PAYS, "BEL"},        {COL_MAT, "300"},
        {COL_MATFIDE, "50"}, {COL_ELO, "1800"},        {COL_FIDE, "1700"},
        {COL_USED, "1800"},  {COL_TITRE, "FM"},        {COL_CLNR, "20"},
        {COL_CLUB, "Alpha"}, {COL_PART, "5"},          {COL_PERF, "1900"},
        {COL_T1, " 5.50"},   // 22 quarters as Buchholz
        {COL_T1 + 1, "1.5"}, // 6 quarters as Koya
        {COL_T1 + 2, "3"},   // a count
        {COL_T1 + 3, "-"},   // not applicable
    };
    for (const auto& [column, text] : expected)
        EXPECT_EQ(row.Cell(column), text) << "column " << column;
    EXPECT_EQ(RowOf(4).Cell(COL_CAT), "") << "no category";
    EXPECT_EQ(RowOf(4).Cell(COL_AFF), "G");
    EXPECT_EQ(RowOf(4).Cell(COL_PAY), "F");
    EXPECT_EQ(RowOf(2).Cell(COL_AFF), " ");
    EXPECT_EQ(RowOf(2).Cell(COL_PAY), "N");
    EXPECT_EQ(RowOf(2).Cell(COL_SEX), "F");
}

TEST_F(PlayerListViewTest, SexUnknownAndBirthDateMissing) {
    t.joueurs[0].Sexe = 0;
    t.joueurs[0].DateNaissance.clear();
    Order(COL_NI);
    EXPECT_EQ(RowOf(1).Cell(COL_SEX), "?");
    EXPECT_EQ(RowOf(1).Cell(COL_DNAISS), "");
}

TEST_F(PlayerListViewTest, PresenceTexts) {
    const struct {
        int absent;
        const char* rounds;
        int rondesJouees;
        const char* text;
    } cases[] = {
        {ABSENT_PRESENT, "", 0, "Pres"},
        {ABSENT_ABSENT, "", 0, "Abs"},
        {ABSENT_FORFEIT, "", 0, "FF"},
        {ABSENT_ABSENT, "2,4", 2, "Abs (2,4)"},              // round 2 is the current one
        {ABSENT_ABSENT, "2,4", 3, "Absent in rounds (2,4)"}, // round 3: he plays
        {ABSENT_ABSENT, "2 ; 4", 4, "Abs (2 ; 4)"},          // the text is shown as typed
        {ABSENT_ABSENT, "2,4", 0, "Absent in rounds (2,4)"}, // nothing paired yet
    };
    for (const auto& c : cases) {
        JOUEUR& p = t.joueurs[0];
        p.Absent = c.absent;
        p.AbsentRondes = c.rounds;
        t.RondesJouees = static_cast<std::int16_t>(c.rondesJouees);
        EXPECT_EQ(PresenceText(home.ctx->translator, t, p), c.text) << c.absent << " '" << c.rounds << "'";
    }
}

struct FamilyCase {
    int type;
    int points, extra, special, american;
    const char* pts;
    const char* xpts;
    const char* total;
};

TEST_F(PlayerListViewTest, PointColumnsFollowTheScoringFamily) {
    const FamilyCase cases[] = {
        // 10 + 4 quarters: 2.5 and 1.0 make 3.5
        {SWISS, 10, 4, 0, 0, "2.5", "1.0", "3.5"},
        {ROBIN, 8, 0, 0, 0, "2.0", "0.0", "2.0"},
        // 3-2-1: 24 + 4 presence quarters = 7 points in both point columns
        {SWISS_321, 24, 0, 4, 0, "7.0", "0.0", "7.0"},
        // American: no extra points, the total is the American score as it stands
        {SW_AMERICAIN, 6, 4, 0, 1012, "1.5", "", "1012"},
        {SW_AMERICAIN_DBL, 6, 0, 0, 988, "1.5", "", "988"},
    };
    for (const FamilyCase& c : cases) {
        t.hdr.Type = c.type;
        JOUEUR& p = t.joueurs[0];
        p.Points = c.points;
        p.ExtraPts = c.extra;
        p.SpecialPts = c.special;
        p.AmericainPts = c.american;
        const ListRow row = PlayerRow(home.ctx->translator, t, p);
        EXPECT_EQ(row.Cell(COL_PTS), c.pts) << "type " << c.type;
        EXPECT_EQ(row.Cell(COL_XPTS), c.xpts) << "type " << c.type;
        EXPECT_EQ(row.Cell(COL_PTOT), c.total) << "type " << c.type;
    }
}

TEST_F(PlayerListViewTest, TitlesAndTheHiddenColumnOfAmericanTournaments) {
    t.hdr.Departages = {TB_BUCHOLTZ, TB_SONNEBORN, TB_KOYA, TB_AUCUN, TB_AUCUN};
    view.RefillList(*home.ctx, t, 2);
    EXPECT_EQ(view.Title(COL_NUMERO), "No");
    EXPECT_EQ(view.Title(COL_CL), "Pl");
    EXPECT_EQ(view.Title(COL_PTOT), "Total");
    EXPECT_EQ(view.Title(COL_T1), "Bu");
    EXPECT_EQ(view.Title(COL_T1 + 2), "Ko");
    EXPECT_EQ(view.Title(COL_T1 + 4), "-");
    for (int column = 1; column <= kListColumns; ++column)
        EXPECT_FALSE(view.IsHidden(column)) << column;

    t.hdr.Type = SW_AMERICAIN;
    view.RefillList(*home.ctx, t, 2);
    EXPECT_EQ(view.Title(COL_PTOT), "AmPts");
    for (int column = 1; column <= kListColumns; ++column)
        EXPECT_EQ(view.IsHidden(column), column == COL_XPTS) << column;
}

TEST(PlayerListColumns, DescriptorsOfTheTable) {
    EXPECT_STREQ(ListColumnDescriptor(COL_NOM).title, "Nom");
    EXPECT_EQ(ListColumnDescriptor(COL_NOM).widthChars, 32);
    EXPECT_STREQ(ListColumnDescriptor(COL_NOM).cellClass, "tdlb");
    EXPECT_EQ(ListColumnDescriptor(COL_PAYS).align, ColumnAlign::Left);
    EXPECT_STREQ(ListColumnDescriptor(COL_PAYS).headClass, "tdcib");
    EXPECT_STREQ(ListColumnDescriptor(COL_PTOT).format, "%5.5s");
    EXPECT_STREQ(ListColumnDescriptor(kListColumns).title, "T5");
}

} // namespace
} // namespace kelo
