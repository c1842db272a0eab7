#include "players/AddFromHit.h"

#include <optional>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "pairing/RoundRobin.h"
#include "support/RatingListFiles.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::FidePlayer;
using test::NationalPlayer;

class AddFromHitTest : public ::testing::Test {
  protected:
    AddFromHitTest() : lists(home.dir.path()) {
        std::istringstream texts("_JOUEUR_NON_AFFILIE=Not affiliated\n_VOULEZ_VOUS_AJOUTER=Add anyway?\n");
        ctx().translator.texts().Load(texts);
        std::istringstream clubs("[CLUBS]\n101 Cercle Test\n");
        ctx().clubs.Load(clubs);
        ctx().databases.SetPaths(lists.national(), lists.fide());
    }

    Context& ctx() { return *home.ctx; }
    // The line the search window shows for the only player of this name.
    std::string Hit(const char* name) {
        EXPECT_EQ(ctx().databases.SearchByName(name), 1) << name;
        return ctx().databases.Hits().at(0);
    }
    const JOUEUR& Added(const Tournament& t, std::optional<int> ni) {
        if (!ni) throw std::runtime_error("no player added");
        return *t.joueurs.FindNodeByNi(*ni);
    }

    test::TestHome home;
    test::RatingListFiles lists;
};

TEST_F(AddFromHitTest, AffiliatedPlayerWithBothHalves) {
    lists
        .Add(NationalPlayer{.id = 1001,
                            .name = "DUPONT, JEAN",
                            .club = "101",
                            .country = "BEL",
                            .birthday = "1975/04/02",
                            .elo = "1850",
                            .fideId = 12345})
        .Add(FidePlayer{
            .id = 12345, .name = "DUPONT, JEAN", .fed = "FRA", .standard = "2000", .rapid = "1950", .title = "IM"});
    Tournament t = test::TournamentBuilder().players(2).build(); // rated 2375 and 2350
    t.hdr.StdTournoi = 1;                                        // rapid
    const JOUEUR& p = Added(t, AddFromHit(ctx(), t, Hit("Dupont")));
    EXPECT_EQ(p.Ni, 3);
    EXPECT_EQ(p.Nom, "Dupont, Jean");
    EXPECT_EQ(p.DateNaissance, "19750402");
    EXPECT_EQ(p.Sexe, 1);
    EXPECT_EQ(p.Matricule, 1001);
    EXPECT_EQ(p.MatFIDE, 12345);
    EXPECT_EQ(p.Pays, "FRA"); // the FIDE half was read last
    EXPECT_EQ(p.ClubNr, 101);
    EXPECT_EQ(p.Club, "Cercle Test");
    EXPECT_EQ(p.Titre, 8); // IM
    EXPECT_EQ(p.Elo, 1850);
    EXPECT_EQ(p.EloFide, 1950); // the rapid rating of a rapid tournament
    EXPECT_EQ(p.Affilie, 1);
    EXPECT_EQ(p.Ranking, 3); // the normal order puts 1850 after 2375 and 2350
    EXPECT_EQ(t.MaxNi, 3);
    EXPECT_EQ(t.Modifie, MODIFIE_USER);
    EXPECT_TRUE(home.prompter.shown.empty());
    EXPECT_TRUE(home.prompter.asked.empty());
}

TEST_F(AddFromHitTest, NotAffiliatedIsAskedLicenceGIsNot) {
    lists.Add(NationalPlayer{.id = 2001, .name = "MARTIN, LUC", .affiliated = "false"})
        .Add(NationalPlayer{.id = 2002, .name = "LEROY, ANNE", .g = "true", .affiliated = "false"});
    Tournament t = test::TournamentBuilder().players(2).build();
    const std::string martin = Hit("Martin");
    EXPECT_FALSE(AddFromHit(ctx(), t, martin)); // the scripted answer is No
    ASSERT_EQ(home.prompter.asked.size(), 1u);
    EXPECT_EQ(home.prompter.asked[0].text, "2001 Martin, Luc: Not affiliated\r\nAdd anyway?");
    EXPECT_EQ(home.prompter.asked[0].icon, Icon::Warning);
    EXPECT_EQ(t.NbJoueurs(), 2);
    EXPECT_EQ(t.MaxNi, 2);

    home.prompter.answers.push_back(Answer::Yes);
    EXPECT_EQ(Added(t, AddFromHit(ctx(), t, martin)).Affilie, 0);
    EXPECT_EQ(Added(t, AddFromHit(ctx(), t, Hit("Leroy"))).Affilie, 2);
    EXPECT_EQ(home.prompter.asked.size(), 2u);
}

TEST_F(AddFromHitTest, FideOnlyPlayerTakesHisFideHalf) {
    lists.Add(FidePlayer{.id = 55555,
                         .name = "SMITH, JANE",
                         .fed = "ENG",
                         .standard = "2200",
                         .rapid = "0",
                         .birthYear = "1990",
                         .title = "WGM",
                         .sex = "F"});
    Tournament t = test::TournamentBuilder().players(2).build();
    t.hdr.StdTournoi = 1; // no rapid rating: the standard one
    const JOUEUR& p = Added(t, AddFromHit(ctx(), t, Hit("Smith")));
    EXPECT_EQ(p.Nom, "Smith, Jane");
    EXPECT_EQ(p.Matricule, 0);
    EXPECT_EQ(p.MatFIDE, 55555);
    EXPECT_EQ(p.DateNaissance, "19900101");
    EXPECT_EQ(p.Sexe, 2);
    EXPECT_EQ(p.Pays, "ENG");
    EXPECT_EQ(p.Titre, 6); // WGM
    EXPECT_EQ(p.Elo, 0);
    EXPECT_EQ(p.EloFide, 2200);
    EXPECT_EQ(p.ClubNr, 0);
    EXPECT_EQ(p.Affilie, 0);
    EXPECT_TRUE(home.prompter.asked.empty());
}

TEST_F(AddFromHitTest, RegisteredNameIsRefusedBeforeAnyLookUp) {
    lists.Add(NationalPlayer{.id = 1001, .name = "DUPONT, JEAN"});
    Tournament t = test::TournamentBuilder().players(1).build();
    t.joueurs[0].Nom = "Dupont, Jean";
    const std::string hit = Hit("Dupont");
    ctx().databases.SetPaths((home.dir / "gone.sqlite").string(), lists.fide()); // a look-up would fail
    EXPECT_FALSE(AddFromHit(ctx(), t, hit));
    EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_JOUEUR_DEJA_ENREGISTRE"});
    EXPECT_EQ(t.NbJoueurs(), 1);
}

TEST_F(AddFromHitTest, DatabaseErrorStops) {
    lists.Add(NationalPlayer{.id = 1001, .name = "DUPONT, JEAN"});
    Tournament t = test::TournamentBuilder().players(1).build();
    const std::string hit = Hit("Dupont");
    ctx().databases.SetPaths((home.dir / "gone.sqlite").string(), lists.fide());
    EXPECT_FALSE(AddFromHit(ctx(), t, hit));
    ASSERT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_SQLITE_ERROR"});
    EXPECT_EQ(home.prompter.shown[0].text.substr(0, 33), "function: sqliteReadMatricule()\nu");
    EXPECT_EQ(t.NbJoueurs(), 1);
}

TEST_F(AddFromHitTest, CsvRecordWithoutFideHalf) {
    ctx().databases.SetMode(BaseMode::Csv);
    std::istringstream csv("88;Van Dam, Eva;f;Nord;05/03/87;1650;wim;ned\n0;Van Dijk, Bo;m;;01/02/88;;;bel\n");
    ctx().databases.Csv().Load(csv, ';');
    Tournament t = test::TournamentBuilder().players(2).build();
    const JOUEUR& eva = Added(t, AddFromHit(ctx(), t, Hit("van da")));
    EXPECT_EQ(eva.Nom, "Van Dam, Eva");
    EXPECT_EQ(eva.Matricule, 88);
    EXPECT_EQ(eva.MatFIDE, 0);
    EXPECT_EQ(eva.DateNaissance, "19870305");
    EXPECT_EQ(eva.Sexe, 2);
    EXPECT_EQ(eva.Pays, "NED");
    EXPECT_EQ(eva.Club, "Nord");
    EXPECT_EQ(eva.ClubNr, 0);
    EXPECT_EQ(eva.Titre, 4); // WIM
    EXPECT_EQ(eva.Elo, 1650);
    EXPECT_EQ(eva.EloFide, 1650);
    EXPECT_EQ(eva.Affilie, 0);
    // Without a national id the CSV record is still the one taken: there is no FIDE half.
    const JOUEUR& bo = Added(t, AddFromHit(ctx(), t, Hit("van di")));
    EXPECT_EQ(bo.Pays, "BEL");
    EXPECT_EQ(bo.DateNaissance, "19880201");
    EXPECT_TRUE(home.prompter.asked.empty());
}

TEST_F(AddFromHitTest, NumberingRestartsInAnEmptyTournamentAndPastRoundsAreAbsences) {
    lists.Add(NationalPlayer{.id = 1, .name = "ALPHA, A"}).Add(NationalPlayer{.id = 2, .name = "BETA, B"});
    Tournament empty = test::TournamentBuilder().build();
    empty.MaxNi = 9; // players registered and deleted
    EXPECT_EQ(AddFromHit(ctx(), empty, Hit("Alpha")), 1);

    Tournament swiss = test::TournamentBuilder().players(4).rounds(2).build();
    const JOUEUR& p = Added(swiss, AddFromHit(ctx(), swiss, Hit("Beta")));
    ASSERT_EQ(p.NbRound(), 2);
    EXPECT_EQ(p.Rondes[1].Table, TABLE_ABSENT);
}

// CanInsert, by the state of the round robin.
TEST(CanInsertTest, RoundRobinTakesANewcomerOnlyInPlaceOfTheBye) {
    struct Case {
        const char* what;
        int type;
        int players;
        int rounds; // created by pairing neighbours
        bool played;
        RobinAdmission expected;
        std::vector<std::string> told;
    };
    const std::vector<Case> cases = {
        {"a Swiss", SWISS, 4, 2, true, RobinAdmission::Allowed, {}},
        {"no round yet", ROBIN, 4, 0, false, RobinAdmission::Allowed, {}},
        {"nothing played, nobody outside", ROBIN, 4, 1, false, RobinAdmission::Allowed, {}},
        {"nothing played, one bye",
         ROBIN,
         5,
         1,
         false,
         RobinAdmission::InPlaceOfBye,
         {"_TOURNOI_ROUND_ROBIN_REPAIRING"}},
        {"played, even", ROBIN_DBL, 4, 1, true, RobinAdmission::Refused, {"_TOURNOI_ROBIN_EN_COURS"}},
        {"played, odd", ROBIN_AR, 5, 1, true, RobinAdmission::InPlaceOfBye, {}},
    };
    for (const Case& c : cases) {
        test::TestHome home;
        test::TournamentBuilder b;
        b.type(c.type).players(c.players).rounds(c.rounds);
        if (c.rounds > 0 && !c.played) b.unplayed(c.rounds);
        const Tournament t = b.build();
        JOUEUR p;
        p.Ni = 42;
        EXPECT_EQ(CanInsert(*home.ctx, t, p), c.expected) << c.what;
        EXPECT_EQ(home.prompter.ShownKeys(), c.told) << c.what;
        EXPECT_EQ(p.Ranking, c.expected == RobinAdmission::InPlaceOfBye ? 42 : 0) << c.what;
    }
}

TEST(CanInsertTest, SeparateCategoriesCountTheNewcomersGroup) {
    // Five players in all, three in category 100 and two in category 200.
    Tournament t = test::TournamentBuilder().type(ROBIN).players(5).rounds(1).build();
    t.hdr.CatSepares = 1;
    for (JOUEUR& q : t.joueurs)
        q.CatIndex = q.Ni <= 3 ? 100 : 200;
    test::TestHome home;
    JOUEUR p;
    p.CatIndex = 200;
    EXPECT_EQ(CanInsert(*home.ctx, t, p), RobinAdmission::Refused);
    p.CatIndex = 100;
    EXPECT_EQ(CanInsert(*home.ctx, t, p), RobinAdmission::InPlaceOfBye);
}

TEST_F(AddFromHitTest, RunningRoundRobinHandsTheByeToTheNewcomer) {
    lists.Add(NationalPlayer{.id = 1, .name = "LATE, L"});
    Tournament t = test::TournamentBuilder().type(ROBIN).players(5).build();
    RoundRobinSize(t);
    PairRoundRobin(t); // five rounds, one bye in each
    int bye = 0;
    for (JOUEUR& q : t.joueurs) {
        RONDE& e = q.Rondes[0];
        if (e.Table == TABLE_BYE)
            bye = q.Ni;
        else
            e.Result = e.Color == 1 ? RES_WIN : RES_LOSS; // round 1 played
    }
    ASSERT_NE(bye, 0);

    const JOUEUR& p = Added(t, AddFromHit(ctx(), t, Hit("Late")));
    EXPECT_EQ(p.Ni, 6);
    EXPECT_EQ(p.Ranking, 6);
    // Round 1 was complete: the free seat's game is a forfeit won by the bye's holder.
    EXPECT_EQ(p.Rondes[0].Advers, bye);
    EXPECT_EQ(p.Rondes[0].Result, RES_LOSS_FF);
    EXPECT_EQ(t.joueurs.FindNodeByNi(bye)->Rondes[0].Result, RES_WIN_FF);
    EXPECT_EQ(p.Rondes[1].Result, RES_NONE);
    EXPECT_NE(p.Rondes[1].Table, TABLE_ABSENT);

    // Six players and a game decided: the next newcomer has no seat.
    lists.Add(NationalPlayer{.id = 2, .name = "LATER, M"});
    EXPECT_FALSE(AddFromHit(ctx(), t, Hit("Later")));
    EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_TOURNOI_ROBIN_EN_COURS"});
    EXPECT_EQ(t.NbJoueurs(), 6);
}

} // namespace
} // namespace kelo
