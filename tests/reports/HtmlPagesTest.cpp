#include <gtest/gtest.h>

#include <functional>

#include "model/Encoding.h"
#include "reports/HtmlPlayerPages.h"
#include "reports/PageFixture.h"
#include "support/GoldenText.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::PageFixture;
using test::TournamentBuilder;

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Three players, one game and a bye: the whole page of the pairings by board.
TEST(HtmlPagesGolden, PairingsByTableOfARoundWithABye) {
    PageFixture f;
    Tournament t = TournamentBuilder("Open <Test>").players(3).rounds(1).build();
    t.hdr.Arbitre1 = "Jean Arbitre";
    const std::string page = f.Page(t, PageKind::PairingsTable);
    test::ExpectSameText(page, test::ReadFile(std::string(KELO_TEST_DATA_DIR) + "/reports/pairings_by_table.html"));
}

struct PageCase {
    const char* name;
    std::function<Tournament()> build;
    PageKind kind;
    std::vector<HtmlCheck> checks;
    std::vector<std::string> present; // "@KEY" stands for the key's English text
    std::vector<std::string> absent;
};

std::string Expand(PageFixture& f, const std::string& text) {
    std::string out = text;
    for (auto at = out.find('@'); at != std::string::npos; at = out.find('@', at)) {
        auto end = out.find_first_not_of("_ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", at + 1);
        if (end == std::string::npos) end = out.size();
        const std::string key = out.substr(at + 1, end - at - 1);
        const std::string value = f.Tr(key.c_str());
        out.replace(at, end - at, value);
        at += value.size();
    }
    return out;
}

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class PageVariations : public testing::TestWithParam<PageCase> {};

TEST_P(PageVariations, WriteWhatTheTournamentHolds) {
    PageFixture f;
    const PageCase& c = GetParam();
    Tournament t = c.build();
    HtmlSections sections;
    for (const HtmlCheck check : c.checks)
        sections.checked[check] = true;
    const std::string page = f.Page(t, c.kind, sections);
    for (const std::string& part : c.present)
        EXPECT_NE(page.find(Expand(f, part)), std::string::npos) << Expand(f, part);
    for (const std::string& part : c.absent)
        EXPECT_EQ(page.find(Expand(f, part)), std::string::npos) << Expand(f, part);
}

Tournament Swiss(int players, int rounds) { return TournamentBuilder().players(players).rounds(rounds).build(); }

Tournament WithCategories() {
    Tournament t = Swiss(4, 1);
    t.hdr.CatSepares = 1;
    t.hdr.Categorie = 5;
    t.hdr.Val1[0] = "Open";
    t.hdr.Val1[1] = "Youth";
    for (JOUEUR& p : t.joueurs)
        p.CatIndex = p.Ni <= 2 ? 100 : 200;
    return t;
}

// Every round created at once, as the pairing of a round robin does; the last one unplayed unless finished.
Tournament Robin(int players, bool finished) {
    const int rounds = players % 2 == 0 ? players - 1 : players;
    TournamentBuilder b = TournamentBuilder().type(ROBIN).players(players).rounds(rounds);
    if (!finished) b.unplayed(rounds);
    return b.build();
}

Tournament Hostile() {
    Tournament t = Swiss(2, 1);
    t.joueurs[0].Nom = "<img src=x onerror=alert(1)>";
    t.joueurs[1].Club = "<script>alert(2)</script>";
    t.hdr.Organisateur = "Club & <b>Co</b>";
    return t;
}

const PageCase kPageCases[] = {
    {"ByeShowsNoTableAndTheReason",
     [] { return Swiss(3, 1); },
     PageKind::Rounds,
     {},
     {"<td class='tdr'>&nbsp;</td>", "<td class='tdlb'><i>@_BYE</i></td>", "<td class='tdcb'>1B</td>"},
     {}},
    {"AbsenceAndWithdrawal",
     [] { return TournamentBuilder().players(4).rounds(1).absent(1, 3).withdrawn(1, 4).build(); },
     PageKind::Rounds,
     {},
     {"<i>@_ABSENT</i>", "<i>@_FORFAIT</i>"},
     {}},
    {"ForfeitWinInTheResultsTable",
     [] { return TournamentBuilder().players(2).rounds(1).game(1, 1, 2, RES_WIN_FF).build(); },
     PageKind::Table,
     {},
     {"<td class='tdc'>  2 W 1FF</td>"},
     {}},
    {"ZeroPointByeOf321ShowsItsValue",
     [] {
         Tournament t = TournamentBuilder().type(SWISS_321).players(3).rounds(1).bye(1, 3, RES_BYE_0).build();
         t.hdr.Sw321Bye = 8;
         return t;
     },
     PageKind::Table,
     {},
     {"<td class='tdcB'> @_BYE </td>"},
     {}},
    {"RoundWithoutResultIsAPairing",
     [] { return TournamentBuilder().players(4).rounds(1).unplayed(1).build(); },
     PageKind::Complete,
     {CHECK_PAIR},
     {"<span class='appariement'>@_PAIRING</span>", "@_ABR_PAIR R1</a>"},
     {"id='Round1'><td colspan='6' class='catego'>Round 1 (15/01/2024) <span class='appariement'>@_RESULTATS<"}},
    {"PairingsLeftOutWithoutTheirCheck",
     [] { return TournamentBuilder().players(4).rounds(1).unplayed(1).build(); },
     PageKind::Complete,
     {CHECK_RESU},
     {},
     {"id='Round1'"}},
    {"OnlyStandingsHaveNoLinkBar",
     [] { return Swiss(4, 2); },
     PageKind::Complete,
     {CHECK_CLAS},
     {"class='tableClassement'", "@_CLASSEMENT_FINAL"},
     {"tableLiens", "tableResultats", "id='Fiches'"}},
    {"NoRoundYetIsARegistrationList",
     [] { return Swiss(4, 0); },
     PageKind::Complete,
     {CHECK_CLAS, CHECK_RESU},
     {"@_CLASSEMENT_INSCRIPTION"},
     {"tableLiens", "papi_small_t"}},
    {"CategoriesRankedApart",
     WithCategories,
     PageKind::Norm,
     {},
     {"class='catego'>@_CATEGORIE: Open</td>", "class='catego'>@_CATEGORIE: Youth</td>"},
     {}},
    {"AmericanCrosstable",
     [] { return TournamentBuilder().type(SW_AMERICAIN).players(4).rounds(2).build(); },
     PageKind::Complete,
     {CHECK_AMER},
     {"<table class='tableAmericaine' id='Americaine' style='break-before:page;'>"},
     {"tableLiens"}},
    {"RoundRobinCrosstableAndBerger",
     [] { return Robin(4, false); },
     PageKind::Complete,
     {CHECK_PAIR, CHECK_AMER},
     {"class='tableRondesFermees' id='Grille'", "<td class='gray'>&nbsp;</td>", "@_TABLE_BERGER",
      "<td class='tdPairs'> 1 -  4</td>", "id='Americaine'"},
     {}},
    {"FinishedRoundRobinHasNoBergerTable",
     [] { return Robin(4, true); },
     PageKind::Complete,
     {CHECK_RESU},
     {"class='tableRondesFermees'"},
     {"@_TABLE_BERGER"}},
    {"PlayerCardsWithTheirAnchor",
     [] { return Swiss(2, 1); },
     PageKind::Complete,
     {CHECK_FICH, CHECK_RESU},
     {"<div id='Fiches'", "<a id='jou_001'>", "<a href='#Fiches'>@_FICHES</a>"},
     {}},
    {"PlayerWithFewerEntriesThanRounds",
     [] {
         Tournament t = Swiss(4, 2);
         t.joueurs[3].Rondes.pop_back();
         return t;
     },
     PageKind::Complete, {CHECK_CLAS, CHECK_RESU, CHECK_FICH}, {"<a id='jou_004'>"}, {}},
    {"FideTournamentShowsTheFideLogo",
     [] {
         Tournament t = Swiss(2, 0);
         t.hdr.FideHomolog = 1;
         t.hdr.Federation = 1;
         return t;
     },
     PageKind::Norm,
     {},
     {"<img src='Logos/FIDE.jpg'"},
     {"NATA.jpg"}},
    {"ClubNumberLogoFallsBackToTheClubsFolder",
     [] {
         Tournament t = Swiss(2, 0);
         t.hdr.Logo = "123";
         return t;
     },
     PageKind::Norm,
     {},
     {"<img src='Logos/123.jpg'", "my_000003.src = 'https://example.org/Clubs/'"},
     {}},
    {"LetteredLogoFallsBackToTheLogosFolder",
     [] {
         Tournament t = Swiss(2, 0);
         t.hdr.Logo = "CERCLE";
         return t;
     },
     PageKind::Norm,
     {},
     {"my_000003.src = 'https://example.org/Logos/'"},
     {}},
    {"NoFlagWithoutACountry",
     [] {
         Tournament t = Swiss(2, 0);
         t.joueurs.FindNodeByNi(1)->Pays = "BEL";
         t.joueurs.FindNodeByNi(2)->Pays = "";
         return t;
     },
     PageKind::Norm,
     {},
     {"<img src='Flags/BEL.gif'"},
     {"Flags/.gif"}},
    {"HostileDataIsText",
     Hostile,
     PageKind::Complete,
     {CHECK_CLAS, CHECK_RESU, CHECK_FICH},
     {"&lt;img src=x onerror=alert(1)&gt;", "&lt;script&gt;alert(2)&lt;/script&gt;",
      "Club &amp; &lt;b&gt;Co&lt;/b&gt;"},
     {"<img src=x", "<script>alert", "<b>Co</b>"}},
};

INSTANTIATE_TEST_SUITE_P(Pages, PageVariations, testing::ValuesIn(kPageCases),
                         [](const testing::TestParamInfo<PageCase>& p) { return std::string(p.param.name); });

TEST(HtmlPages, BirthDatesShowOnlyTheYear) {
    PageFixture f;
    Tournament t = Swiss(2, 0);
    ComputeStandings(f.ctx(), t, true);
    const PageRequest request{{}, false, 0, MainListProvider(f.ctx(), t, {6, 10}, 2)};
    const std::string page = WritePage(f.ctx(), t, PageKind::Norm, request);
    EXPECT_NE(page.find("<td class='tdl'>1990-&bull;&bull;-&bull;&bull;</td>"), std::string::npos);
    EXPECT_EQ(page.find("1990-01-01"), std::string::npos);
}

TEST(HtmlPages, RowsAlternateOddAndEvenAcrossCategories) {
    PageFixture f;
    Tournament t = WithCategories();
    const std::string page = f.Page(t, PageKind::Norm);
    const auto first = page.find("<tr class='odd'>");
    const auto second = page.find("<tr class='even'>", first);
    const auto third = page.find("<tr class='odd'>", second);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_EQ(Count(page, "<tr class='odd'>"), 2u);
    EXPECT_EQ(Count(page, "<tr class='even'>"), 2u);
}

TEST(HtmlPages, ImageIdsKeepGrowingFromPageToPage) {
    PageFixture f;
    Tournament t = Swiss(2, 0);
    const std::string first = f.Page(t, PageKind::Norm);
    const std::string second = f.Page(t, PageKind::Norm);
    EXPECT_NE(first.find("id='my_000001'"), std::string::npos);
    EXPECT_EQ(second.find("id='my_000001'"), std::string::npos);
    EXPECT_NE(second.find(Format("id='my_%06d'", f.images)), std::string::npos);
}

TEST(HtmlPages, CharsetFollowsTheUtf8Setting) {
    PageFixture f;
    Tournament t = Swiss(2, 0);
    EXPECT_NE(f.Page(t, PageKind::Norm).find("<meta charset='windows-1252'>"), std::string::npos);
    f.ctx().config.Utf8Html = 1;
    EXPECT_NE(f.Page(t, PageKind::Norm).find("<meta charset='utf-8'>"), std::string::npos);
}

// Page k of the result sheets holds sheets k, k + p, k + 2p, ...: cut and stacked, they follow the boards.
TEST(ResultSheets, PagesInterleaveTheSheets) {
    using Pages = std::vector<std::vector<std::size_t>>;
    EXPECT_EQ(SheetPages(7, 3), (Pages{{0, 3, 6}, {1, 4}, {2, 5}}));
    EXPECT_EQ(SheetPages(6, 6), (Pages{{0, 1, 2, 3, 4, 5}}));
    EXPECT_EQ(SheetPages(3, 0), (Pages{{0}, {1}, {2}})); // 0 sheets a page counts as 1
    EXPECT_TRUE(SheetPages(0, 4).empty());
}

TEST(ResultSheets, OneSheetPerGameOfTheRound) {
    PageFixture f;
    f.ctx().config.NbFiches = 0;
    Tournament t = Swiss(5, 1);
    const std::string page = f.Page(t, PageKind::Sheets);
    EXPECT_EQ(Count(page, "<table class='tableFeuille'>"), 2u); // the bye gets none
    EXPECT_EQ(Count(page, "<div class='div_break'>"), 2u);
    EXPECT_NE(page.find(f.Tr("_AVANT_IMPRIMER_7")), std::string::npos);
}

} // namespace
} // namespace kelo

namespace kelo {
namespace {

TEST(HtmlPages, FileNamesComeFromTheTournamentName) {
    TournamentHeader h;
    h.Tournoi = "Open 2024.v2";
    EXPECT_EQ(PageFileName(h, PageKind::Complete), "Open_2024.html");
    EXPECT_EQ(PageFileName(h, PageKind::Norm), "Open 2024v2_CLA.html");
    EXPECT_EQ(PageFileName(h, PageKind::Sheets), "Open 2024v2_FRE.html");
    h.Tournoi = "../../etc/passwd";
    EXPECT_EQ(PageFileName(h, PageKind::Berger).find('/'), std::string::npos);
}

} // namespace
} // namespace kelo
