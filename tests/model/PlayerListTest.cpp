#include "model/PlayerList.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

JOUEUR Player(int ni, std::string nom, int ranking = 0, int titre = 0) {
    JOUEUR j;
    j.Ni = ni;
    j.Nom = std::move(nom);
    j.Ranking = ranking;
    j.Titre = titre;
    j.Elo = 2000 + ni;
    j.Classement = ni;
    return j;
}

void ExpectBlank(const JOUEUR& j) {
    EXPECT_EQ(j.Ni, -1);
    EXPECT_EQ(j.Classement, -1);
    EXPECT_EQ(j.Nom, "");
    EXPECT_EQ(j.Ranking, 0);
    EXPECT_EQ(j.Elo, 0);
    EXPECT_EQ(j.EloFide, 0);
    EXPECT_EQ(j.NbParties, 0);
    EXPECT_EQ(j.Points, 0);
    EXPECT_EQ(j.NbRound(), 0);
}

// Every player is found by its number, and the record found carries that number.
void ExpectIndexed(const PlayerList& list) {
    for (const JOUEUR& j : list) {
        const JOUEUR* node = list.FindNodeByNi(j.Ni);
        ASSERT_NE(node, nullptr) << j.Ni;
        EXPECT_EQ(node, &j) << j.Ni;
    }
}

class PlayerListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        list.AddPlayer(Player(1, "Adams, Ann", 3, 0));
        list.AddPlayer(Player(2, "Baker, Bob", 1, 5));
        list.AddPlayer(Player(3, "  Clark, Cid ", 2, 11));
        list.AddPlayer(Player(4, "Davis, Dan", 5, 0));
        list.AddPlayer(Player(7, "Evans, Eve", 4, 10));
    }

    PlayerList list;
};

TEST_F(PlayerListTest, FindByNiGivesACopyOrTheBlankRecord) {
    JOUEUR copy = list.FindByNi(3);
    EXPECT_EQ(copy.Nom, "  Clark, Cid ");
    copy.Elo = 1234;
    EXPECT_EQ(list.FindByNi(3).Elo, 2003); // the list keeps its own record

    ExpectBlank(list.FindByNi(5));
    ExpectBlank(list.FindByNi(-1));
    EXPECT_EQ(list.FindNodeByNi(5), nullptr);
    EXPECT_TRUE(list.PlayerExists(7));
    EXPECT_FALSE(list.PlayerExists(0));
    EXPECT_EQ(list.NameOfNi(2), "Baker, Bob");
    EXPECT_EQ(list.NameOfNi(9), "");
}

TEST_F(PlayerListTest, FindByNameComparesTrimmedAndCaseSensitive) {
    EXPECT_EQ(list.FindByName("Baker, Bob").Ni, 2);
    EXPECT_EQ(list.FindByName("  Baker, Bob\t").Ni, 2);
    EXPECT_EQ(list.FindByName("Clark, Cid").Ni, 3); // blanks around the stored name too
    ExpectBlank(list.FindByName("baker, bob"));
    ExpectBlank(list.FindByName("Baker,Bob"));
    ExpectBlank(list.FindByName("Baker"));

    list.AddPlayer(Player(8, "   ")); // an empty name finds nobody, not even an unnamed player
    ExpectBlank(list.FindByName(""));
    ExpectBlank(list.FindByName("   "));
}

TEST_F(PlayerListTest, FindByRankingAndCounts) {
    EXPECT_EQ(list.FindByRanking(1).Ni, 2);
    EXPECT_EQ(list.FindByRanking(5).Ni, 4);
    ExpectBlank(list.FindByRanking(6));
    ExpectBlank(list.FindByRanking(0));
    EXPECT_EQ(list.CountTitled(), 3);
    EXPECT_EQ(list.MaxNi(), 7);
    EXPECT_EQ(list.NbJoueurs(), 5);
    EXPECT_EQ(PlayerList().MaxNi(), 0);
}

TEST_F(PlayerListTest, RemovingAMiddlePlayerKeepsTheOthersFound) {
    ASSERT_TRUE(list.RemovePlayer(3));
    EXPECT_FALSE(list.RemovePlayer(3));
    EXPECT_FALSE(list.PlayerExists(3));
    ASSERT_EQ(list.size(), 4u);
    const int order[] = {1, 2, 4, 7};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(list[i].Ni, order[i]);
    EXPECT_EQ(list.FindByNi(4).Nom, "Davis, Dan");
    EXPECT_EQ(list.FindByNi(7).Nom, "Evans, Eve");
    ExpectIndexed(list);

    ASSERT_TRUE(list.RemovePlayer(1));
    EXPECT_EQ(list.FindByNi(2).Nom, "Baker, Bob");
    ExpectIndexed(list);

    list.RemoveAllPlayers();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(list.PlayerExists(2));
}

TEST_F(PlayerListTest, WriteBackReplacesTheRecordOfTheSameNumber) {
    JOUEUR copy = list.FindByNi(4);
    copy.Elo = 1500;
    copy.Rondes.push_back(RONDE{});
    ASSERT_TRUE(list.WriteBack(copy));
    EXPECT_EQ(list.FindByNi(4), copy);
    EXPECT_EQ(list.FindByNi(7).Elo, 2007);

    EXPECT_FALSE(list.WriteBack(Player(99, "Nobody, N")));
    EXPECT_EQ(list.size(), 5u);
}

TEST_F(PlayerListTest, SetNiMovesTheIndex) {
    list.SetNi(1, 42);
    EXPECT_EQ(list.FindByNi(42).Nom, "Baker, Bob");
    EXPECT_FALSE(list.PlayerExists(2));
    EXPECT_EQ(list.MaxNi(), 42);
    ExpectIndexed(list);
}

TEST_F(PlayerListTest, SortKeepsTheIndexRight) {
    list.Sort([](const JOUEUR& a, const JOUEUR& b) { return a.Ranking < b.Ranking; });
    const int order[] = {2, 3, 1, 7, 4};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(list[i].Ni, order[i]);
    ExpectIndexed(list);
    EXPECT_EQ(list.FindByNi(1).Nom, "Adams, Ann");
    EXPECT_EQ(list.FindByNi(4).Nom, "Davis, Dan");
}

TEST(PlayerListDuplicates, TheFirstRecordOfANumberWins) {
    PlayerList list;
    list.AddPlayer(Player(5, "First, F"));
    list.AddPlayer(Player(6, "Other, O"));
    list.AddPlayer(Player(5, "Second, S"));
    EXPECT_EQ(list.FindByNi(5).Nom, "First, F");

    JOUEUR changed = list.FindByNi(5);
    changed.Elo = 1;
    ASSERT_TRUE(list.WriteBack(changed));
    EXPECT_EQ(list[0].Elo, 1);
    EXPECT_EQ(list[2].Elo, 2005);

    list.Sort([](const JOUEUR& a, const JOUEUR& b) { return a.Nom > b.Nom; }); // Second, Other, First
    EXPECT_EQ(list.FindByNi(5).Nom, "Second, S");

    ASSERT_TRUE(list.RemovePlayer(5));
    EXPECT_EQ(list.FindByNi(5).Nom, "First, F");
    ASSERT_TRUE(list.RemovePlayer(5));
    EXPECT_FALSE(list.PlayerExists(5));
    EXPECT_EQ(list.size(), 1u);
}

} // namespace
} // namespace kelo
