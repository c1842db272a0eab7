#include "pairing/PairingView.h"

#include <sstream>

#include <gtest/gtest.h>

#include "base/ModelTexts.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

const RONDE& EntryOf(const Tournament& t, int round, int ni) {
    return t.joueurs.FindNodeByNi(ni)->Rondes.at(static_cast<std::size_t>(round - 1));
}

struct RowSummary {
    int table;
    int white;
    std::string result;
    int black;
    std::string blackName;
    bool operator==(const RowSummary&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RowSummary& r) {
    return out << r.table << " " << r.white << " [" << r.result << "] " << r.black << " " << r.blackName;
}

std::vector<RowSummary> Summaries(const std::vector<PairingRow>& rows) {
    std::vector<RowSummary> out;
    for (const PairingRow& r : rows)
        out.push_back({r.table, r.white.Ni, r.result, r.black.Ni, r.IsGame() ? std::string() : r.black.Nom});
    return out;
}

class PairingViewTest : public ::testing::Test {
  protected:
    Context& ctx() { return *home.ctx; }
    std::string Text(const char* key) { return ctx().Translate(key); }

    test::TestHome home;
};

// Nine players, round 1: 1-2 on table 1, 3-4 moved to handicap table 1001, 6
// white against 5 on table 3, 7 absent, 8 withdrawn, 9 on the bye. The list
// order differs from the view's at the handicap table and among the non-games.
Tournament MixedRound() {
    return test::TournamentBuilder()
        .players(9)
        .rounds(1)
        .unplayed(1)
        .table(1, 3, 1001)
        .table(1, 4, 1001)
        .game(1, 6, 5, RES_DRAW)
        .absent(1, 7)
        .withdrawn(1, 8)
        .build();
}

TEST_F(PairingViewTest, RowsFollowTablesThenByeAbsentAndWithdrawn) {
    const Tournament t = MixedRound();
    const std::vector<RowSummary> expected = {
        {1, 1, "   -   ", 2, ""},
        {3, 6, "  \xBD-\xBD  ", 5, ""},
        {1001, 3, "   -   ", 4, ""},
        {TABLE_BYE, 9, " 1Bye  ", 0, Text("_BYE")},
        {TABLE_ABSENT, 7, "   -   ", 0, Text("_ABSENT")},
        {TABLE_FORFEIT, 8, "   -   ", 0, Text("_FORFAIT")},
    };
    const std::vector<PairingRow> rows = PairingRows(ctx(), t, 1);
    EXPECT_EQ(Summaries(rows), expected);
    EXPECT_EQ(rows[1].white.Nom, "Player0006, Test");
    EXPECT_EQ(rows[1].black.Nom, "Player0005, Test");
    EXPECT_EQ(RowOfTable(rows, 1001), 2u);
    EXPECT_EQ(RowOfPlayer(rows, 5), 1u);
    EXPECT_EQ(RowOfPlayer(rows, 42), std::nullopt);
}

TEST_F(PairingViewTest, SeparateCategoriesComeBeforeTables) {
    // Players 5-8 (category 200) sit at tables 1 and 2, players 1-4 (category 100) at 3 and 4.
    test::TournamentBuilder b;
    b.players(8).rounds(1);
    for (int ni = 1; ni <= 8; ++ni)
        b.category(ni, ni <= 4 ? 100 : 200).table(1, ni, (ni + 1) / 2 + (ni <= 4 ? 2 : -2));
    Tournament t = b.build();

    struct Case {
        int catSepares;
        std::vector<int> tables;
    };
    for (const Case& c : {Case{0, {1, 2, 3, 4}}, Case{1, {3, 4, 1, 2}}}) {
        t.hdr.CatSepares = c.catSepares;
        std::vector<int> tables;
        for (const PairingRow& row : PairingRows(ctx(), t, 1))
            tables.push_back(row.table);
        EXPECT_EQ(tables, c.tables) << "CatSepares " << c.catSepares;
    }
}

// The result table of the view: key or button, text shown, and both players' codes.
struct ResultCase {
    char key; // 0: a button only
    int code;
    const char* text;
    int white;
    int black;
};
const ResultCase kResults[] = {
    {'1', RES_WIN, "  1-0  ", RES_WIN, RES_LOSS},
    {'2', RES_DRAW, "  \xBD-\xBD  ", RES_DRAW, RES_DRAW},
    {'3', RES_LOSS, "  0-1  ", RES_LOSS, RES_WIN},
    {'4', RES_WIN_FF, "1ff-0  ", RES_WIN_FF, RES_LOSS_FF},
    {'5', RES_HALF_FF, "\275ff-\275ff", RES_HALF_FF, RES_HALF_FF}, // ½ is byte 0xBD
    {'6', RES_LOSS_FF, "  0-1ff", RES_LOSS_FF, RES_WIN_FF},
    {'7', RES_DOUBLE_FF, "0ff-0ff", RES_DOUBLE_FF, RES_DOUBLE_FF},
    {0, RES_HALF_ZERO, "  \xBD-0  ", RES_HALF_ZERO, RES_ZERO_HALF},
    {0, RES_ZERO_HALF, "  0-\xBD  ", RES_ZERO_HALF, RES_HALF_ZERO},
    {0, RES_ZERO_ZERO, "  0-0  ", RES_ZERO_ZERO, RES_ZERO_ZERO},
};

TEST_F(PairingViewTest, EachResultIsWrittenIntoBothEntriesAndZeroClearsIt) {
    for (const ResultCase& c : kResults) {
        SCOPED_TRACE(c.text);
        Tournament t = test::TournamentBuilder().players(5).rounds(1).unplayed(1).build();
        PairingView view(ctx(), t);
        ASSERT_EQ(view.Round(), 1);
        ASSERT_EQ(view.Selected(), 0u);

        const ViewStatus status = c.key ? view.PressKey(c.key) : view.EnterResult(c.code);
        EXPECT_EQ(status, ViewStatus::Done);
        EXPECT_EQ(EntryOf(t, 1, 1).Result, c.white);
        EXPECT_EQ(EntryOf(t, 1, 2).Result, c.black);
        EXPECT_EQ(view.Rows()[0].result, c.text);
        EXPECT_EQ(view.Selected(), 1u); // on to the next game
        EXPECT_EQ(t.Modifie, MODIFIE_USER);

        view.Select(0);
        EXPECT_EQ(view.PressKey('0'), ViewStatus::Done);
        EXPECT_EQ(EntryOf(t, 1, 1).Result, RES_NONE);
        EXPECT_EQ(EntryOf(t, 1, 2).Result, RES_NONE);
        EXPECT_EQ(view.Rows()[0].result, "   -   ");
    }
}

TEST_F(PairingViewTest, RowsWithoutAGameAndOtherKeysTakeNoResult) {
    Tournament t = MixedRound();
    const Tournament before = t;
    PairingView view(ctx(), t);
    for (std::size_t row = 3; row < view.Rows().size(); ++row) { // bye, absent, withdrawn
        view.Select(row);
        EXPECT_EQ(view.PressKey('1'), ViewStatus::Ignored) << row;
        EXPECT_EQ(view.Selected(), row);
    }
    view.Select(0);
    EXPECT_EQ(view.PressKey('8'), ViewStatus::Ignored);
    EXPECT_EQ(view.EnterResult(RES_BYE_1), ViewStatus::Ignored); // no game result
    for (std::size_t i = 0; i < t.joueurs.size(); ++i)
        EXPECT_EQ(t.joueurs[i], before.joueurs[i]);
    EXPECT_EQ(t.Modifie, before.Modifie);
    EXPECT_TRUE(home.prompter.shown.empty());
}

TEST_F(PairingViewTest, ArrowsMoveWithinTheRows) {
    Tournament t = MixedRound();
    PairingView view(ctx(), t);
    view.MoveSelection(-1);
    EXPECT_EQ(view.Selected(), 0u);
    view.MoveSelection(1);
    view.MoveSelection(1);
    EXPECT_EQ(view.Selected(), 2u);
    for (int i = 0; i < 10; ++i)
        view.MoveSelection(1);
    EXPECT_EQ(view.Selected(), view.Rows().size() - 1);
}

TEST_F(PairingViewTest, CommandLineSpellingsAndKeysGiveWhitesCode) {
    const std::pair<const char*, int> spellings[] = {
        {"1-0", RES_WIN},         {"0-1", RES_LOSS},        {"1/2", RES_DRAW},        {"1-0ff", RES_WIN_FF},
        {"0-1ff", RES_LOSS_FF},   {"1/2ff", RES_HALF_FF},   {"0-0ff", RES_DOUBLE_FF}, {"0-0", RES_ZERO_ZERO},
        {"1/2-0", RES_HALF_ZERO}, {"0-1/2", RES_ZERO_HALF}, {"-", RES_NONE},
    };
    for (const auto& [text, code] : spellings)
        EXPECT_EQ(ParseResultArgument(text), code) << text;
    for (const char* bad : {"", "2-0", "1-0 ", "½-½", "1"})
        EXPECT_EQ(ParseResultArgument(bad), std::nullopt) << bad;
    for (const ResultCase& c : kResults) {
        if (c.key) {
            EXPECT_EQ(ResultOfKey(c.key), c.code) << c.key;
        }
    }
    EXPECT_EQ(ResultOfKey('0'), RES_NONE);
    EXPECT_EQ(ResultOfKey('8'), std::nullopt);
}

TEST_F(PairingViewTest, ResultByTableOrPlayerIsAsWhiteSeesIt) {
    Tournament t = test::TournamentBuilder().players(4).rounds(1).unplayed(1).build();
    // Player 4 is black at table 2: "0-1" gives him the win.
    EXPECT_EQ(SetResultOfPlayer(ctx(), t, 1, 4, RES_LOSS), ViewStatus::Done);
    EXPECT_EQ(EntryOf(t, 1, 3).Result, RES_LOSS);
    EXPECT_EQ(EntryOf(t, 1, 4).Result, RES_WIN);
    EXPECT_EQ(SetResultOfTable(ctx(), t, 1, 1, RES_HALF_ZERO), ViewStatus::Done);
    EXPECT_EQ(EntryOf(t, 1, 1).Result, RES_HALF_ZERO);
    EXPECT_EQ(EntryOf(t, 1, 2).Result, RES_ZERO_HALF);
    EXPECT_EQ(SetResultOfTable(ctx(), t, 1, 3, RES_WIN), ViewStatus::Ignored);
    EXPECT_EQ(SetResultOfPlayer(ctx(), t, 1, 9, RES_WIN), ViewStatus::Ignored);
}

TEST_F(PairingViewTest, OpensOnTheFirstRoundWithAnUndecidedGame) {
    // Round 2 has one game without result; round 3 none at all.
    Tournament t = test::TournamentBuilder().players(4).rounds(3).result(2, 3, RES_NONE).build();
    EXPECT_EQ(PairingView(ctx(), t).Round(), 2);
    t.joueurs.FindNodeByNi(3)->Rondes[1].Result = RES_WIN;
    EXPECT_EQ(PairingView(ctx(), t).Round(), 3); // all decided: the last round
}

TEST_F(PairingViewTest, OptionalColumnsStartFromEloOuPays) {
    Tournament t = test::TournamentBuilder().players(2).rounds(1).build();
    t.hdr.EloOuPays = 1 | 4;
    const PairingView view(ctx(), t);
    EXPECT_TRUE(view.ShowRating());
    EXPECT_FALSE(view.ShowRank());
    EXPECT_TRUE(view.ShowCountry());
}

TEST_F(PairingViewTest, SwapIsOfferedAfterAFallbackPairingOnly) {
    Tournament t = test::TournamentBuilder().players(4).rounds(1).unplayed(1).build();
    const PairingView engine(ctx(), t);
    EXPECT_FALSE(engine.SwapOffered());
    EXPECT_FALSE(engine.SwapMode());

    t.ApparSecours = 1;
    PairingView fallback(ctx(), t);
    EXPECT_TRUE(fallback.SwapOffered());
    EXPECT_TRUE(fallback.SwapMode());
    EXPECT_TRUE(fallback.ShowRank());                       // where the numbers to swap are read
    EXPECT_EQ(fallback.PressKey('1'), ViewStatus::Ignored); // digits do nothing in swap mode
    EXPECT_EQ(EntryOf(t, 1, 1).Result, RES_NONE);
    fallback.SetSwapMode(false);
    EXPECT_EQ(fallback.PressKey('1'), ViewStatus::Done);
}

TEST_F(PairingViewTest, SwapModeShowsTheRankColumnOnlyWhileItLasts) {
    Tournament t = test::TournamentBuilder().players(2).rounds(1).build();
    PairingView view(ctx(), t);
    view.SetSwapMode(true);
    EXPECT_TRUE(view.ShowRank());
    view.SetSwapMode(false);
    EXPECT_FALSE(view.ShowRank());

    view.SetShowRank(true); // shown by the user: stays
    view.SetSwapMode(true);
    view.SetSwapMode(false);
    EXPECT_TRUE(view.ShowRank());
}

TEST_F(PairingViewTest, RoundListCaptionAndLegend) {
    std::istringstream texts("_RONDE=Ronde\n_TOUTES_LES_RONDES=Toutes\n_PAIRING_DATE=Date\n"
                             "_STATIC01_WIN_NULL_LOST=A\n_STATIC01_WIN_NULL_LOST_FF=B\n"
                             "_STATIC01_LIGNE01=C\n_STATIC01_LIGNE02=D\n_STATIC01_LIGNE04=F\n");
    ctx().translator.texts().Load(texts);
    Tournament t = test::TournamentBuilder().players(2).rounds(2).build();
    (*t.hdr.Dates)[1] = "16/01/2024";

    EXPECT_EQ(RoundListLines(ctx(), t),
              (std::vector<std::string>{"Ronde 01 : 15/01/2024", "Ronde 02 : 16/01/2024", "Toutes"}));
    EXPECT_EQ(PairingViewCaption(ctx(), t), "Date: 16/01/2024");
    EXPECT_EQ(PairingLegend(ctx()), "A\r\nB\r\nC\r\nD"); // line 03 is missing: 04 is never reached
}

// Rows carry the points before the round; the table of all rounds gives every
// round of every player in initial order, the reason when there was no game.
TEST_F(PairingViewTest, PointsBeforeTheRoundAndTheTableOfAllRounds) {
    Tournament t = test::TournamentBuilder().players(3).rounds(2).absent(2, 3).build();
    t.joueurs.FindNodeByNi(1)->Ranking = 2;
    t.joueurs.FindNodeByNi(2)->Ranking = 1;
    const std::vector<PairingRow> rows = PairingRows(ctx(), t, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].white.points, 4);
    EXPECT_EQ(rows[0].black.points, 0);
    EXPECT_EQ(rows[1].white.points, 4); // the bye of round 1

    const std::vector<RoundsTableRow> table = RoundsTable(ctx(), t);
    ASSERT_EQ(table.size(), 3u);
    const std::string white = ColorText(ctx().translator, 1);
    const std::string black = ColorText(ctx().translator, -1);
    EXPECT_EQ(table[0].Ni, 2);
    EXPECT_EQ(table[0].rounds, (std::vector<std::string>{"2 " + black + " 0", "2 " + black + " 0"}));
    EXPECT_EQ(table[1].Ni, 1);
    EXPECT_EQ(table[1].points, 8);
    EXPECT_EQ(table[1].rounds, (std::vector<std::string>{"1 " + white + " 1", "1 " + white + " 1"}));
    EXPECT_EQ(table[2].rounds, (std::vector<std::string>{"1B", Text("_ABSENT")}));
}

} // namespace
} // namespace kelo
