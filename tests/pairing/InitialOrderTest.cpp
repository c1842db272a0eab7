#include "pairing/InitialOrder.h"

#include <algorithm>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using Rankings = std::map<int, int>; // Ni -> Ranking

Rankings RankingsOf(const Tournament& t) {
    Rankings r;
    for (const JOUEUR& p : t.joueurs)
        r[p.Ni] = p.Ranking;
    return r;
}

JOUEUR& Player(Tournament& t, int ni) { return *t.joueurs.FindNodeByNi(ni); }

bool IsPermutation(const Tournament& t) {
    std::vector<int> ranks;
    for (const JOUEUR& p : t.joueurs)
        ranks.push_back(p.Ranking);
    std::sort(ranks.begin(), ranks.end());
    for (std::size_t i = 0; i < ranks.size(); ++i)
        if (ranks[i] != static_cast<int>(i) + 1) return false;
    return true;
}

class InitialOrderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::istringstream in("_RANKING_NEXT=Next\n_RNK_CAT=Cat.\n");
        home.ctx->translator.texts().Load(in);
    }
    Context& ctx() { return *home.ctx; }

    test::TestHome home;
};

TEST_F(InitialOrderTest, NormalOrderRatingThenTitle) {
    Tournament t =
        test::TournamentBuilder().players(4).rating(1, 2000).rating(2, 2100).rating(3, 2100).rating(4, 2200).build();
    Player(t, 3).Titre = 5; // FM beats the untitled player of the same rating
    OrderNormal(ctx(), t);
    EXPECT_EQ(RankingsOf(t), (Rankings{{4, 1}, {3, 2}, {2, 3}, {1, 4}}));
}

TEST_F(InitialOrderTest, NormalOrderSeparatesEqualPlayersByEloEqual) {
    // Three players of 2100 without title; the list is in neither name nor Ni order.
    Tournament t = test::TournamentBuilder().players(3).rating(1, 2100).rating(2, 2100).rating(3, 2100).build();
    Player(t, 1).Nom = "Zoe";
    Player(t, 2).Nom = "\xC9mile"; // E acute is byte 0xC9: after 'Z' in a byte comparison
    Player(t, 3).Nom = "Anna";
    t.joueurs.Sort([](const JOUEUR& a, const JOUEUR& b) { return a.Ni > b.Ni; });
    const struct {
        int eloEqual;
        Rankings expected;
    } cases[] = {
        {EQUAL_ALPHA, {{3, 1}, {1, 2}, {2, 3}}}, // Anna, Zoe, Emile
        {EQUAL_NI, {{1, 1}, {2, 2}, {3, 3}}},
    };
    for (const auto& c : cases) {
        t.hdr.EloEqual = c.eloEqual;
        OrderNormal(ctx(), t);
        EXPECT_EQ(RankingsOf(t), c.expected) << "EloEqual " << c.eloEqual;
    }
}

TEST_F(InitialOrderTest, RandomTieBreakOnlyOrdersEqualPlayersAndRepeatsWithTheSeed) {
    auto make = [] {
        Tournament t = test::TournamentBuilder().players(8).build();
        for (JOUEUR& p : t.joueurs)
            p.Elo = p.Ni == 5 ? 2300 : 2100;
        t.hdr.EloEqual = EQUAL_RANDOM;
        return t;
    };
    Tournament first = make();
    Tournament second = make();
    test::TestHome other; // the same seed as home
    OrderNormal(ctx(), first);
    OrderNormal(*other.ctx, second);
    EXPECT_TRUE(IsPermutation(first));
    EXPECT_EQ(Player(first, 5).Ranking, 1);
    EXPECT_EQ(RankingsOf(first), RankingsOf(second));
}

TEST_F(InitialOrderTest, RandomOrderIsAPermutationThatRepeatsWithTheSeed) {
    Tournament first = test::TournamentBuilder().players(20).build();
    Tournament second = first;
    test::TestHome other;
    OrderRandom(ctx(), first);
    OrderRandom(*other.ctx, second);
    EXPECT_TRUE(IsPermutation(first));
    EXPECT_EQ(RankingsOf(first), RankingsOf(second));
}

// Ratings make the normal order 2, 3, 1; the rankings start as 2, 3, 1 by Ni.
Tournament ThreePlayers() {
    Tournament t = test::TournamentBuilder().players(3).rating(1, 1500).build();
    Player(t, 1).Ranking = 2;
    Player(t, 2).Ranking = 3;
    Player(t, 3).Ranking = 1;
    return t;
}

TEST_F(InitialOrderTest, ApplyInitialOrderCarriesOutEachMethod) {
    const Rankings before{{1, 2}, {2, 3}, {3, 1}};
    const ManualOrderDialog clickThirdSecondFirst = [](Context& c, Tournament& t, ManualOrderForm& form) {
        for (std::size_t row : {2u, 1u, 0u})
            form.ClickRank(row);
        return form.Accept(c, t);
    };
    const ManualOrderDialog cancel = [](Context&, Tournament&, ManualOrderForm& form) {
        form.ClickRank(0);
        return false;
    };
    const struct {
        const char* name;
        InitialOrderMethod method;
        ManualOrderDialog dialog;
        bool done;
        Rankings expected;
    } cases[] = {
        {"normal", InitialOrderMethod::Normal, nullptr, true, {{2, 1}, {3, 2}, {1, 3}}},
        {"registration", InitialOrderMethod::Registration, nullptr, true, {{1, 1}, {2, 2}, {3, 3}}},
        {"leave", InitialOrderMethod::Leave, nullptr, true, before},
        {"manual", InitialOrderMethod::Manual, clickThirdSecondFirst, true, {{3, 1}, {2, 2}, {1, 3}}},
        {"manual cancelled", InitialOrderMethod::Manual, cancel, false, before},
        {"manual without a window", InitialOrderMethod::Manual, nullptr, false, before},
    };
    for (const auto& c : cases) {
        Tournament t = ThreePlayers();
        EXPECT_EQ(ApplyInitialOrder(ctx(), t, c.method, c.dialog), c.done) << c.name;
        EXPECT_EQ(RankingsOf(t), c.expected) << c.name;
    }
    EXPECT_TRUE(home.prompter.shown.empty());
}

TEST_F(InitialOrderTest, ManualOrderRefusesEmptyCellsAndGaps) {
    Tournament t = ThreePlayers();
    const Rankings before = RankingsOf(t);
    ManualOrderForm form(t);
    form.ClickRank(0);
    form.ClickRank(1);
    form.ClickRank(0); // a second click takes the next number: ranks 3, 2, empty
    EXPECT_FALSE(form.Accept(ctx(), t));
    form.ClickRank(2); // 3, 2, 4
    EXPECT_FALSE(form.Accept(ctx(), t));
    form.SetRank(0, 1);
    form.SetRank(1, 2);
    form.SetRank(2, 2); // a rank twice
    EXPECT_FALSE(form.Accept(ctx(), t));
    EXPECT_EQ(home.prompter.ShownKeys(),
              (std::vector<std::string>{"_RANKING_PAS_COMPLET", "_RANKING_PAS_ORDONNE", "_RANKING_PAS_ORDONNE"}));
    EXPECT_EQ(RankingsOf(t), before);
    EXPECT_FALSE(form.Done());

    form.SetRank(2, 3);
    EXPECT_TRUE(form.Accept(ctx(), t));
    EXPECT_TRUE(form.Done());
    EXPECT_EQ(RankingsOf(t), (Rankings{{1, 1}, {2, 2}, {3, 3}}));
}

TEST_F(InitialOrderTest, ManualRanksRestartInEachSeparateCategory) {
    Tournament t = test::TournamentBuilder().players(4).build();
    t.hdr.Categorie = 1;
    t.hdr.Val1[0] = "+2000";
    t.hdr.Val1[1] = "2000";
    for (JOUEUR& p : t.joueurs)
        p.CatIndex = p.Ni <= 2 ? 100 : 200;
    t.hdr.CatSepares = 1;

    ManualOrderForm form(t);
    EXPECT_EQ(form.Cells(0)[5], "+2000");
    for (std::size_t row : {3u, 0u, 2u})
        form.ClickRank(row);
    // Category 100 has had one click, category 200 two.
    EXPECT_EQ(form.StatusLines(ctx()), (std::vector<std::string>{"Cat. +2000 - Next:2", "Cat. -2000 - Next:3"}));
    form.ClickRank(1);
    ASSERT_TRUE(form.Accept(ctx(), t));
    EXPECT_EQ(RankingsOf(t), (Rankings{{1, 1}, {2, 2}, {3, 2}, {4, 1}}));

    // 1, 2 and 3, 4 run without gaps over all players but not within category 200.
    for (std::size_t row = 0; row < 4; ++row)
        form.SetRank(row, static_cast<int>(row) + 1);
    EXPECT_FALSE(form.Accept(ctx(), t));
    EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_RANKING_PAS_ORDONNE"});

    // Without separate categories one counter serves everyone.
    t.hdr.CatSepares = 0;
    ManualOrderForm single(t);
    for (std::size_t row : {3u, 0u})
        single.ClickRank(row);
    EXPECT_EQ(single.Rows()[0].rank, 2);
    EXPECT_EQ(single.StatusLines(ctx()), std::vector<std::string>{"Next=3"});
}

TEST_F(InitialOrderTest, ManualResetEmptiesCellsAndRestartsNumbering) {
    Tournament t = ThreePlayers();
    ManualOrderForm form(t);
    for (std::size_t row : {0u, 1u, 2u})
        form.ClickRank(row);
    ASSERT_TRUE(form.Accept(ctx(), t));
    form.Reset();
    EXPECT_FALSE(form.Done());
    EXPECT_EQ(form.Cells(1)[4], "");
    form.ClickRank(2);
    EXPECT_EQ(form.Rows()[2].rank, 1);
}

} // namespace
} // namespace kelo
