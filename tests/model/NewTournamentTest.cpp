#include "model/NewTournament.h"

#include <gtest/gtest.h>

#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

// A header of a tournament that has been used: nothing at its starting value.
TournamentHeader UsedHeader() {
    TournamentHeader h;
    h.Version = "v6.20";
    h.Guid = "CLUB-240115-0000002a-{guid}";
    h.MacAdress = "00-11-22-33-44-55";
    h.Tournoi = "Open 2023";
    h.Organisateur = "Cercle";
    h.Logo = "CLUB";
    h.Lieu = "Ville";
    h.Arbitre1 = "Arbitre, Un";
    h.Arbitre2 = "Arbitre, Deux";
    h.DateDebut = "01/07/2023";
    h.DateFin = "09/07/2023";
    h.Cadence = 3;
    h.CadenceAutre = "40/90";
    h.NbRondes = 9;
    h.NATAfrom = 1;
    h.NATAto = 9;
    h.FIDEfrom = 2;
    h.FIDEto = 8;
    h.CatSepares = 1;
    h.EloOuPays = 5;
    h.FideHomolog = 1;
    h.Fide[0] = {1, 9, 12345};
    h.Fide[15] = {3, 4, 999};
    h.FideArbitre1 = "IA";
    h.FideArbitre2 = "FA";
    h.Dummy1 = "reserved";
    h.FideRemarques = "none";
    h.Type = SW_AMERICAIN;
    h.SW_EloR1 = 0;
    h.SW_AmerPresence = 3;
    h.PlusieursRencontres = 1;
    h.FirstTable = 11;
    h.Sw321Win = 16;
    h.Sw321Nul = 9;
    h.Sw321Los = 5;
    h.Sw321Bye = 7;
    h.Sw321Pre = 1;
    h.Sw321PreBye = 2;
    h.EloUsed = 2;
    h.StdTournoi = 1;
    h.TbPersonel = TB_PERSO_USER;
    h.ApparOrder = 2;
    h.EloEqual = 0;
    h.ByeValue = 1;
    h.AbsValue = 0;
    h.AbsNbFois = 2;
    h.AbsJusque = 5;
    h.Dummy3 = 9;
    h.FF_Value = 0;
    h.Federation = 3;
    h.Dates = std::vector<std::string>(9, "01/07/2023");
    h.Departages = {TB_KOYA, TB_ARO, TB_AUCUN, TB_AUCUN, TB_PERFORMANCE};
    h.Exclusions = 1;
    h.ExclValues = "1-2;3-4";
    h.Categorie = 1;
    h.Val1[0] = "+2000";
    h.Val1[1] = "2000";
    h.Val2[12] = "x";
    h.Xtra[0] = {4, 1800};
    h.Xtra[3] = {2, 1400};
    return h;
}

TEST(ResetHeader, StartsTheDescriptionAndOptionsAfresh) {
    TournamentHeader h = UsedHeader();
    ResetHeader(h, "15/01/2024");

    EXPECT_EQ(h.Version, "v6.34");
    for (const std::string* text :
         {&h.Guid, &h.MacAdress, &h.Tournoi, &h.Organisateur, &h.Logo, &h.Lieu, &h.Arbitre1, &h.Arbitre2,
          &h.CadenceAutre, &h.FideArbitre1, &h.FideArbitre2, &h.Dummy1, &h.FideRemarques})
        EXPECT_EQ(*text, "");
    EXPECT_EQ(h.DateDebut, "15/01/2024");
    EXPECT_EQ(h.DateFin, "15/01/2024");
    EXPECT_FALSE(h.Dates.has_value());

    const struct {
        const char* name;
        int value;
        int expected;
    } numbers[] = {
        {"Cadence", h.Cadence, 0},
        {"NbRondes", h.NbRondes, 0},
        {"NATAfrom", h.NATAfrom, 0},
        {"NATAto", h.NATAto, 0},
        {"FIDEfrom", h.FIDEfrom, 0},
        {"FIDEto", h.FIDEto, 0},
        {"CatSepares", h.CatSepares, 0},
        {"FideHomolog", h.FideHomolog, 0},
        {"Type", h.Type, SWISS},
        {"SW_EloR1", h.SW_EloR1, 1},
        {"PlusieursRencontres", h.PlusieursRencontres, 0},
        {"FirstTable", h.FirstTable, 1},
        {"EloUsed", h.EloUsed, 0},
        {"StdTournoi", h.StdTournoi, 0},
        {"ApparOrder", h.ApparOrder, 0},
        {"EloEqual", h.EloEqual, 1},
        {"ByeValue", h.ByeValue, 0},
        {"AbsValue", h.AbsValue, 2},
        {"AbsNbFois", h.AbsNbFois, 0},
        {"AbsJusque", h.AbsJusque, 0},
        {"Dummy3", h.Dummy3, 0},
        {"FF_Value", h.FF_Value, 2},
        {"Federation", h.Federation, 0},
    };
    for (const auto& n : numbers)
        EXPECT_EQ(n.value, n.expected) << n.name;
    for (const FideRegistration& f : h.Fide)
        EXPECT_EQ(f, FideRegistration{});
}

TEST(ResetHeader, KeepsTheSettingsANewTournamentInherits) {
    const TournamentHeader used = UsedHeader();
    TournamentHeader h = used;
    ResetHeader(h, "15/01/2024");

    EXPECT_EQ(h.EloOuPays, used.EloOuPays);
    EXPECT_EQ(h.SW_AmerPresence, used.SW_AmerPresence);
    EXPECT_EQ(h.Sw321Win, used.Sw321Win);
    EXPECT_EQ(h.Sw321Nul, used.Sw321Nul);
    EXPECT_EQ(h.Sw321Los, used.Sw321Los);
    EXPECT_EQ(h.Sw321Bye, used.Sw321Bye);
    EXPECT_EQ(h.Sw321Pre, used.Sw321Pre);
    EXPECT_EQ(h.Sw321PreBye, used.Sw321PreBye);
    EXPECT_EQ(h.TbPersonel, used.TbPersonel);
    EXPECT_EQ(h.Departages, used.Departages);
    EXPECT_EQ(h.Exclusions, used.Exclusions);
    EXPECT_EQ(h.ExclValues, used.ExclValues);
    EXPECT_EQ(h.Categorie, used.Categorie);
    EXPECT_EQ(h.Val1, used.Val1);
    EXPECT_EQ(h.Val2, used.Val2);
    EXPECT_TRUE(h.Xtra == used.Xtra);
}

TEST(CloseTournament, ForgetsPlayersFileAndState) {
    Tournament t = test::TournamentBuilder().players(6).rounds(2).build();
    t.Modifie = MODIFIE_USER;
    t.FichierCourant = "/tmp/Open.kelo";
    t.NomMemorise = "Open Test";
    CloseTournament(t, "15/01/2024");

    EXPECT_EQ(t.TournoiOuvert, 0);
    EXPECT_EQ(t.AppariementFait, 0);
    EXPECT_EQ(t.Modifie, MODIFIE_NON);
    EXPECT_EQ(t.RondesJouees, 0);
    EXPECT_EQ(t.MaxNi, 0);
    EXPECT_EQ(t.NbJoueurs(), 0);
    EXPECT_FALSE(t.joueurs.PlayerExists(1));
    EXPECT_EQ(t.FichierCourant, "");
    EXPECT_EQ(t.NomMemorise, "");
    EXPECT_EQ(t.hdr.Tournoi, "");
}

TEST(ApplyDefaultTieBreaks, ByFamilyOfTheType) {
    const TieBreakList swiss{TB_BUCHOLTZ_CUT1, TB_BUCHOLTZ, TB_SONNEBORN, TB_CUMULATIF, TB_BETWEEN};
    const TieBreakList robin{TB_BETWEEN, TB_NB_VICTOIRES, TB_SONNEBORN, TB_KOYA, TB_BLACK_PLAYED};
    const struct {
        int type;
        bool robin;
    } cases[] = {
        {SWISS, false},    {SWISS_DBL, false}, {SWISS_ACCELERE, false}, {SWISS_321, false},        {ROBIN, true},
        {ROBIN_DBL, true}, {ROBIN_AR, true},   {SW_AMERICAIN, false},   {SW_AMERICAIN_DBL, false},
    };
    for (const auto& c : cases) {
        TournamentHeader h = UsedHeader();
        h.Type = c.type;
        ApplyDefaultTieBreaks(h);
        EXPECT_EQ(h.TbPersonel, c.robin ? 1 : 2) << c.type;
        EXPECT_EQ(h.Departages, c.robin ? robin : swiss) << c.type;
    }
}

} // namespace
} // namespace kelo
