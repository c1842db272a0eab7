// Round robins written whole: the number of rounds, the seats, the three types,
// byes, tables of groups side by side and of handicapped players, a late player.

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "pairing/RoundRobin.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

Tournament Robin(int type, int players) { return test::TournamentBuilder().type(type).players(players).build(); }

void Pair(Tournament& t) {
    RoundRobinSize(t);
    PairRoundRobin(t);
}

Tournament Paired(int type, int players) {
    Tournament t = Robin(type, players);
    Pair(t);
    return t;
}

const RONDE& Entry(const Tournament& t, int ni, int round) {
    return t.joueurs.FindNodeByNi(ni)->Rondes.at(static_cast<std::size_t>(round - 1));
}

using Game = std::pair<int, int>; // white, black

std::map<int, Game> GamesByTable(const Tournament& t, int round) {
    std::map<int, Game> games;
    for (const JOUEUR& p : t.joueurs) {
        const RONDE& e = Entry(t, p.Ni, round);
        if (e.Color == 1) games[e.Table] = {p.Ni, e.Advers};
    }
    return games;
}

// How often each ordered pair met, the first with white.
std::map<Game, int> Meetings(const Tournament& t) {
    std::map<Game, int> met;
    for (const JOUEUR& p : t.joueurs)
        for (const RONDE& e : p.Rondes)
            if (e.Color == 1) ++met[{p.Ni, e.Advers}];
    return met;
}

int ByeOf(const Tournament& t, int round) {
    int bye = 0;
    for (const JOUEUR& p : t.joueurs)
        if (Entry(t, p.Ni, round).Table == TABLE_BYE) {
            EXPECT_EQ(bye, 0) << "two byes in round " << round;
            bye = p.Ni;
        }
    return bye;
}

// Both entries of a game name each other, share the table and have opposite colours.
void ExpectBothSidesAgree(const Tournament& t) {
    for (const JOUEUR& p : t.joueurs) {
        ASSERT_EQ(p.NbRound(), t.RondesJouees) << "player " << p.Ni;
        for (int r = 1; r <= p.NbRound(); ++r) {
            const RONDE& e = Entry(t, p.Ni, r);
            EXPECT_EQ(e.Ronde, r);
            if (e.Table == TABLE_BYE) continue;
            const RONDE& o = Entry(t, e.Advers, r);
            EXPECT_EQ(o.Advers, p.Ni) << "round " << r << ", player " << p.Ni;
            EXPECT_EQ(o.Table, e.Table) << "round " << r << ", player " << p.Ni;
            EXPECT_NE(e.Color, 0);
            EXPECT_EQ(o.Color, -e.Color);
        }
    }
}

TEST(RoundRobinSize, OneCycleOrTwoOverwritingNbRondes) {
    const struct {
        int type;
        int players;
        int rounds; // 2N - 1 for one cycle, N = half the players rounded up
        int n;
    } cases[] = {
        {ROBIN, 0, 0, 0},      {ROBIN, 1, 1, 1},      {ROBIN, 2, 1, 1},     {ROBIN, 5, 5, 3},
        {ROBIN, 6, 5, 3},      {ROBIN, 7, 7, 4},      {ROBIN, 8, 7, 4},     {ROBIN_DBL, 0, 0, 0},
        {ROBIN_DBL, 6, 10, 3}, {ROBIN_DBL, 5, 10, 3}, {ROBIN_AR, 8, 14, 4}, {ROBIN_AR, 3, 6, 2},
    };
    for (const auto& c : cases) {
        Tournament t = Robin(c.type, c.players);
        t.hdr.NbRondes = 99;
        EXPECT_EQ(RoundRobinRoundCount(t), c.rounds) << c.type << " / " << c.players;
        EXPECT_EQ(RoundRobinSize(t), c.n) << c.type << " / " << c.players;
        EXPECT_EQ(t.hdr.NbRondes, c.rounds) << c.type << " / " << c.players;
    }
}

TEST(RoundRobinSize, SeparateCategoriesCountTheFirstOnly) {
    Tournament t = Robin(ROBIN, 10);
    const int codes[] = {100, 100, 100, 100, 101, 101, 200, 200, 200, 0};
    for (std::size_t i = 0; i < t.joueurs.size(); ++i)
        t.joueurs[i].CatIndex = codes[i];
    EXPECT_EQ(RoundRobinSize(t), 5);
    EXPECT_EQ(t.hdr.NbRondes, 9) << "without separate categories all ten play";

    t.hdr.CatSepares = 1;
    EXPECT_EQ(RoundRobinSize(t), 2) << "the four players of code 100; 101 is another group";
    EXPECT_EQ(t.hdr.NbRondes, 3);

    t.hdr.Type = ROBIN_AR;
    EXPECT_EQ(RoundRobinRoundCount(t), 6);

    for (auto& j : t.joueurs)
        j.CatIndex = 200;
    EXPECT_EQ(RoundRobinSize(t), 0);
    EXPECT_EQ(t.hdr.NbRondes, 0);
}

// Players spread over categories 100, 200, 300 in turn until each has its count.
Tournament WithCategories(int type, std::vector<int> counts) {
    int total = 0;
    for (int c : counts)
        total += c;
    Tournament t = Robin(type, total);
    t.hdr.CatSepares = 1;
    t.hdr.Categorie = 5;
    t.hdr.Val1[0] = "A";
    t.hdr.Val1[1] = "B";
    t.hdr.Val1[2] = "C";
    std::size_t k = 0;
    for (JOUEUR& p : t.joueurs) {
        while (counts[k % counts.size()] == 0)
            ++k;
        --counts[k % counts.size()];
        p.CatIndex = 100 * static_cast<int>(k % counts.size() + 1);
        ++k;
    }
    return t;
}

TEST(RobinGroupsEven, NonEmptyGroupsFillTheSameSeats) {
    const struct {
        std::vector<int> counts;
        bool even;
    } cases[] = {
        {{4, 4}, true}, {{3, 4}, true}, // three players leave one seat of four free
        {{4, 3}, true}, {{4, 6}, false}, {{0, 5, 6}, true}, {{5, 6, 2}, false}, {{7}, true},
    };
    for (const auto& c : cases) {
        Tournament t = WithCategories(ROBIN, c.counts);
        EXPECT_EQ(RobinGroupsEven(t), c.even) << ::testing::PrintToString(c.counts);
        t.hdr.CatSepares = 0;
        EXPECT_TRUE(RobinGroupsEven(t)) << "one group";
    }
}

TEST(PairRoundRobin, EightPlayersFollowTheTableInRankingOrder) {
    Tournament t = Robin(ROBIN, 8);
    for (JOUEUR& p : t.joueurs)
        p.Ranking = 9 - p.Ni; // seat s is player 9 - s
    t.hdr.FirstTable = 5;
    t.hdr.NbRondes = 3;
    Pair(t);

    EXPECT_EQ(t.hdr.NbRondes, 7);
    EXPECT_EQ(t.RondesJouees, 7);
    EXPECT_EQ(t.AppariementFait, 1);
    ExpectBothSidesAgree(t);
    // Round 2 by seat: 8-5 6-4 7-3 1-2, on tables 5 to 8.
    const std::map<int, Game> round2{{5, {1, 4}}, {6, {3, 5}}, {7, {2, 6}}, {8, {8, 7}}};
    EXPECT_EQ(GamesByTable(t, 2), round2);
    const std::map<Game, int> met = Meetings(t);
    for (int a = 1; a <= 8; ++a)
        for (int b = a + 1; b <= 8; ++b) {
            const auto count = [&met](Game g) { return met.count(g) ? met.at(g) : 0; };
            EXPECT_EQ(count({a, b}) + count({b, a}), 1) << a << "-" << b;
        }
    for (const JOUEUR& p : t.joueurs)
        for (const RONDE& e : p.Rondes)
            EXPECT_EQ(e.Result, RES_NONE);
}

TEST(PairRoundRobin, DoubleTypesPlayEachPairTwiceOnceWithEachColour) {
    const struct {
        int type;
        int roundOfCycleRound1;
        std::vector<std::pair<int, int>> sameGames; // first round, its return round
    } cases[] = {
        {ROBIN_DBL, 3, {{1, 2}, {3, 4}, {13, 14}}},
        {ROBIN_AR, 2, {{1, 8}, {2, 9}, {7, 14}}},
    };
    for (const auto& c : cases) {
        const Tournament t = Paired(c.type, 8);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(t.hdr.NbRondes, 14);
        ExpectBothSidesAgree(t);
        const std::map<Game, int> met = Meetings(t);
        EXPECT_EQ(met.size(), 56u) << "every ordered pair of 8 players";
        for (const auto& [game, count] : met)
            EXPECT_EQ(count, 1) << game.first << "-" << game.second;
        const std::map<int, Game> cycleRound1{{1, {8, 5}}, {2, {6, 4}}, {3, {7, 3}}, {4, {1, 2}}};
        EXPECT_EQ(GamesByTable(t, c.roundOfCycleRound1), cycleRound1);
        for (const auto& [first, second] : c.sameGames)
            for (const JOUEUR& p : t.joueurs) {
                const RONDE& a = Entry(t, p.Ni, first);
                const RONDE& b = Entry(t, p.Ni, second);
                EXPECT_EQ(b.Advers, a.Advers) << first << "/" << second;
                EXPECT_EQ(b.Table, a.Table);
                EXPECT_EQ(b.Color, -a.Color);
            }
    }
}

TEST(PairRoundRobin, OddGroupsGiveTheFreeSeatAFullPointBye) {
    const struct {
        int type;
        int cycles;
    } cases[] = {{ROBIN, 1}, {ROBIN_DBL, 2}, {ROBIN_AR, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Tournament t = Robin(c.type, 7);
        t.hdr.FirstTable = 3;
        t.hdr.ByeValue = 2; // a Swiss bye would be worth nothing
        Pair(t);
        ASSERT_EQ(t.hdr.NbRondes, 7 * c.cycles);
        ExpectBothSidesAgree(t);
        std::map<int, int> byes;
        for (int r = 1; r <= t.hdr.NbRondes; ++r) {
            const int bye = ByeOf(t, r);
            ++byes[bye];
            EXPECT_EQ(Entry(t, bye, r), (RONDE{r, TABLE_BYE, 0, RES_BYE_1, 0, 0, 0}));
            // Board 1 holds the free seat, so the three games fill tables 3 to 5.
            std::map<int, int> tables;
            for (const JOUEUR& p : t.joueurs)
                if (p.Ni != bye) ++tables[Entry(t, p.Ni, r).Table];
            EXPECT_EQ(tables, (std::map<int, int>{{3, 2}, {4, 2}, {5, 2}})) << "round " << r;
        }
        EXPECT_EQ(byes.size(), 7u);
        for (const auto& [ni, count] : byes)
            EXPECT_EQ(count, c.cycles) << "player " << ni;
    }
    // Seat 8 meets seat (4c mod 7) + 1 in cycle round c: 1, 5, 2, 6, 3, 7, 4.
    const Tournament t = Paired(ROBIN, 7);
    const int expected[] = {1, 5, 2, 6, 3, 7, 4};
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(ByeOf(t, r), expected[r - 1]) << "round " << r;
}

TEST(PairRoundRobin, SeparateCategoriesPlaySideBySide) {
    const struct {
        std::vector<int> counts;
        int firstTables[2]; // of the two groups; the second follows half the first group's players
        int games[2];       // per round
    } cases[] = {
        {{6, 6}, {1, 4}, {3, 3}},
        {{5, 5}, {1, 3}, {2, 2}}, // odd groups skip the free seat's board; 5 / 2 = 2
        {{5, 6}, {1, 3}, {2, 3}},
        {{6, 5}, {1, 4}, {3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.counts));
        Tournament t = WithCategories(ROBIN, c.counts);
        ASSERT_TRUE(RobinGroupsEven(t));
        Pair(t);
        ExpectBothSidesAgree(t);
        std::map<int, int> rankings[2];
        for (const JOUEUR& p : t.joueurs)
            ++rankings[p.CatIndex / 100 - 1][p.Ranking];
        for (int g = 0; g < 2; ++g) {
            EXPECT_EQ(rankings[g].size(), static_cast<std::size_t>(c.counts[static_cast<std::size_t>(g)]))
                << "Ranking renumbered 1, 2, ... within each category";
            EXPECT_EQ(rankings[g].rbegin()->first, c.counts[static_cast<std::size_t>(g)]);
        }
        for (int r = 1; r <= t.hdr.NbRondes; ++r) {
            std::map<int, int> tables[2];
            for (const JOUEUR& p : t.joueurs) {
                const RONDE& e = Entry(t, p.Ni, r);
                if (e.Table == TABLE_BYE) continue;
                EXPECT_EQ(t.joueurs.FindNodeByNi(e.Advers)->CatIndex, p.CatIndex);
                ++tables[p.CatIndex / 100 - 1][e.Table];
            }
            for (int g = 0; g < 2; ++g) {
                std::map<int, int> expected;
                for (int i = 0; i < c.games[g]; ++i)
                    expected[c.firstTables[g] + i] = 2;
                EXPECT_EQ(tables[g], expected) << "round " << r << ", group " << g + 1;
            }
        }
    }
}

TEST(PairRoundRobin, GamesOfAHandicappedPlayerAreAbove1000) {
    Tournament t = Robin(ROBIN, 8);
    t.joueurs.FindNodeByNi(2)->HandyTable = 1;
    Pair(t);
    // Round 1: 1-8 2-7 3-6 4-5; round 2 has 1-2 on board 4.
    const std::map<int, Game> round1{{1, {1, 8}}, {1002, {2, 7}}, {3, {3, 6}}, {4, {4, 5}}};
    EXPECT_EQ(GamesByTable(t, 1), round1);
    EXPECT_EQ(Entry(t, 1, 2).Table, 1004);
    for (const JOUEUR& p : t.joueurs)
        for (const RONDE& e : p.Rondes)
            EXPECT_EQ(e.Table > 1000, p.Ni == 2 || e.Advers == 2);
}

// Results as if white had won every game of the round; byes keep theirs.
void WhiteWins(Tournament& t, int round) {
    for (JOUEUR& p : t.joueurs) {
        RONDE& e = p.Rondes.at(static_cast<std::size_t>(round - 1));
        if (e.Table != TABLE_BYE) e.Result = e.Color == 1 ? RES_WIN : RES_LOSS;
    }
}

void AddNewcomer(Tournament& t, int catIndex, int handy) {
    JOUEUR j;
    j.Ni = t.MaxNi + 1;
    j.Ranking = j.Ni;
    j.Absent = ABSENT_ABSENT;
    j.CatIndex = catIndex;
    j.HandyTable = static_cast<std::int16_t>(handy);
    t.MaxNi = j.Ni;
    t.joueurs.AddPlayer(std::move(j));
}

TEST(InsertLatePlayer, NewcomerTakesTheByesOfASevenPlayerRobin) {
    Tournament t = Paired(ROBIN, 7);
    for (int r = 1; r <= 3; ++r)
        WhiteWins(t, r);
    AddNewcomer(t, 200, 0); // a category of his own does not move the tables of a single group
    ASSERT_TRUE(InsertLatePlayer(t, 8));

    const JOUEUR& newcomer = *t.joueurs.FindNodeByNi(8);
    EXPECT_EQ(newcomer.Absent, ABSENT_PRESENT);
    ExpectBothSidesAgree(t);
    // The byes went to seats 1, 5, 2, 6, 3, 7, 4; rounds 1 to 3 were complete.
    const int hadBye[] = {1, 5, 2, 6, 3, 7, 4};
    for (int r = 1; r <= 7; ++r) {
        const int q = hadBye[r - 1];
        EXPECT_EQ(Entry(t, 8, r).Advers, q) << "round " << r;
        EXPECT_EQ(Entry(t, q, r).Result, r <= 3 ? RES_WIN_FF : RES_NONE) << "round " << r;
        EXPECT_EQ(Entry(t, 8, r).Result, r <= 3 ? RES_LOSS_FF : RES_NONE) << "round " << r;
    }
    EXPECT_EQ(Entry(t, 2, 1).Result, RES_WIN) << "games already played keep their results";
    // Now the schedule of eight players: seat 8 alternates from black, tables 1 to 4.
    const Tournament eight = Paired(ROBIN, 8);
    for (const JOUEUR& p : t.joueurs)
        for (int r = 1; r <= 7; ++r) {
            const RONDE& e = Entry(t, p.Ni, r);
            const RONDE& expected = Entry(eight, p.Ni, r);
            EXPECT_EQ(e.Advers, expected.Advers) << "round " << r << ", player " << p.Ni;
            EXPECT_EQ(e.Table, expected.Table) << "round " << r << ", player " << p.Ni;
            EXPECT_EQ(e.Color, expected.Color) << "round " << r << ", player " << p.Ni;
        }
}

TEST(InsertLatePlayer, RefusedWithoutAFreeSeat) {
    Tournament t = Paired(ROBIN, 8);
    AddNewcomer(t, 0, 0);
    const std::vector<RONDE> before = t.joueurs[0].Rondes;
    EXPECT_FALSE(InsertLatePlayer(t, 9));
    EXPECT_FALSE(InsertLatePlayer(t, 42));
    EXPECT_EQ(t.joueurs[0].Rondes, before);
    EXPECT_EQ(t.joueurs.FindNodeByNi(9)->Absent, ABSENT_ABSENT);
}

TEST(InsertLatePlayer, HandicappedNewcomerInTheSecondCategory) {
    Tournament t = WithCategories(ROBIN, {6, 5});
    Pair(t); // 5 rounds; category 200 on tables 4 and 5
    std::vector<std::vector<RONDE>> firstGroup;
    for (const JOUEUR& p : t.joueurs)
        if (p.CatIndex == 100) firstGroup.push_back(p.Rondes);
    AddNewcomer(t, 200, HANDY_TABLE_SET);
    ASSERT_TRUE(InsertLatePlayer(t, 12));

    ExpectBothSidesAgree(t);
    std::vector<std::vector<RONDE>> firstGroupAfter;
    for (const JOUEUR& p : t.joueurs)
        if (p.CatIndex == 100) firstGroupAfter.push_back(p.Rondes);
    EXPECT_EQ(firstGroupAfter, firstGroup);
    // Category 200 now fills N = 3 boards after the 3 of category 100: tables 4 to 6,
    // the newcomer's game 1000 higher; nobody had played, so no forfeit.
    for (int r = 1; r <= 5; ++r) {
        std::map<int, int> tables;
        for (const JOUEUR& p : t.joueurs)
            if (p.CatIndex == 200) ++tables[Entry(t, p.Ni, r).Table];
        const int newcomerTable = Entry(t, 12, r).Table;
        EXPECT_GT(newcomerTable, 1003) << "round " << r;
        EXPECT_EQ(tables[newcomerTable], 2);
        tables.erase(newcomerTable);
        std::map<int, int> expected{{4, 2}, {5, 2}, {6, 2}};
        expected.erase(newcomerTable - 1000);
        EXPECT_EQ(tables, expected) << "round " << r;
        EXPECT_EQ(Entry(t, 12, r).Result, RES_NONE);
        EXPECT_EQ(Entry(t, Entry(t, 12, r).Advers, r).Result, RES_NONE);
    }
}

} // namespace
} // namespace kelo
