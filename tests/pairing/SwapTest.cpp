#include <gtest/gtest.h>

#include "model/TextUtil.h"
#include "pairing/PairingView.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

struct Seat {
    int table;
    int advers;
    int color;
    bool operator==(const Seat&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seat& s) {
    return out << "table " << s.table << " vs " << s.advers << " colour " << s.color;
}

Seat SeatOf(const Tournament& t, int round, int ni) {
    const RONDE& e = t.joueurs.FindNodeByNi(ni)->Rondes.at(static_cast<std::size_t>(round - 1));
    return {e.Table, e.Advers, e.Color};
}

const JOUEUR& Player(const Tournament& t, int ni) { return *t.joueurs.FindNodeByNi(ni); }

void ExpectUnchanged(const Tournament& before, const Tournament& after) {
    for (std::size_t i = 0; i < before.joueurs.size(); ++i)
        EXPECT_EQ(after.joueurs[i], before.joueurs[i]) << "player " << before.joueurs[i].Ni;
}

// Ranks equal player numbers in the builder's tournaments.
class SwapTest : public ::testing::Test {
  protected:
    Context& ctx() { return *home.ctx; }
    test::ScriptedPrompter& prompter() { return home.prompter; }

    test::TestHome home;
};

TEST_F(SwapTest, PlayersOfTwoGamesTradePlaces) {
    // 1-2 on table 1, 3-4 on table 2: 1 takes 3's seat (white against 4 on table 2).
    Tournament t = test::TournamentBuilder().players(4).rounds(1).unplayed(1).build();
    ASSERT_EQ(SwapRanks(ctx(), t, 1, 1, 3), ViewStatus::Done);
    EXPECT_EQ(SeatOf(t, 1, 1), (Seat{2, 4, 1}));
    EXPECT_EQ(SeatOf(t, 1, 4), (Seat{2, 1, -1}));
    EXPECT_EQ(SeatOf(t, 1, 3), (Seat{1, 2, 1}));
    EXPECT_EQ(SeatOf(t, 1, 2), (Seat{1, 3, -1}));
    EXPECT_EQ(t.Modifie, MODIFIE_USER);
    EXPECT_TRUE(prompter().asked.empty());
    EXPECT_TRUE(prompter().shown.empty());
}

TEST_F(SwapTest, OpponentsOnlyExchangeColours) {
    Tournament t = test::TournamentBuilder().players(2).rounds(1).unplayed(1).build();
    ASSERT_EQ(SwapRanks(ctx(), t, 1, 2, 1), ViewStatus::Done);
    EXPECT_EQ(SeatOf(t, 1, 1), (Seat{1, 2, -1}));
    EXPECT_EQ(SeatOf(t, 1, 2), (Seat{1, 1, 1}));
}

struct RefusalCase {
    const char* name;
    int rankA;
    int rankB;
    const char* key;
};

TEST_F(SwapTest, RefusalsLeaveBothPlayersAlone) {
    // Players 1-4 in category 100, 5-6 in 200; game 3-4 already has a result.
    test::TournamentBuilder b;
    b.players(6).rounds(1).unplayed(1).game(1, 3, 4, RES_WIN);
    for (int ni = 1; ni <= 6; ++ni)
        b.category(ni, ni <= 4 ? 100 : 200);
    Tournament t = b.build();
    t.hdr.CatSepares = 1;
    const RefusalCase cases[] = {
        {"same player", 2, 2, "_SWAP_SAME"},
        {"categories apart", 1, 5, "_SWAP_CATEGORIE"},
        {"first has a result", 3, 1, "_SWAP_RESULTATS"},
        {"second has a result", 1, 4, "_SWAP_RESULTATS"},
        {"unknown rank", 1, 77, "_JOUEUR_INCONNU"},
    };
    const Tournament before = t;
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        prompter().shown.clear();
        EXPECT_EQ(SwapRanks(ctx(), t, 1, c.rankA, c.rankB), ViewStatus::Refused);
        ASSERT_EQ(prompter().ShownKeys(), std::vector<std::string>{c.key});
        EXPECT_EQ(prompter().shown[0].caption, ctx().Translate("_SWAP_IMPOSSIBLE"));
        EXPECT_EQ(prompter().shown[0].icon, Icon::Warning);
        ExpectUnchanged(before, t);
    }
}

TEST_F(SwapTest, CategoryMessageNamesBothPlayersAndTheirCategories) {
    Tournament t = test::TournamentBuilder().players(4).rounds(1).unplayed(1).category(1, 100).category(3, 200).build();
    t.hdr.CatSepares = 1;
    ASSERT_EQ(SwapRanks(ctx(), t, 1, 1, 3), ViewStatus::Refused);
    const std::string cat = ctx().Translate("_CATEGORIE");
    EXPECT_EQ(prompter().shown.at(0).text, "Player0001, Test " + cat + "=100\nPlayer0003, Test " + cat + "=200\n" +
                                               ctx().Translate("_SWAP_CATEGORIE"));
    t.hdr.CatSepares = 0; // categories paired together: the swap is allowed
    EXPECT_EQ(SwapRanks(ctx(), t, 1, 1, 3), ViewStatus::Done);
}

// Round 2 paired 1-4 and 3-2; in round 3 (1-2, 3-4) swapping 1 and 3 repeats both games.
Tournament RepeatRound() {
    return test::TournamentBuilder()
        .players(4)
        .rounds(3)
        .game(2, 1, 4, RES_WIN)
        .game(2, 3, 2, RES_WIN)
        .table(2, 3, 2)
        .table(2, 2, 2)
        .unplayed(3)
        .build();
}

TEST_F(SwapTest, RepeatedGamesAreAskedAboutAndNoLeavesEverything) {
    Tournament t = RepeatRound();
    const Tournament before = t;
    prompter().answers = {Answer::No};
    EXPECT_EQ(SwapRanks(ctx(), t, 3, 1, 3), ViewStatus::Declined);
    ASSERT_EQ(prompter().asked.size(), 1u);
    const Message& q = prompter().asked[0];
    EXPECT_EQ(q.key, "_SWAP_ALREADY_PAIRING");
    EXPECT_EQ(q.text, "Player0001, Test - Player0004, Test\n" + ctx().Translate("_SWAP_ALREADY_PAIRING") + " 2\n" +
                          ctx().Translate("_SWAP_PAIRING_FORCED"));
    EXPECT_EQ(q.caption, ctx().Translate("_SWAP_IMPOSSIBLE"));
    ExpectUnchanged(before, t);
}

TEST_F(SwapTest, YesToEveryRepeatMakesTheSwap) {
    Tournament t = RepeatRound();
    prompter().answers = {Answer::Yes, Answer::Yes};
    EXPECT_EQ(SwapRanks(ctx(), t, 3, 1, 3), ViewStatus::Done);
    ASSERT_EQ(prompter().asked.size(), 2u); // 1 meets 4 again, 3 meets 2 again
    EXPECT_NE(prompter().asked[1].text.find("Player0003, Test - Player0002, Test"), std::string::npos);
    EXPECT_EQ(SeatOf(t, 3, 1).advers, 4);
    EXPECT_EQ(SeatOf(t, 3, 3).advers, 2);
}

TEST_F(SwapTest, TakingASecondByeIsAskedAbout) {
    // Round 1: 1 on the bye, 5-3 and 2-4. Round 2: 1-2, 3-4, 5 on the bye.
    const auto build = [] {
        return test::TournamentBuilder()
            .players(5)
            .rounds(2)
            .bye(1, 1, RES_BYE_1)
            .game(1, 5, 3, RES_WIN)
            .game(1, 2, 4, RES_WIN)
            .table(1, 2, 2)
            .table(1, 4, 2)
            .unplayed(2)
            .build();
    };
    Tournament t = build();
    const Tournament before = t;
    prompter().answers = {Answer::No};
    EXPECT_EQ(SwapRanks(ctx(), t, 2, 1, 5), ViewStatus::Declined);
    ASSERT_EQ(prompter().asked.size(), 1u);
    EXPECT_EQ(prompter().asked[0].key, "_SWAP_ALREADY_BYE");
    EXPECT_EQ(prompter().asked[0].text, "Player0001, Test: " + ctx().Translate("_SWAP_ALREADY_BYE") + " 1\n" +
                                            ctx().Translate("_SWAP_PAIRING_FORCED"));
    ExpectUnchanged(before, t);

    Tournament yes = build();
    prompter().answers = {Answer::Yes};
    EXPECT_EQ(SwapRanks(ctx(), yes, 2, 5, 1), ViewStatus::Done); // the same question, whichever comes first
    EXPECT_EQ(SeatOf(yes, 2, 1), (Seat{TABLE_BYE, -1, 0}));
    EXPECT_EQ(Player(yes, 1).Rondes[1].Result, RES_BYE_1);
    EXPECT_EQ(SeatOf(yes, 2, 5), (Seat{1, 2, 1}));
    EXPECT_EQ(SeatOf(yes, 2, 2), (Seat{1, 5, -1}));
}

TEST_F(SwapTest, TwoAbsentPlayersArePairedOnANewTable) {
    // 1-2 on table 1, 3-4 on table 2, 5 and 6 absent in round 1 only: table 3.
    struct Case {
        const char* name;
        bool sixOnBye;
    };
    for (const Case& c : {Case{"both absent", false}, Case{"absent and bye", true}}) {
        SCOPED_TRACE(c.name);
        test::TournamentBuilder b;
        b.players(6).rounds(1).unplayed(1).absent(1, 5).presence(5, ABSENT_ABSENT, "1");
        if (c.sixOnBye)
            b.bye(1, 6, RES_BYE_1);
        else
            b.absent(1, 6).presence(6, ABSENT_ABSENT, "1;3");
        Tournament t = b.build();
        ASSERT_EQ(SwapRanks(ctx(), t, 1, 5, 6), ViewStatus::Done);
        EXPECT_EQ(SeatOf(t, 1, 5), (Seat{3, 6, 1}));
        EXPECT_EQ(SeatOf(t, 1, 6), (Seat{3, 5, -1}));
        EXPECT_EQ(Player(t, 6).Rondes[0].Result, RES_NONE);
        // Round 1 leaves the absent rounds; 5 has none left, 6 is still away in round 3.
        EXPECT_EQ(Player(t, 5).AbsentRondes, "");
        EXPECT_EQ(Player(t, 5).Absent, ABSENT_PRESENT);
        EXPECT_EQ(Player(t, 6).AbsentRondes, c.sixOnBye ? "" : "3");
        EXPECT_EQ(Player(t, 6).Absent, c.sixOnBye ? ABSENT_PRESENT : ABSENT_ABSENT);
        EXPECT_TRUE(prompter().asked.empty());
    }
}

TEST_F(SwapTest, NewTableMovesTheOtherCategoriesUp) {
    // Category 100: 1-2 on table 1, 3 and 4 absent. Category 200: 5-6 on table 2, 7-8 on 3.
    test::TournamentBuilder b;
    b.players(8).rounds(1).unplayed(1).absent(1, 3).absent(1, 4);
    for (int ni = 1; ni <= 8; ++ni)
        b.category(ni, ni <= 4 ? 100 : 200).table(1, ni, ni <= 2 ? 1 : (ni + 1) / 2 - 1);
    b.table(1, 3, TABLE_ABSENT).table(1, 4, TABLE_ABSENT);
    Tournament t = b.build();
    t.hdr.CatSepares = 1;
    ASSERT_EQ(SwapRanks(ctx(), t, 1, 3, 4), ViewStatus::Done);
    // The new table is 1 + 1 (highest of category 100); category 200's tables 2 and 3 become 3 and 4.
    EXPECT_EQ(SeatOf(t, 1, 3), (Seat{2, 4, 1}));
    EXPECT_EQ(SeatOf(t, 1, 1).table, 1);
    for (int ni : {5, 6})
        EXPECT_EQ(SeatOf(t, 1, ni).table, 3) << ni;
    for (int ni : {7, 8})
        EXPECT_EQ(SeatOf(t, 1, ni).table, 4) << ni;
}

TEST_F(SwapTest, AbsentAndWithdrawnPlayersTakeAGameAndGiveTheirPlace) {
    // 1-2 on table 1; 3 absent in rounds 1 and 3; 4 withdrawn.
    Tournament t = test::TournamentBuilder()
                       .players(4)
                       .rounds(1)
                       .unplayed(1)
                       .absent(1, 3)
                       .presence(3, ABSENT_ABSENT, "1,3")
                       .withdrawn(1, 4)
                       .presence(4, ABSENT_FORFEIT)
                       .build();
    ASSERT_EQ(SwapRanks(ctx(), t, 1, 3, 1), ViewStatus::Done);
    EXPECT_EQ(SeatOf(t, 1, 3), (Seat{1, 2, 1}));
    EXPECT_EQ(SeatOf(t, 1, 2).advers, 3);
    EXPECT_EQ(Player(t, 3).AbsentRondes, "3");
    EXPECT_EQ(Player(t, 3).Absent, ABSENT_ABSENT); // still away in round 3
    EXPECT_EQ(SeatOf(t, 1, 1), (Seat{TABLE_ABSENT, -1, 0}));
    EXPECT_EQ(Player(t, 1).Absent, ABSENT_ABSENT);

    ASSERT_EQ(SwapRanks(ctx(), t, 1, 4, 3), ViewStatus::Done);
    EXPECT_EQ(SeatOf(t, 1, 4), (Seat{1, 2, 1}));
    EXPECT_EQ(Player(t, 4).Absent, ABSENT_PRESENT);
    EXPECT_EQ(SeatOf(t, 1, 3).table, TABLE_FORFEIT);
    EXPECT_EQ(Player(t, 3).Absent, ABSENT_FORFEIT);
}

TEST_F(SwapTest, GamesChangingHandicapChangeTableSeries) {
    // 1-2 on table 1, 3-4 on table 2, 5 on the bye.
    struct Case {
        const char* name;
        int handicapped;
        int startTable; // of the game 1-2
        int newTable;   // of the game 5-2 after swapping 1 and 5
    };
    const Case cases[] = {
        // 5 brings his handicap into the game: the first free handy table.
        {"into the handy tables", 5, 1, HANDY_TABLE_SET + 1},
        // 1 leaves a handy table: one more than the highest ordinary table (2).
        {"back to an ordinary table", 1, HANDY_TABLE_SET + 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tournament t = test::TournamentBuilder()
                           .players(5)
                           .rounds(1)
                           .unplayed(1)
                           .handicapped(c.handicapped)
                           .table(1, 1, c.startTable)
                           .table(1, 2, c.startTable)
                           .build();
        ASSERT_EQ(SwapRanks(ctx(), t, 1, 1, 5), ViewStatus::Done);
        EXPECT_EQ(SeatOf(t, 1, 5), (Seat{c.newTable, 2, 1}));
        EXPECT_EQ(SeatOf(t, 1, 2), (Seat{c.newTable, 5, -1}));
        EXPECT_EQ(SeatOf(t, 1, 1).table, TABLE_BYE);
        EXPECT_EQ(SeatOf(t, 1, 3).table, 2);
    }
}

TEST_F(SwapTest, AHandicapThatStaysKeepsTheTables) {
    // 1 handicapped: 1-2 on 1001, 3-4 on 1. Swapping 2 and 3 keeps 1 on a handy table.
    Tournament t = test::TournamentBuilder()
                       .players(4)
                       .rounds(1)
                       .unplayed(1)
                       .handicapped(1)
                       .table(1, 1, 1001)
                       .table(1, 2, 1001)
                       .table(1, 3, 1)
                       .table(1, 4, 1)
                       .build();
    ASSERT_EQ(SwapRanks(ctx(), t, 1, 2, 3), ViewStatus::Done);
    EXPECT_EQ(SeatOf(t, 1, 1), (Seat{1001, 3, 1}));
    EXPECT_EQ(SeatOf(t, 1, 2), (Seat{1, 4, 1}));
}

TEST_F(SwapTest, TypedNumbersAreCheckedOnLeavingTheBox) {
    Tournament t = test::TournamentBuilder().players(6).rounds(1).unplayed(1).game(1, 3, 4, RES_DRAW).build();
    PairingView view(ctx(), t);
    view.SetSwapMode(true);
    EXPECT_EQ(view.EnterSwapNumber(0, 4), ViewStatus::Refused);
    EXPECT_EQ(prompter().ShownKeys(), std::vector<std::string>{"_SWAP_RESULTATS"});
    EXPECT_EQ(view.SwapNumber(0), std::nullopt);
    EXPECT_EQ(view.SwapOk(), ViewStatus::Ignored); // nothing to swap yet

    EXPECT_EQ(view.EnterSwapNumber(0, 1), ViewStatus::Done);
    EXPECT_EQ(view.EnterSwapNumber(1, 5), ViewStatus::Done);
    EXPECT_EQ(view.SwapNumber(1), 5);
    EXPECT_EQ(view.SwapOk(), ViewStatus::Done);
    EXPECT_EQ(SeatOf(t, 1, 1).advers, 6);
    // The boxes are emptied and result entry comes back.
    EXPECT_EQ(view.SwapNumber(0), std::nullopt);
    EXPECT_FALSE(view.SwapMode());
    EXPECT_EQ(view.Rows()[2].white.Ni, 1); // redrawn: 1 now sits at table 3
}

TEST_F(SwapTest, RightClicksSwapAtOnceAndKeepSwapMode) {
    Tournament t = test::TournamentBuilder().players(6).rounds(1).unplayed(1).build();
    t.ApparSecours = 1;
    PairingView view(ctx(), t);
    ASSERT_TRUE(view.SwapMode());
    EXPECT_EQ(view.RightClick(0, PairingView::Side::Black), ViewStatus::Done); // player 2
    EXPECT_EQ(view.SwapNumber(0), 2);
    EXPECT_EQ(view.RightClick(2, PairingView::Side::White), ViewStatus::Done); // player 5: swapped
    EXPECT_EQ(SeatOf(t, 1, 2), (Seat{3, 6, 1}));
    EXPECT_EQ(SeatOf(t, 1, 5), (Seat{1, 1, -1}));
    EXPECT_TRUE(view.SwapMode());
    EXPECT_EQ(view.SwapNumber(0), std::nullopt);

    // A refused pair by right clicks also keeps swap mode.
    EXPECT_EQ(view.RightClick(0, PairingView::Side::White), ViewStatus::Done);
    EXPECT_EQ(view.RightClick(0, PairingView::Side::White), ViewStatus::Refused);
    EXPECT_EQ(prompter().ShownKeys(), std::vector<std::string>{"_SWAP_SAME"});
    EXPECT_TRUE(view.SwapMode());
}

TEST_F(SwapTest, NoToAQuestionEmptiesTheBoxesButKeepsSwapMode) {
    Tournament t = RepeatRound();
    PairingView view(ctx(), t);
    view.ShowRound(3);
    view.SetSwapMode(true);
    ASSERT_EQ(view.EnterSwapNumber(0, 1), ViewStatus::Done);
    ASSERT_EQ(view.EnterSwapNumber(1, 3), ViewStatus::Done);
    prompter().answers = {Answer::No};
    EXPECT_EQ(view.SwapOk(), ViewStatus::Declined);
    EXPECT_EQ(view.SwapNumber(0), std::nullopt);
    EXPECT_EQ(view.SwapNumber(1), std::nullopt);
    EXPECT_TRUE(view.SwapMode());
}

} // namespace
} // namespace kelo
