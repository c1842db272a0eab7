#include <gtest/gtest.h>

#include "commands/ListingCommands.h"
#include "reports/PageFixture.h"
#include "support/GoldenText.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::PageFixture;
using test::TournamentBuilder;

TEST(ListingsGolden, GeneralStandingsAfterOneRound) {
    PageFixture f;
    Tournament t = TournamentBuilder("Open Test").players(3).rounds(1).build();
    const std::string text = ListingText(f.MakeListing(t, ListingKind::General));
    test::ExpectSameText(text, test::ReadFile(std::string(KELO_TEST_DATA_DIR) + "/reports/general.txt"));
}

TEST(Listings, CsvCellsAreQuotedAsRfc4180Says) {
    struct Case {
        std::string_view cell;
        std::string_view csv;
    };
    for (const Case& c : {Case{"Dupont", "Dupont"}, Case{"Dupont; Marie", "\"Dupont; Marie\""},
                          Case{"say \"hi\"", "\"say \"\"hi\"\"\""}, Case{"two\nlines", "\"two\nlines\""},
                          Case{"a,b", "a,b"}, Case{"", ""}})
        EXPECT_EQ(CsvCell(c.cell, ';'), c.csv) << c.cell;
    Listing listing;
    listing.Row({"  1", " Dupont; Marie ", "1.5"});
    EXPECT_EQ(ListingCsv(listing, ';'), "1;\"Dupont; Marie\";1.5\r\n");
}

// The name column is as wide as the longest name, header included, on every line.
TEST(Listings, ALongNameWidensItsColumn) {
    PageFixture f;
    Tournament t = TournamentBuilder().players(4).rounds(1).build();
    t.joueurs[1].Nom = "Vandermeulen-Oosterlinck, Anne-Catherine de la Tour";
    for (const ListingKind kind : {ListingKind::Alpha, ListingKind::PairingsTable, ListingKind::Results}) {
        const Listing listing = f.MakeListing(t, kind);
        std::size_t width = 0, rows = 0;
        for (const ListingLine& line : listing.lines) {
            if (line.cells.size() < 3) continue;
            if (width == 0) width = line.cells[1].size();
            EXPECT_EQ(line.cells[1].size(), width) << ListingInfo(kind).name << ": " << line.cells[1];
            ++rows;
        }
        EXPECT_GE(width, t.joueurs[1].Nom.size()) << ListingInfo(kind).name;
        EXPECT_GE(rows, 3u) << ListingInfo(kind).name;
    }
}

TEST(Listings, WideGridsPrintInLandscape) {
    PageFixture f;
    Tournament wide = TournamentBuilder().players(4).rounds(12).build();
    EXPECT_TRUE(f.MakeListing(wide, ListingKind::Grid).landscape);
    Tournament narrow = TournamentBuilder().players(4).rounds(3).build();
    const Listing grid = f.MakeListing(narrow, ListingKind::Grid);
    EXPECT_FALSE(grid.landscape);
    EXPECT_LE(grid.Width(), 140u);
}

TEST(Listings, PairingsOfARoundWithItsBye) {
    PageFixture f;
    Tournament t = TournamentBuilder().players(3).rounds(2).build();
    const std::string text = ListingText(f.MakeListing(t, ListingKind::PairingsTable, 1));
    EXPECT_NE(text.find(f.Tr("_PAIRING") + " " + f.Tr("_RONDE") + " 1 (15/01/2024)"), std::string::npos);
    EXPECT_NE(text.find("  1  Player0001, Test"), std::string::npos);
    EXPECT_NE(text.find(f.Tr("_BYE") + "(1B)"), std::string::npos);
}

TEST(ListingCommands, NothingToPrintBeforeTheFirstRound) {
    PageFixture f;
    Tournament t = TournamentBuilder().players(3).build();
    EXPECT_FALSE(MakeListingCommand(f.ctx(), t, {ListingKind::Results}));
    ASSERT_EQ(f.home.prompter.ShownKeys(), std::vector<std::string>{"_PAS_DE_RONDE_EN_COURS"});
    EXPECT_EQ(f.home.prompter.shown[0].caption, f.Tr("_PRINT"));
    EXPECT_TRUE(MakeListingCommand(f.ctx(), t, {ListingKind::General}));
}

TEST(ListingCommands, ViewFileAsCsvInTheChosenEncoding) {
    PageFixture f;
    f.ctx().config.CsvSep = ",";
    f.ctx().config.Utf8Csv = 1;
    Tournament t = TournamentBuilder().players(2).rounds(1).build();
    t.joueurs[0].Nom = "\x8C"
                       "uvre, Zo\xE9";
    const auto file = f.home.dir / "list.csv";
    f.home.prompter.files.push_back(file.string());
    ASSERT_TRUE(WriteViewFile(f.ctx(), t, true, {}));
    const std::string csv = test::ReadFile(file);
    EXPECT_NE(csv.find("\"\xC5\x92uvre, Zo\xC3\xA9\""), std::string::npos) << csv;
    EXPECT_NE(csv.find(f.Tr("_TOURNOI") + ":,Open Test\r\n"), std::string::npos);
}

} // namespace
} // namespace kelo
