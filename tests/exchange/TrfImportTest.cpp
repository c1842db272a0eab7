// The TRF import: a real event read with its published points, the columns and
// records of TRF-16 and TRF-2026, the kinds, and the report of broken files.

#include <gtest/gtest.h>

#include "exchange/ExchangeFixture.h"
#include "exchange/TrfImport.h"
#include "model/Format.h"
#include "pairing/RoundEntries.h"

namespace kelo {
namespace {

using test::ExchangeTest;

// A player line of TRF-16, columns as FIDE defines them.
std::string PlayerLine(int start, const char* sex, const char* title, const char* name, int rating, const char* fed,
                       long id, const char* birth, double points, const std::string& rounds) {
    return Format("001 %4d %1s%3s %-33.33s %4d %3s %11ld %-10s %4.1f %4d  ", start, sex, title, name, rating, fed, id,
                  birth, points, start) +
           rounds;
}

// Six players, three rounds: 1 beats 2, 3 beats 4, 5 and 6 draw; ...
std::string SmallSwiss(const std::string& extra, const char* eol = "\n") {
    const std::string lines[] = {
        "012 Small Swiss",
        "022 Huy",
        "032 BEL",
        "042 2024/01/15",
        "052 2024/01/17",
        "092 Individual: Swiss-System",
        "102 Jean Arbitre",
        "132                                                                                        24/01/15  24/01/16 "
        " 24/01/17",
        PlayerLine(1, "m", "GM", "Alpha, Anton", 2500, "BEL", 0, "1980/01/02", 3.0, "   2 w 1     3 b 1     5 w 1  "),
        PlayerLine(2, "w", "WGM", "Bravo-Longernames, Brigitta Marie", 2300, "NED", 0, "1990", 1.0,
                   "   1 b 0  0000 - U     4 w 0  "),
        PlayerLine(3, "m", "", "Charlie, Carl", 2200, "FRA", 0, "", 1.5, "   4 w 1     1 w 0  0000 - H  "),
        PlayerLine(4, "m", "", "Delta, Dirk", 2100, "BEL", 0, "", 2.0, "   3 b 0     6 b +     2 b 1  "),
        PlayerLine(5, "m", "", "Echo, Emil", 2000, "BEL", 0, "", 0.5, "   6 w =  0000 - Z     1 b 0  "),
        PlayerLine(6, "m", "", "Foxtrot, Fritz", 1900, "BEL", 0, "", 0.5, "   5 b =     4 w -  0000 - Z  "),
    };
    std::string text;
    for (const std::string& line : lines)
        text += line + eol;
    return text + extra;
}

TrfImportResult Read(Context& ctx, Tournament& t, const std::string& text, const char* name = "small.trf",
                     TrfDialect dialect = TrfDialect::Standard) {
    return ReadTrfText(ctx, t, text, name, dialect);
}

int PointsOf(const Tournament& t, int ni) {
    const JOUEUR* p = t.joueurs.FindNodeByNi(ni);
    return p ? p->Points + p->SpecialPts : -1;
}

// World Chess Championship 1972, Reykjavik (Spassky - Fischer, 21 games, 12.5 - 8.5,
// game 2 forfeited by Fischer), written from the published game-by-game results.
TEST_F(ExchangeTest, TrfOfAPublishedEventImportsWithItsPublishedPoints) {
    Tournament t;
    ASSERT_EQ(
        ImportTrf(ctx(), t, std::string(KELO_SOURCE_DIR) + "/../tests/exchange/data/wcc1972.trf", TrfDialect::Standard),
        CommandResult::Done);
    EXPECT_EQ(t.RondesJouees, 21);
    EXPECT_EQ(PointsOf(t, 1), 50); // Fischer 12.5
    EXPECT_EQ(PointsOf(t, 2), 34); // Spassky 8.5
    const JOUEUR& fischer = *t.joueurs.FindNodeByNi(1);
    EXPECT_EQ(fischer.Rondes[1].Result, RES_LOSS_FF);
    EXPECT_EQ(fischer.Rondes[0].Color, -1);
    EXPECT_EQ(fischer.DateNaissance, "19430309");
    EXPECT_EQ(t.hdr.DateDebut, "11/07/1972");
    // The file's points agree: nothing to report.
    EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{});
}

TEST_F(ExchangeTest, TrfColumnsResultsAndDates) {
    Tournament t;
    const TrfImportResult result = Read(ctx(), t, SmallSwiss(""));
    ASSERT_EQ(result.kind, TrfKind::Fide);
    EXPECT_EQ(result.messages, "");
    const JOUEUR& two = *t.joueurs.FindNodeByNi(2);
    EXPECT_EQ(two.Nom, "Bravo-Longernames, Brigitta Marie"); // 33 characters, none lost
    EXPECT_EQ(TitleText(two.Titre), std::string("WGM"));     // columns 11-13
    EXPECT_EQ(two.Sexe, 2);
    EXPECT_EQ(two.EloFide, 2300);
    EXPECT_EQ(two.DateNaissance, "1990");
    EXPECT_EQ(two.Rondes[1].Table, TABLE_BYE);
    EXPECT_EQ(t.joueurs.FindNodeByNi(1)->DateNaissance, "19800102");
    EXPECT_EQ(t.hdr.Dates, (std::vector<std::string>{"15/01/2024", "16/01/2024", "17/01/2024"}));
    EXPECT_EQ(t.hdr.NbRondes, 3);
    EXPECT_EQ(t.hdr.Tournoi, "Small Swiss _FIDE_");
    for (const auto& [ni, quarters] : std::vector<std::pair<int, int>>{{1, 12}, {2, 4}, {3, 6}, {4, 8}, {5, 2}, {6, 2}})
        EXPECT_EQ(PointsOf(t, ni), quarters) << ni;
    // The half-point bye and the absences are no games.
    EXPECT_EQ(t.joueurs.FindNodeByNi(3)->NbParties, 2);
    EXPECT_EQ(t.joueurs.FindNodeByNi(5)->NbParties, 2);
}

TEST_F(ExchangeTest, TrfLineEndsAreAllStripped) {
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        Tournament t;
        const TrfImportResult result = Read(ctx(), t, SmallSwiss("", eol));
        EXPECT_EQ(t.RondesJouees, 3) << int(eol[0]);
        EXPECT_EQ(result.messages, "") << int(eol[0]);
        EXPECT_EQ(PointsOf(t, 1), 12) << int(eol[0]);
    }
}

TEST_F(ExchangeTest, TrfRecordsOf2026SetRoundsColourPointsAndForbiddenPairs) {
    Tournament t;
    const TrfImportResult result =
        Read(ctx(), t, SmallSwiss("142 7\n152 B\n162 W 3.0 D 1.0 L 0.0 P 3.0\n260 1 7 1 6\n240 H 4 3\n"));
    EXPECT_EQ(t.hdr.NbRondes, 7);
    EXPECT_EQ(t.hdr.ApparOrder, 1);
    EXPECT_EQ(t.hdr.Type, SWISS_321);
    EXPECT_EQ(t.hdr.ExclValues, "1,6");
    EXPECT_EQ(t.joueurs.FindNodeByNi(3)->AbsentRondes, "4");
    // Three points a win, one a draw: the file's own points are those of standard scoring.
    EXPECT_EQ(PointsOf(t, 1), 36);
    EXPECT_EQ(PointsOf(t, 2), 12); // a loss, the pairing-allocated bye, a loss
    EXPECT_EQ(PointsOf(t, 5), 4);
    EXPECT_NE(result.messages.find(ctx().Translate("_TRF_POINTS_DIFFERENTS")), std::string::npos);
}

TEST_F(ExchangeTest, TrfExtendedDialectReadsTheEngineExchangeLines) {
    const std::string engine = "012 Engine\nXXR 5\nXXC black1\nXXS W=1 D=0.5 PAB=0.5\nXXP 2 5\nXXZ 6\n" +
                               PlayerLine(1, "m", "", "One", 2000, "BEL", 0, "", 1.0, "   2 w 1  ") + "\n" +
                               PlayerLine(2, "m", "", "Two", 1900, "BEL", 0, "", 0.0, "   1 b 0  ") + "\n" +
                               PlayerLine(3, "m", "", "Three", 1800, "BEL", 0, "", 0.5, "0000 - U  ") + "\n";
    Tournament plain;
    ASSERT_EQ(Read(ctx(), plain, engine).kind, TrfKind::Fide);
    EXPECT_EQ(plain.hdr.NbRondes, 1); // the XX lines belong to the extended dialect
    Tournament t;
    Read(ctx(), t, engine, "engine.trf", TrfDialect::Extended);
    EXPECT_EQ(t.hdr.NbRondes, 5);
    EXPECT_EQ(t.hdr.ApparOrder, 1);
    EXPECT_EQ(t.hdr.ExclValues, "2,5");
    EXPECT_EQ(t.hdr.ByeValue, 1);
    EXPECT_EQ(PointsOf(t, 3), 2);
}

TEST_F(ExchangeTest, TrfKindByFileNameAndContent) {
    EXPECT_EQ(KindByFileName("S_FIDE_open.trf"), TrfKind::Fide);
    EXPECT_EQ(KindByFileName("/x/R_KELO_ROBIN_AR_club.trf"), TrfKind::National);
    EXPECT_EQ(KindByFileName("S_OTHER_x.trf"), TrfKind::None);
    EXPECT_EQ(KindByFileName("open.trf"), TrfKind::None);
    EXPECT_EQ(KindByContent("012 a\n022 b\n032 c\n00A x\n042 d\n052 e\n"), TrfKind::National);
    EXPECT_EQ(KindByContent("012 a\n022 b\n032 c\n"), TrfKind::None);

    Tournament t;
    ASSERT_EQ(Read(ctx(), t, "012 Club\n001    1 m    One\n", "R_KELO_ROBIN_AR_club.trf").kind, TrfKind::National);
    EXPECT_EQ(t.hdr.Type, ROBIN_AR);
    EXPECT_EQ(t.hdr.StdTournoi, 1);
}

TEST_F(ExchangeTest, TrfCompletesPlayersFromTheDatabases) {
    Tournament t;
    const std::string text =
        SmallSwiss(PlayerLine(7, "m", "", "Dubois", 1900, "BEL", 555, "", 0, "") + "\n" +
                   PlayerLine(8, "m", "", "Stranger, Sam", 1800, "BEL", 777, "1970", 0, "") + "\n");
    const TrfImportResult result = Read(ctx(), t, text);
    const JOUEUR& known = *t.joueurs.FindNodeByNi(7);
    EXPECT_EQ(known.Matricule, 1234);
    EXPECT_EQ(known.Sexe, 2);
    EXPECT_EQ(known.Elo, 1875);
    EXPECT_EQ(known.ClubNr, 101);
    // Unknown ids are reported; the players keep what the file gives.
    EXPECT_NE(result.messages.find("777 Stranger, Sam"), std::string::npos) << result.messages;
    EXPECT_EQ(t.joueurs.FindNodeByNi(8)->DateNaissance, "1970");
}

struct BrokenTrf {
    const char* name;
    std::string text;
    const char* messageKey; // in the messages; null: the file is refused
};

class BrokenTrfTest : public ExchangeTest, public ::testing::WithParamInterface<BrokenTrf> {};

TEST_P(BrokenTrfTest, GivesItsMessage) {
    Tournament t;
    const TrfImportResult result = Read(ctx(), t, GetParam().text);
    if (!GetParam().messageKey) {
        EXPECT_EQ(result.kind, TrfKind::None);
        EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_TRF_BAD_TRF"});
        return;
    }
    EXPECT_NE(result.messages.find(ctx().Translate(GetParam().messageKey)), std::string::npos) << result.messages;
    for (const JOUEUR& p : t.joueurs)
        EXPECT_EQ(p.NbRound(), t.RondesJouees) << p.Nom;
}

std::string WideTrfLine() {
    std::string line = PlayerLine(9, "m", "", "Wide", 1500, "BEL", 0, "", 0, "");
    for (int i = 0; i < 10000; ++i)
        line += "0000 - Z  ";
    return line;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenTrfTest,
    ::testing::Values(BrokenTrf{"NotATrf", "hello\nworld\n", nullptr},
                      BrokenTrf{"Truncated", SmallSwiss("").substr(0, 700), "_TRF_ADVERSAIRE_INCOHERENT"},
                      BrokenTrf{"WrongColumns", SmallSwiss("001 x  Shifted, Start\n"), "_TRF_LIGNE_IGNOREE"},
                      BrokenTrf{"StartNumberTwice",
                                SmallSwiss(PlayerLine(2, "m", "", "Again", 0, "", 0, "", 0, "") + "\n"),
                                "_TRF_LIGNE_IGNOREE"},
                      BrokenTrf{"UnknownOpponent",
                                SmallSwiss(PlayerLine(8, "m", "", "Ghost", 0, "", 0, "", 0, "  77 w 1  ") + "\n"),
                                "_TRF_ADVERSAIRE_INCOHERENT"},
                      BrokenTrf{"TenThousandRounds", SmallSwiss(WideTrfLine() + "\n"), "_TRF_TROP_DE_RONDES"}),
    [](const ::testing::TestParamInfo<BrokenTrf>& c) { return std::string(c.param.name); });

} // namespace
} // namespace kelo
