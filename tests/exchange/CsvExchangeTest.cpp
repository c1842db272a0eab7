// The CSV tournament exchange: what the export writes, what the import reads
// back, and the report line of every broken input.

#include <gtest/gtest.h>

#include "exchange/CsvExport.h"
#include "exchange/CsvImport.h"
#include "exchange/ExchangeFixture.h"
#include "model/NewTournament.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::ExchangeTest;

JOUEUR Player(int ni, std::string name, int sexe, int club, std::string birth, int elo, int titre, std::string pays) {
    JOUEUR p;
    p.Ni = p.Ranking = ni;
    p.Nom = std::move(name);
    p.Sexe = sexe;
    p.ClubNr = club;
    p.DateNaissance = std::move(birth);
    p.Elo = elo;
    p.Titre = titre;
    p.Pays = std::move(pays);
    return p;
}

Tournament Registered() {
    Tournament t = test::TournamentBuilder("Open de Huy; 2024").build();
    TournamentHeader& h = t.hdr;
    h.Lieu = "Huy";
    h.Type = SWISS_DBL;
    h.StdTournoi = 1;
    h.NbRondes = 3;
    h.Cadence = 2;
    h.Federation = 2;
    h.Logo = "205";
    h.Arbitre1 = "Jean Arbitre";
    h.Dates = std::vector<std::string>{"15/01/2024", "16/01/2024", "17/01/2024"};
    const JOUEUR players[] = {
        Player(1, "Martin, Anne", 2, 101, "19880305", 1650, 4, "FRA"),
        Player(2, "Newcomer, Jan", 1, 205, "1975", 0, 0, "NED"),
        Player(3, "Dubois, Marie", 2, 101, "19900412", 1875, 2, "BEL"),
        Player(4, "Without Birth, A Name Of Thirty-Five", 1, 0, "", 1400, 0, ""),
    };
    for (JOUEUR p : players) {
        if (p.Ni == 2) p.Matricule = 9999;
        if (p.Ni == 3) p.Matricule = 1234, p.MatFIDE = 555;
        t.MaxNi = p.Ni;
        t.joueurs.AddPlayer(std::move(p));
    }
    return t;
}

TEST_F(ExchangeTest, CsvExportThenImportGivesTheSameRegistration) {
    const Tournament original = Registered();
    const std::string text = CsvExchangeText(ctx(), original);
    Tournament back;
    CloseTournament(back, "01/01/2024");
    const CsvImportResult result = ReadCsvExchange(ctx(), back, text, "open.csv", false);

    ASSERT_FALSE(result.abandoned) << result.report.Text();
    // The id that the national list does not know is the one event.
    EXPECT_EQ(Keys(result.report), std::vector<std::string>{"_MATRICULE_INEXISTANT"}) << result.report.Text();
    const TournamentHeader& a = original.hdr;
    const TournamentHeader& b = back.hdr;
    EXPECT_EQ(b.Tournoi, "Open de Huy 2024"); // the separator cannot travel inside a field
    for (auto field : {&TournamentHeader::Organisateur, &TournamentHeader::Lieu, &TournamentHeader::DateDebut,
                       &TournamentHeader::DateFin, &TournamentHeader::Logo, &TournamentHeader::Arbitre1})
        EXPECT_EQ(b.*field, a.*field);
    for (auto field : {&TournamentHeader::Type, &TournamentHeader::StdTournoi, &TournamentHeader::NbRondes,
                       &TournamentHeader::Cadence, &TournamentHeader::Federation})
        EXPECT_EQ(b.*field, a.*field);
    EXPECT_EQ(b.Dates, a.Dates);
    ASSERT_EQ(back.NbJoueurs(), original.NbJoueurs());
    for (const JOUEUR& p : original.joueurs) {
        const JOUEUR* q = back.joueurs.FindNodeByNi(p.Ni);
        ASSERT_NE(q, nullptr) << p.Nom;
        EXPECT_EQ(q->Nom, p.Nom);
        EXPECT_EQ(q->Sexe, p.Sexe) << p.Nom;
        EXPECT_EQ(q->ClubNr, p.ClubNr) << p.Nom;
        EXPECT_EQ(q->DateNaissance, p.DateNaissance) << p.Nom;
        EXPECT_EQ(q->Elo, p.Elo) << p.Nom;
        EXPECT_EQ(q->Titre, p.Titre) << p.Nom;
        EXPECT_EQ(q->Pays, p.Pays) << p.Nom;
        EXPECT_EQ(q->Matricule, p.Matricule) << p.Nom;
        EXPECT_EQ(q->MatFIDE, p.MatFIDE) << p.Nom;
    }
    EXPECT_EQ(back.joueurs.FindNodeByNi(1)->Club, "Cercle Test");
}

TEST_F(ExchangeTest, CsvExportWritesTheLayoutTheImportReads) {
    Tournament t = test::TournamentBuilder("Open").build();
    t.hdr.NbRondes = 5;
    t.hdr.Categorie = 1;
    t.hdr.Val1 = {"+2000", "2000", "1800"};
    JOUEUR p = Player(1, "Martin, Anne", 2, 101, "19880305", 1650, 4, "FRA");
    p.CatIndex = 200;
    t.joueurs.AddPlayer(p);
    EXPECT_EQ(CsvExchangeText(ctx(), t), "[TOURNAMENT]\r\n1;Open\r\n2;Cercle Test\r\n3;\r\n4;15/01/2024\r\n"
                                         "5;21/01/2024\r\n6;SWISS\r\n7;Standard\r\n8;5\r\n15;1\r\n16;----\r\n\r\n"
                                         "[CATEGORY]\r\n'+2000\r\n'-2000\r\n'-1800\r\n\r\n"
                                         "[PLAYER]\r\n;Martin, Anne;F;101;1988/03/05;1650;WIM;FRA;2\r\n");
}

struct BrokenCsv {
    const char* name;
    std::string text;
    std::vector<std::string> keys; // the report's events, in order
    bool abandoned;
};

std::string WideLine() {
    std::string line = ";Wide, Player;M;0;;0;;BEL;0";
    for (int i = 0; i < 10000; ++i)
        line += ";x";
    return line;
}

class BrokenCsvTest : public ExchangeTest, public ::testing::WithParamInterface<BrokenCsv> {};

TEST_P(BrokenCsvTest, GivesItsReportLine) {
    Tournament t;
    CloseTournament(t, "01/01/2024");
    const CsvImportResult result = ReadCsvExchange(ctx(), t, GetParam().text, "broken.csv", false);
    EXPECT_EQ(Keys(result.report), GetParam().keys) << result.report.Text();
    EXPECT_EQ(result.abandoned, GetParam().abandoned);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenCsvTest,
    ::testing::Values(
        BrokenCsv{"UnknownSection", "[TOURNAMENT]\n1;Open\n[NONSENSE]\n1;x\n", {"_CSV_MAUVAIS_FICHIER"}, true},
        BrokenCsv{"TruncatedDate", "[TOURNAMENT]\n1;Open\n4;15/0", {"_CSV_MAUVAISE_DATE"}, true},
        BrokenCsv{"UnknownFieldNumber", "[TOURNAMENT]\n1;Open\n18;what\n", {"_CSV_MAUVAIS_FICHIER"}, false},
        BrokenCsv{"TextInTheIdColumn", "[PLAYER]\nDupont;M;101;;1500;;BEL;0\n", {"_MATRICULE"}, false},
        BrokenCsv{"TenThousandFields", "[PLAYER]\n" + WideLine() + "\n", {"_CSV_CHAMPS_EN_TROP"}, false},
        BrokenCsv{
            "CategoryOutOfRange", "[PLAYER]\n;Cat, Thirteen;M;0;;0;;BEL;13\n", {"_CSV_CATEGORIE_HORS_LIMITE"}, false},
        BrokenCsv{"BirthDateYearOnlyWithoutSlashes", "[PLAYER]\n;Year, Only;M;0;1987;0;;BEL;0\n", {}, false},
        BrokenCsv{"BirthDateNotADate", "[PLAYER]\n;Bad, Birth;M;0;yesterday;0;;BEL;0\n", {"_CSV_MAUVAISE_DATE"}, true},
        BrokenCsv{"TieBreaksNotOwn",
                  "[TOURNAMENT]\n17;_TB_ELO_REGULIER\n[TIE_BREAK]\n2\n",
                  {"_CSV_PERSO_MAUVAIS_FICHIER", "_CSV_TB_MAUVAIS_FICHIER"},
                  true},
        BrokenCsv{"RobinWithFideTieBreaks",
                  "[TOURNAMENT]\n6;ROBIN\n17;_TB_ELO_REGULIER\n",
                  {"_CSV_17_MAUVAIS_FICHIER"},
                  true},
        BrokenCsv{"TimeControlOfAnotherRate",
                  "[TOURNAMENT]\n7;Standard\n15;_BLI_CADENCE_01\n",
                  {"_CSV_15_MAUVAIS_FICHIER"},
                  true},
        BrokenCsv{"DatesWithoutRounds", "[DATE]\n15/01/2024\n", {"_CSV_PAS_DE_RONDES"}, false},
        BrokenCsv{"MixedCategories", "[CATEGORY]\n2000\nJunior\n", {"_CSV_CATEGORIES_INCOHERANTES"}, false},
        BrokenCsv{"DeceasedPlayer", "[PLAYER]\n1300;;;;;;;;0\n", {"_JOUEUR_DECEDE"}, false},
        BrokenCsv{"UnknownFideId", "[PLAYER]\n100001;;;;;;;;0\n", {"_MATRICULE_FIDE_INEXISTANT"}, false},
        BrokenCsv{
            "NameDiffersFromTheList", "[PLAYER]\n1234;Dubois, M.;F;101;1990-04-12;1875;WFM;BEL;0\n", {"_NOM"}, false},
        BrokenCsv{
            "NameWithPathCharacters", "[TOURNAMENT]\n1;../../x\n[PLAYER]\n;../etc/passwd;M;0;;0;;BEL;0\n", {}, false}),
    [](const ::testing::TestParamInfo<BrokenCsv>& c) { return std::string(c.param.name); });

TEST_F(ExchangeTest, CsvReadsDatesYearFirstOrDayFirst) {
    struct Case {
        const char* written;
        const char* stored;
    };
    for (const Case c : {Case{"1987-03-05", "19870305"}, Case{"05/03/1987", "19870305"}, Case{"1987/13/05", ""},
                         Case{"    /  /  ", ""}, Case{"1987/  /  ", "1987"}}) {
        Tournament t;
        CloseTournament(t, "01/01/2024");
        const auto result = ReadCsvExchange(
            ctx(), t, std::string("[PLAYER]\n;Date, Test;M;0;") + c.written + ";0;;BEL;0\n", "d.csv", false);
        EXPECT_FALSE(result.report.HasEvents()) << c.written << "\n" << result.report.Text();
        ASSERT_EQ(t.NbJoueurs(), 1) << c.written;
        EXPECT_EQ(t.joueurs.begin()->DateNaissance, c.stored) << c.written;
    }
}

TEST_F(ExchangeTest, CsvRoundsGivenAgainAfterTheDatesKeepOneDatePerRound) {
    for (const char* rounds : {"3", "7"}) {
        Tournament t;
        CloseTournament(t, "01/01/2024");
        ReadCsvExchange(ctx(), t,
                        std::string("[TOURNAMENT]\n8;5\n[DATE]\n15/01/2024\n16/01/2024\n[TOURNAMENT]\n8;") + rounds +
                            "\n",
                        "rounds.csv", false);
        ASSERT_TRUE(t.hdr.Dates) << rounds;
        EXPECT_EQ(t.hdr.Dates->size(), static_cast<std::size_t>(t.hdr.NbRondes)) << rounds;
        EXPECT_EQ(t.hdr.Dates->front(), "15/01/2024") << rounds;
    }
}

TEST_F(ExchangeTest, CsvImportOfAFileMarksRegisteredPlayersPresentAndAnAbandonedOneChangesNothing) {
    Tournament t = test::TournamentBuilder("Open").players(2).build();
    t.joueurs.FindNodeByNi(1)->Absent = ABSENT_ABSENT;
    const std::string name = t.joueurs.FindNodeByNi(1)->Nom;
    test::WriteFile(home.dir / "players.csv", "[PLAYER]\n;" + name + ";M;0;;0;;BEL;0\n;New, One;F;0;;0;;BEL;0\n");
    ASSERT_EQ(ImportCsv(ctx(), t, home.dir / "players.csv", true), CommandResult::Done);
    EXPECT_EQ(t.NbJoueurs(), 3);
    EXPECT_EQ(t.joueurs.FindNodeByNi(1)->Absent, ABSENT_PRESENT);
    EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_CSV_MAUVAIS_FICHIER"});

    const Tournament before = t;
    test::WriteFile(home.dir / "bad.csv", "[PLAYER]\n;Another, One;F;0;;0;;BEL;0\n[NONSENSE]\n");
    EXPECT_EQ(ImportCsv(ctx(), t, home.dir / "bad.csv", true), CommandResult::Refused);
    EXPECT_EQ(std::vector<JOUEUR>(t.joueurs.begin(), t.joueurs.end()),
              std::vector<JOUEUR>(before.joueurs.begin(), before.joueurs.end()));
    EXPECT_EQ(t.hdr, before.hdr);
}

} // namespace
} // namespace kelo
