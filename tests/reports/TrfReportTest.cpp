// The fixed-column rating reports: columns that hold whatever the texts are, cells
// that name the right opponent, the time control, the checksum and the file names.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "base/Folders.h"
#include "base/Language.h"
#include "reports/FideReport.h"
#include "reports/NationalReport.h"
#include "reports/ReportOrder.h"
#include "reports/ReportTournament.h"
#include "reports/TrfText.h"
#include "scoring/Points.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> PlayerLines(const std::string& report) {
    std::vector<std::string> players;
    for (const std::string& line : Lines(report))
        if (line.starts_with("001 ")) players.push_back(line);
    return players;
}

std::string LineWithCode(const std::string& report, const std::string& code) {
    for (const std::string& line : Lines(report))
        if (line.starts_with(code + " ")) return line.substr(4);
    return "(no line " + code + ")";
}

class TrfReport : public ::testing::Test {
  protected:
    TrfReport() {
        InstallDataOnFirstRun(ctx.folders);
        tables = *LoadEnglishTables(ctx, "test");
    }
    std::string Fide(ReportSpan span = {1, 4}) { return FideReportText(ctx, t, {span, 1, "BEL"}, tables); }
    std::string National(ReportSpan span = {1, 4}) { return NationalReportText(ctx, t, {span, "me", "123", false}); }

    // Every cell with an opponent names the line of the player the model says he met,
    // and the start numbers are 1..n in the written order.
    void ExpectCellsNameTheirOpponents(const std::string& report, ReportSpan span) {
        const std::vector<std::string> lines = PlayerLines(report);
        ASSERT_EQ(lines.size(), t.joueurs.size());
        const ReportOrder order(t);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(std::stoi(lines[i].substr(4, 4)), static_cast<int>(i) + 1) << lines[i];
            const JOUEUR& p = *order.Players()[i];
            for (int r = span.first; r <= span.last; ++r) {
                const std::string cell = lines[i].substr(91 + 10 * static_cast<std::size_t>(r - span.first), 10);
                const int opponentLine = std::stoi(cell.substr(0, 4));
                if (opponentLine == 0) continue;
                const JOUEUR& opponent = *order.Players()[static_cast<std::size_t>(opponentLine - 1)];
                EXPECT_EQ(opponent.Ni, EntryOf(p, r - 1)->Advers) << "round " << r << " of " << lines[i];
            }
        }
    }

    test::TestHome home;
    Context& ctx = *home.ctx;
    EnglishTables tables;
    Tournament t = test::ReportTournament();
};

TEST(TrfText, FoldsAccentsAndBlanksWhatAReaderCannotTake) {
    const std::pair<std::string, std::string> cases[] = {
        {"\xC9l\xE8ve M\xFCller", "Eleve Mueller"},
        {"Tab\there\r\nnext", "Tab here  next"},
        {"x\x81y\x7Fz\x00w", "x y z"},
        {"\x8A\x80\x9C", "\x8A\x80\x9C"}, // code page 1252 letters stay as they are
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TrfText(text), expected) << text;
}

TEST_F(TrfReport, ANameOrPlaceOfAnyLengthAndCharacterKeepsEveryColumn) {
    t.joueurs[1].Nom = "Van Der Something-Very-Long-Indeed, Jean-Baptiste\nSecond line";
    t.joueurs[2].Pays = "BELGIUM";
    t.joueurs[2].DateNaissance = "1999123199";
    t.hdr.Lieu = "Li\xE8ge\r\n001 forged line";
    t.hdr.Tournoi = "Open\nX";
    for (const std::string& report : {Fide(), National()}) {
        const std::vector<std::string> lines = Lines(report);
        EXPECT_EQ(PlayerLines(report).size(), 6u) << "no line is split or forged";
        for (const std::string& line : PlayerLines(report))
            EXPECT_EQ(line.size(), 91u + 4 * 10) << line;
        ExpectCellsNameTheirOpponents(report, {1, 4});
    }
    EXPECT_EQ(LineWithCode(Fide(), "022"), "Liege  001 forged line");
    const std::vector<std::string> lines = PlayerLines(Fide());
    const auto named = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.find("Van Der") != std::string::npos; });
    ASSERT_NE(named, lines.end());
    EXPECT_EQ(named->substr(14, 34), "Van Der Something-Very-Long-Indee ") << "cut at its column, then a blank";
}

TEST_F(TrfReport, CellsNameTheOpponentsLineAcrossCategoriesAndSharedPlaces) {
    ExpectCellsNameTheirOpponents(Fide(), {1, 4});
    ExpectCellsNameTheirOpponents(National({2, 3}), {2, 3});
    // Equal scores without tie-breaks: two players on one place, in one category and across two.
    for (JOUEUR& p : t.joueurs)
        p.Classement = p.Ni <= 2 ? 1 : 2;
    ExpectCellsNameTheirOpponents(Fide(), {1, 4});
    t.hdr.CatSepares = 0;
    ExpectCellsNameTheirOpponents(Fide(), {1, 4});
    ExpectCellsNameTheirOpponents(National(), {1, 4});
}

TEST_F(TrfReport, TimeControlLine) {
    ctx.config.LanguageKELO = "fr";
    ASSERT_TRUE(LoadLanguage(ctx));
    struct Case {
        int rate, cadence;
        const char* fide;
        const char* national;
    };
    const Case cases[] = {
        {0, 0, "90 min + 30 sec/move", "90 min + 30 s/coup"},
        {1, 4, "15 min", "15 min"},
        {0, 7, "free text", "free text"}, // the last entry, "Other"
        {2, 4, "free text", "free text"},
        {0, 40, "Unknown", "free text"},
    };
    t.hdr.CadenceAutre = "free text";
    for (const Case& c : cases) {
        t.hdr.StdTournoi = c.rate;
        t.hdr.Cadence = c.cadence;
        EXPECT_EQ(LineWithCode(Fide(), "122"), c.fide) << c.rate << " " << c.cadence;
        EXPECT_EQ(LineWithCode(National(), "122"), c.national) << c.rate << " " << c.cadence;
    }
}

TEST_F(TrfReport, NationalChecksumIsTheStandardCrc32OfTheControlLines) {
    EXPECT_EQ(ReportChecksum("123456789"), 0xCBF43926u);
    const std::string report = National();
    const std::size_t seal = report.find("00Z CRC=0x");
    ASSERT_NE(seal, std::string::npos);
    EXPECT_EQ(LineWithCode(report, "00Z"), Format("CRC=0x%X", ReportChecksum(report.substr(0, seal))));
    EXPECT_EQ(report.rfind("00F P=006 R=04 S=06.07.2024 E=09.07.2024 ", seal), report.find("00F "))
        << "the statistics line is among the sealed lines";
}

TEST_F(TrfReport, FileNames) {
    struct Case {
        int rate, type, block, last;
        const char* name;
        const char* logo;
        const char* fide;
        const char* national;
    };
    t.hdr.Fide[1] = {1, 4, 900002};
    const Case cases[] = {
        {0, SWISS_321, 1, 4, "Open d'\xE9t\xE9 2024", "123", "S_FIDE_900001_Open dete 2024_20240709.txt",
         "S_KELO_S3_Open dete 2024_R01-04.123"},
        {1, ROBIN, 2, 2, "Rapide.v2.kelo", "101", "R_FIDE_900002_Rapidev2_20240707.txt",
         "R_KELO_R1_Rapidev2_R01-02.101"},
        {2, SW_AMERICAIN_DBL, 3, 3, "Blitz/../x", "../ab", "B_FIDE_0_Blitz_20240708.txt", "B_KELO_A2_Blitz_R01-03.ab"},
        {0, 42, 1, 1, "Open", "", "S_FIDE_900001_Open_20240706.txt", "S_KELO_XX_Open_R01-01."},
    };
    for (const Case& c : cases) {
        t.hdr.StdTournoi = c.rate;
        t.hdr.Type = c.type;
        t.hdr.Tournoi = c.name;
        t.hdr.Logo = c.logo;
        EXPECT_EQ(FideReportFileName(t, {{1, c.last}, c.block, "BEL"}), c.fide);
        EXPECT_EQ(NationalReportFileName(t, {{1, c.last}, "me", "club", false}), c.national);
    }
}

} // namespace
} // namespace kelo
