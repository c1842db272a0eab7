#include "pairing/ForbiddenPairs.h"

#include <sstream>

#include <gtest/gtest.h>

#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using Groups = std::vector<std::vector<int>>;

class ForbiddenPairsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::istringstream in("_JOUEUR_X_INCONNU=no such player\n_JOUEUR=Player\n_JOUEUR_INCONNU=Unknown\n");
        home.ctx->translator.texts().Load(in);
    }

    test::TestHome home;
};

// Clubs 12, 7, 12 and one player without a club; countries BEL, FRA, BEL and none.
Tournament FourPlayers() {
    Tournament t = test::TournamentBuilder().players(4).build();
    const struct {
        int club;
        const char* country;
    } data[] = {{12, "BEL"}, {7, "FRA"}, {12, "BEL"}, {0, ""}};
    for (std::size_t i = 0; i < 4; ++i) {
        t.joueurs[i].ClubNr = data[i].club;
        t.joueurs[i].Pays = data[i].country;
    }
    return t;
}

TEST_F(ForbiddenPairsTest, GroupsOfEachMode) {
    const std::vector<int> engineOrder{3, 2, 1, 4};
    const struct {
        int mode;
        const char* values;
        Groups expected;
    } cases[] = {
        {EXCL_NONE, "1,2", {}},
        // Typed order, unknown numbers dropped.
        {EXCL_PLAYERS, "3,1:4, 2 ,99", {{3, 1}, {4, 2}}},
        {EXCL_PLAYERS, "1,3\r\n:\r\n2,4\r\n", {{1, 3}, {2, 4}}},
        // Listed clubs, "7" and "007" alike; members in engine order; a club nobody plays for is empty.
        {EXCL_CLUBS, "7:012:5", {{2}, {3, 1}, {}}},
        // Countries compared exactly.
        {EXCL_COUNTRIES, "BEL:FRA:bel", {{3, 1}, {2}, {}}},
        // Every club and country present, in engine order; ExclValues is not read.
        {EXCL_ALL_CLUBS, "stale", {{3, 1}, {2}}},
        {EXCL_ALL_COUNTRIES, "", {{3, 1}, {2}}},
    };
    for (const auto& c : cases) {
        Tournament t = FourPlayers();
        t.hdr.Exclusions = c.mode;
        t.hdr.ExclValues = c.values;
        EXPECT_EQ(ForbiddenGroups(t, engineOrder), c.expected) << c.mode << " " << c.values;
    }
}

TEST_F(ForbiddenPairsTest, CheckExclusionPlayersNamesTheFirstUnknownNumber) {
    const struct {
        int mode;
        const char* values;
        const char* refused; // the item told, or null when accepted
    } cases[] = {
        {EXCL_PLAYERS, "3,17:5,9", "17"},       // no player 17 among ten
        {EXCL_PLAYERS, "3,7\r\n5,9,", nullptr}, // line ends and a trailing comma separate
        {EXCL_PLAYERS, "3, x5 ,9", "x5"},       // not a number
        {EXCL_PLAYERS, "3,0", "0"},             // numbers start at 1
        {EXCL_PLAYERS, "", nullptr},
        {EXCL_CLUBS, "17", nullptr}, // club numbers are not players
    };
    for (const auto& c : cases) {
        Tournament t = test::TournamentBuilder().players(10).build();
        t.hdr.Exclusions = c.mode;
        t.hdr.ExclValues = c.values;
        home.prompter.shown.clear();
        EXPECT_EQ(CheckExclusionPlayers(*home.ctx, t), c.refused == nullptr) << c.values;
        if (!c.refused) {
            EXPECT_TRUE(home.prompter.shown.empty()) << c.values;
            continue;
        }
        ASSERT_EQ(home.prompter.shown.size(), 1u) << c.values;
        const Message& m = home.prompter.shown.front();
        EXPECT_EQ(m.key, "_JOUEUR_X_INCONNU");
        EXPECT_EQ(m.text, std::string(c.refused) + " : no such player");
        EXPECT_EQ(m.caption, "Player");
        EXPECT_EQ(m.icon, Icon::Warning);
    }
}

TEST_F(ForbiddenPairsTest, DisplayListsEachGroupWithItsPlayers) {
    Tournament t = test::TournamentBuilder().players(2).build();
    t.hdr.Exclusions = EXCL_PLAYERS;
    t.hdr.ExclValues = "1,99:2";
    const std::vector<ExclusionRow> rows = ExclusionDisplayRows(*home.ctx, t);
    const std::vector<std::pair<std::string, std::string>> expected = {{"1", "  1 - Player0001, Test"},
                                                                       {"", " 99 - Unknown"},
                                                                       {"--", "--"},
                                                                       {"2", "  2 - Player0002, Test"},
                                                                       {"--", "--"}};
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].group, expected[i].first) << i;
        EXPECT_EQ(rows[i].player, expected[i].second) << i;
    }
}

} // namespace
} // namespace kelo
