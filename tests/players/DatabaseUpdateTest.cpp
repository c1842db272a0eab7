// Updating every player from the national and FIDE lists.

#include "players/DatabaseUpdate.h"

#include <sstream>

#include <gtest/gtest.h>

#include "support/RatingListFiles.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::FidePlayer;
using test::NationalPlayer;

class DatabaseUpdateTest : public ::testing::Test {
  protected:
    DatabaseUpdateTest() : lists(home.dir.path()) {
        std::istringstream clubs("[CLUBS]\n101 Cercle Test\n205 Schaakclub Test\n");
        ctx().clubs.Load(clubs);
        ctx().databases.SetPaths(lists.national(), lists.fide());
        lists
            .Add(NationalPlayer{.id = 1001,
                                .name = "DUPONT, JEAN",
                                .club = "205",
                                .birthday = "1975/04/02",
                                .elo = "1850",
                                .fideId = 12345})
            .Add(FidePlayer{.id = 12345,
                            .name = "DUPONT, JEAN",
                            .fed = "FRA",
                            .standard = "2000",
                            .rapid = "1950",
                            .blitz = "1900",
                            .title = "IM"})
            .Add(NationalPlayer{
                .id = 1002, .name = "GILLES, GUY", .country = "LUX", .elo = "0", .g = "true", .affiliated = "false"})
            .Add(NationalPlayer{.id = 1003, .name = "LIBRE, LUC", .affiliated = "false"})
            .Add(NationalPlayer{.id = 1004, .name = "MORT, PAUL", .died = "true"})
            .Add(FidePlayer{.id = 34567, .name = "SMITH, ANNA", .fed = "NED", .standard = "2100", .sex = "F"})
            .Add(NationalPlayer{.id = 1006, .name = "BOTH, BOB", .birthday = "1980/01/01", .fideId = 45678})
            .Add(FidePlayer{.id = 45678, .name = "BOTH, BOB", .fed = "GER", .standard = "2200"});
        // 1-4 by national id; 5 unknown nationally but in the FIDE list; 6 known by FIDE id only.
        t = test::TournamentBuilder().players(6).presence(3, ABSENT_PRESENT, "2").build();
        const int ids[][2] = {{1001, 0}, {1002, 0}, {1003, 0}, {1004, 0}, {9999, 34567}, {0, 45678}};
        for (int i = 0; i < 6; ++i) {
            t.joueurs[static_cast<std::size_t>(i)].Matricule = ids[i][0];
            t.joueurs[static_cast<std::size_t>(i)].MatFIDE = ids[i][1];
        }
        t.joueurs[5].DateNaissance = "19850612";
    }

    Context& ctx() { return *home.ctx; }
    const JOUEUR& P(int ni) const { return *t.joueurs.FindNodeByNi(ni); }

    test::TestHome home;
    test::RatingListFiles lists;
    Tournament t;
};

TEST_F(DatabaseUpdateTest, Affiliation) {
    ASSERT_EQ(UpdateFromDatabase(ctx(), t, DatabaseUpdate::Affiliation), CommandResult::Done);
    // A, G, N, deceased, not found nationally, no national id.
    const int expected[] = {1, 2, 0, 0, 0, 0};
    for (int ni = 1; ni <= 6; ++ni)
        EXPECT_EQ(P(ni).Affilie, expected[ni - 1]) << ni;
    EXPECT_EQ(t.Modifie, MODIFIE_USER);
}

TEST_F(DatabaseUpdateTest, RatingsFollowTheTournamentsRate) {
    t.hdr.StdTournoi = 2; // blitz
    const int elo2 = P(2).Elo, elo5 = P(5).Elo;
    ASSERT_EQ(UpdateFromDatabase(ctx(), t, DatabaseUpdate::NationalRating), CommandResult::Done);
    EXPECT_EQ(P(1).Elo, 1850);
    EXPECT_EQ(P(1).EloFide, 1900); // the blitz rating
    EXPECT_EQ(P(2).Elo, elo2);     // a national rating of 0 is not taken
    EXPECT_EQ(P(2).EloFide, 0);    // no FIDE half
    EXPECT_EQ(P(5).Elo, elo5);     // found by FIDE id only
    EXPECT_EQ(P(5).EloFide, 2100); // no blitz rating: the standard one
}

TEST_F(DatabaseUpdateTest, ClubAndNationality) {
    ASSERT_EQ(UpdateFromDatabase(ctx(), t, DatabaseUpdate::Club), CommandResult::Done);
    EXPECT_EQ(P(1).ClubNr, 205);
    EXPECT_EQ(P(2).ClubNr, 101);
    EXPECT_EQ(P(5).ClubNr, 0); // the club goes by national id only

    ASSERT_EQ(UpdateFromDatabase(ctx(), t, DatabaseUpdate::Nationality), CommandResult::Done);
    EXPECT_EQ(P(1).Pays, "FRA"); // the FIDE federation wins over the national record
    EXPECT_EQ(P(2).Pays, "LUX");
    EXPECT_EQ(P(5).Pays, "NED"); // from the FIDE half alone
}

TEST_F(DatabaseUpdateTest, AllFields) {
    const JOUEUR unknown = P(5);
    ASSERT_EQ(UpdateFromDatabase(ctx(), t, DatabaseUpdate::All), CommandResult::Done);
    const JOUEUR& p = P(1);
    EXPECT_EQ(p.Matricule, 1001);
    EXPECT_EQ(p.Nom, "Dupont, Jean");
    EXPECT_EQ(p.DateNaissance, "19750402");
    EXPECT_EQ(p.Sexe, 1);
    EXPECT_EQ(p.MatFIDE, 12345);
    EXPECT_EQ(p.Pays, "FRA");
    EXPECT_EQ(p.ClubNr, 205);
    EXPECT_EQ(p.Club, "Schaakclub Test");
    EXPECT_EQ(p.Titre, 8); // IM
    EXPECT_EQ(p.Elo, 1850);
    EXPECT_EQ(p.EloFide, 2000);
    EXPECT_EQ(p.Affilie, 1);

    EXPECT_EQ(P(3).Affilie, 0);
    EXPECT_EQ(P(3).Absent, ABSENT_ABSENT); // announced absences make him absent

    // In neither list by his national id, and his FIDE id is unknown nationally.
    EXPECT_EQ(P(5).Nom, unknown.Nom);
    EXPECT_EQ(P(5).Matricule, unknown.Matricule);

    // Found in both lists by FIDE id; a first of January is a year only and is not taken.
    EXPECT_EQ(P(6).Matricule, 1006);
    EXPECT_EQ(P(6).Nom, "Both, Bob");
    EXPECT_EQ(P(6).DateNaissance, "19850612");
    EXPECT_EQ(P(6).Pays, "BEL"); // the national read comes last
}

TEST_F(DatabaseUpdateTest, NothingFoundChangesNothing) {
    Tournament other = test::TournamentBuilder().players(3).build();
    ASSERT_EQ(UpdateFromDatabase(ctx(), other, DatabaseUpdate::Club), CommandResult::Done);
    EXPECT_EQ(other.Modifie, MODIFIE_NON);

    ctx().FiltreActif = true;
    EXPECT_EQ(UpdateFromDatabase(ctx(), t, DatabaseUpdate::All), CommandResult::Refused);
    EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_SEL_IMPOSSIBLE"});
    EXPECT_EQ(P(1).Nom, "Player0001, Test");
}

} // namespace
} // namespace kelo
