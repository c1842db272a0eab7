// The Pairing command: its refusals and questions in order, the routes, the fallback.

#include <gtest/gtest.h>

#include <sstream>

#include "pairing/PairingCommand.h"
#include "pairing/RoundEntries.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

class PairingCommand : public ::testing::Test {
protected:
    PairingCommand() {
        std::istringstream texts("_NBR_RONDES_TROP_GRAND=%d rounds for %d players\n"
                                 "_NBR_RONDES_TROP_GRAND_CAT=category %s\n"
                                 "_PAIRING_REAPPARIER=Pair again?\n");
        home.ctx->translator.texts().Load(texts);
    }

    // A Swiss ready to pair: dates for every round, players present.
    Tournament Swiss(int players, int rounds, int type = SWISS) {
        Tournament t = test::TournamentBuilder().type(type).players(players).build();
        t.hdr.NbRondes = rounds;
        t.hdr.Dates = std::vector<std::string>(static_cast<std::size_t>(rounds), "15/01/2024");
        return t;
    }

    PairingResult Pair(Tournament& t, std::string engine = "/nonexistent/engine") {
        PairingRequest request;
        request.engineOverride = std::move(engine);
        return OnTournoiPairing(*home.ctx, t, request);
    }

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys = home.prompter.ShownKeys();
        for (const Message& q : home.prompter.asked) keys.push_back("?" + q.key);
        return keys;
    }

    test::TestHome home;
};

TEST_F(PairingCommand, RefusalsInTheirOrder) {
    struct Case {
        const char* name;
        void (*setUp)(Tournament&, Context&);
        const char* key;
    };
    const Case cases[] = {
        {"no tournament", [](Tournament& t, Context&) { t.TournoiOuvert = 0; }, "_PAS_DE_TOURNOI"},
        {"no players", [](Tournament& t, Context&) { t.joueurs.RemoveAllPlayers(); }, "_PAS_DE_JOUEURS"},
        {"selection", [](Tournament&, Context& c) { c.FiltreActif = true; }, "_SEL_IMPOSSIBLE"},
        {"backup", [](Tournament& t, Context&) { t.ModeSauvegarde = 1; }, "_PAIRING_KBAK"},
        {"no dates", [](Tournament& t, Context&) { t.hdr.Dates.reset(); }, "_PAS_DE_DATES_ENTREES"},
        {"a date missing", [](Tournament& t, Context&) { (*t.hdr.Dates)[3] = ""; }, "_PAS_ASSEZ_DE_DATES"},
    };
    for (const Case& c : cases) {
        test::TestHome fresh;
        Tournament t = Swiss(12, 5);
        c.setUp(t, *fresh.ctx);
        PairingRequest request;
        EXPECT_EQ(OnTournoiPairing(*fresh.ctx, t, request), PairingResult::Refused) << c.name;
        EXPECT_EQ(fresh.prompter.ShownKeys(), std::vector<std::string>{c.key}) << c.name;
        EXPECT_EQ(t.RondesJouees, 0) << c.name;
    }
}

TEST_F(PairingCommand, MoreRoundsThanPlayersIsRefusedUnlessPlayersMayMeetAgain) {
    Tournament t = Swiss(7, 9);
    EXPECT_EQ(Pair(t), PairingResult::Refused);
    ASSERT_EQ(home.prompter.shown.size(), 1u);
    EXPECT_EQ(home.prompter.shown[0].text, "9 rounds for 7 players");

    home.prompter.shown.clear();
    t.hdr.PlusieursRencontres = 1;
    home.prompter.answers.push_back(Answer::No);
    EXPECT_EQ(Pair(t), PairingResult::Refused);
    EXPECT_EQ(Keys(), std::vector<std::string>{"?_PAS_ASSEZ_DE_JOUEURS"}) << "7 players < 3 x 9 rounds";
}

TEST_F(PairingCommand, DoubleTypesCompareHalfTheRounds) {
    Tournament t = Swiss(4, 10, SWISS_DBL);
    EXPECT_EQ(Pair(t), PairingResult::Refused);
    EXPECT_EQ(home.prompter.shown.at(0).text, "5 rounds for 4 players");
}

TEST_F(PairingCommand, ACategoryTooSmallIsNamed) {
    Tournament t = Swiss(8, 5);
    t.hdr.CatSepares = 1;
    t.hdr.Categorie = 5;
    t.hdr.Val1[0] = "A";
    t.hdr.Val1[1] = "B";
    t.hdr.Val1[2] = "C";
    for (std::size_t i = 0; i < 8; ++i) t.joueurs[i].CatIndex = i < 6 ? 100 : 200; // C stays empty
    EXPECT_EQ(Pair(t), PairingResult::Refused);
    EXPECT_EQ(home.prompter.shown.at(0).text, "5 rounds for 2 players\ncategory B");
}

TEST_F(PairingCommand, MissingEngineLeavesTheNewRoundUnpaired) {
    Tournament t = Swiss(16, 5);
    EXPECT_EQ(Pair(t), PairingResult::Refused);
    EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_JAVAFO_JAR_ABSENT"});
    EXPECT_EQ(t.RondesJouees, 1) << "the round is created";
    EXPECT_EQ(CountRoundGames(t, 0).undecided, 16) << "and left unpaired";
}

TEST_F(PairingCommand, ARoundWithoutResultsIsPairedAgainOnlyAfterAsking) {
    Tournament t = test::TournamentBuilder().players(12).rounds(1).unplayed(1).build();
    t.hdr.NbRondes = 5;
    t.hdr.Dates = std::vector<std::string>(5, "15/01/2024");
    const Tournament before = t;
    home.prompter.answers.push_back(Answer::No);
    EXPECT_EQ(PrepareSwissRound(*home.ctx, t, 12), 0);
    EXPECT_EQ(home.prompter.asked.at(0).text, "Pair again? (1)");
    EXPECT_EQ(t.joueurs[0].Rondes, before.joueurs[0].Rondes);

    home.prompter.answers.push_back(Answer::Yes);
    EXPECT_EQ(PrepareSwissRound(*home.ctx, t, 12), 2);
    EXPECT_EQ(t.RondesJouees, 1);
    EXPECT_EQ(t.joueurs[0].Rondes[0].Advers, 0) << "discarded and created again";
}

TEST_F(PairingCommand, SomeResultsEnteredRefusesTheNextRound) {
    Tournament t = test::TournamentBuilder().players(12).rounds(1).unplayed(1).build();
    t.joueurs[0].Rondes[0].Result = RES_WIN;
    t.joueurs[1].Rondes[0].Result = RES_LOSS;
    EXPECT_EQ(PrepareSwissRound(*home.ctx, t, 12), 0);
    EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_PAIRING_DEJA_FAIT"});
    home.prompter.shown.clear();
    Tournament done = test::TournamentBuilder().players(12).rounds(1).build();
    EXPECT_EQ(PrepareSwissRound(*home.ctx, done, 12), 1);
    EXPECT_EQ(done.RondesJouees, 2);
}

TEST_F(PairingCommand, AFinishedSwissTakesNoFurtherRound) {
    Tournament t = test::TournamentBuilder().players(12).rounds(5).build();
    t.hdr.NbRondes = 5;
    t.hdr.Dates = std::vector<std::string>(5, "15/01/2024");
    EXPECT_EQ(Pair(t), PairingResult::Refused);
    EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_TOURNOI_TERMINE"});
}

TEST_F(PairingCommand, ReturnRoundOfADoubleSwissRepeatsTheGamesColoursReversed) {
    Tournament t = test::TournamentBuilder().type(SWISS_DBL).players(5).rounds(1).build();
    t.joueurs[4].Rondes[0].Result = RES_BYE_1; // the builder's bye
    t.hdr.NbRondes = 4;
    ASSERT_TRUE(NewRound(t));
    CopyReturnRound(t);
    for (std::size_t i = 0; i < 4; ++i) {
        const RONDE& first = t.joueurs[i].Rondes[0];
        const RONDE& second = t.joueurs[i].Rondes[1];
        EXPECT_EQ(second.Ronde, 2);
        EXPECT_EQ(second.Advers, first.Advers);
        EXPECT_EQ(second.Table, first.Table);
        EXPECT_EQ(second.Color, -first.Color);
        EXPECT_EQ(second.Result, RES_NONE);
    }
    EXPECT_EQ(t.joueurs[4].Rondes[1].Result, RES_BYE_1) << "a bye is repeated with its result";
}

TEST_F(PairingCommand, FallbackGivesTheByeToTheLastOfTheFewestByesAndPairsInOrder) {
    Tournament t = test::TournamentBuilder().players(6).rounds(1).build(); // 1-2, 3-4, 5-6
    t.joueurs[5].Absent = ABSENT_ABSENT;                                   // 5 present players
    t.joueurs[4].Rondes[0] = RONDE{1, TABLE_BYE, -1, RES_BYE_1, 0, 0, 0};  // 5 had a bye
    for (std::size_t i = 0; i < 6; ++i) t.joueurs[i].Classement = static_cast<int>(i) + 1;
    ASSERT_TRUE(NewRound(t));
    FallbackPairGroup(t, 1);
    EXPECT_EQ(t.joueurs[3].Rondes[1].Table, TABLE_BYE) << "4 is the last of those without a bye";
    EXPECT_EQ(t.joueurs[3].Rondes[1].Result, RES_BYE_1);
    EXPECT_EQ(t.joueurs[5].Rondes[1].Table, TABLE_ABSENT);
    // 1-2 met with 1 white: 2 gets white now; 3-5 never met: 3 white.
    EXPECT_EQ(t.joueurs[0].Rondes[1].Advers, 2);
    EXPECT_EQ(t.joueurs[0].Rondes[1].Color, -1);
    EXPECT_EQ(t.joueurs[1].Rondes[1].Color, 1);
    EXPECT_EQ(t.joueurs[2].Rondes[1].Advers, 5);
    EXPECT_EQ(t.joueurs[2].Rondes[1].Table, 2);
    EXPECT_EQ(t.joueurs[2].Rondes[1].Color, 1);
}

} // namespace
} // namespace kelo
