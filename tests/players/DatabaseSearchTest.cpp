#include "players/DatabaseSearch.h"

#include <sstream>

#include <gtest/gtest.h>

#include "support/RatingListFiles.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::NationalPlayer;

class DatabaseSearchTest : public ::testing::Test {
  protected:
    DatabaseSearchTest() : lists(home.dir.path()) {
        std::istringstream clubs("[CLUBS]\n101 Cercle Test\n");
        ctx().clubs.Load(clubs);
        ctx().config.PlayerPathFile = lists.national();
        ctx().config.FidePathFile = lists.fide();
        ctx().databases.SetPaths(ctx().config.PlayerPathFile, ctx().config.FidePathFile);
        lists.Add(NationalPlayer{.id = 1001, .name = "DUPONT, JEAN"})
            .Add(NationalPlayer{.id = 1002, .name = "DUPONTEL, ANNE", .sex = "F"})
            .Add(NationalPlayer{.id = 1003, .name = "MARTIN, LUC", .affiliated = "false"});
    }
    Context& ctx() { return *home.ctx; }

    test::TestHome home;
    test::RatingListFiles lists;
};

TEST_F(DatabaseSearchTest, HitLinesSplitIntoNineColumns) {
    EXPECT_EQ(HitColumns("Dupont\t1001\t1850\tBEL\t101\t0\t0\t\tP"),
              (std::vector<std::string>{"Dupont", "1001", "1850", "BEL", "101", "0", "0", "", "P"}));
    EXPECT_EQ(HitColumns("a\tb\tc\td\te\tf\tg\th\ti\tj"),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i\tj"}));
    EXPECT_EQ(HitColumns("short").size(), 9u);
}

// Names are searched from the fourth character, clubs from the third.
TEST_F(DatabaseSearchTest, SearchesStartOnceEnoughIsTyped) {
    Tournament t = test::TournamentBuilder().players(2).build();
    DatabaseSearch search(ctx(), t);
    EXPECT_EQ(search.NameTyped("DUP"), std::nullopt);
    ASSERT_TRUE(search.NameTyped("DUPO"));
    EXPECT_EQ(search.NameTyped("DUPO")->size(), 2u);
    EXPECT_EQ(search.NameTyped("DUPONTE")->size(), 1u);

    EXPECT_EQ(search.ClubTyped("10", false), std::nullopt);
    const auto affiliated = search.ClubTyped("101", false);
    ASSERT_TRUE(affiliated);
    EXPECT_EQ(affiliated->clubName, "Cercle Test");
    EXPECT_EQ(affiliated->hits.size(), 2u);
    EXPECT_EQ(search.ClubTyped("101", true)->hits.size(), 3u);
}

TEST_F(DatabaseSearchTest, TheCsvBaseFollowsItsFileAndSeparator) {
    test::WriteFile(home.data() / "base.csv", "5;Zola, Emile;M;101;1960/01/02;1700;;FRA\n");
    test::WriteFile(home.data() / "other.csv", "6,Zorn Anna,F,101,1970/01/02,1600,,DEU\n");
    Tournament t = test::TournamentBuilder().players(2).build();
    ctx().databases.SetMode(BaseMode::NationalOnly);
    EXPECT_EQ(DatabaseSearch(ctx(), t).Mode(), BaseMode::NationalAndFide);
    ctx().config.PlayerPathFile.clear();
    ctx().config.FidePathFile.clear();
    DatabaseSearch search(ctx(), t);
    EXPECT_EQ(search.Mode(), BaseMode::Csv); // no database file is set
    search.SetCsvFile((home.data() / "base.csv").string());
    ASSERT_EQ(search.NameTyped("Zola")->size(), 1u);

    search.SetCsvFile((home.data() / "other.csv").string());
    search.SetSeparator(",x");
    EXPECT_EQ(ctx().config.CsvSep, ",");
    EXPECT_NE(test::ReadFile(home.data() / "Kelo.ini").find("other.csv"), std::string::npos);
    const auto hits = search.NameTyped("Zorn");
    ASSERT_EQ(hits->size(), 1u);

    const std::optional<int> ni = search.Take(hits->front());
    ASSERT_TRUE(ni);
    EXPECT_EQ(t.joueurs.FindNodeByNi(*ni)->Nom, "Zorn Anna");
    EXPECT_EQ(search.Take(hits->front()), std::nullopt); // the same name twice is refused
}

} // namespace
} // namespace kelo
