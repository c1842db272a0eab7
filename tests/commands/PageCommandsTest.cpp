#include <gtest/gtest.h>

#include "commands/PageCommands.h"
#include "commands/PrintRoundForm.h"
#include "reports/PageFixture.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::PageFixture;
using test::TournamentBuilder;

TEST(PageCommands, SectionsAreSavedAndReadBack) {
    PageFixture f;
    Tournament t = TournamentBuilder().type(SW_AMERICAIN).players(2).build();
    EXPECT_TRUE(SavedSections(f.ctx(), t.hdr).On(CHECK_AMER)) << "first run: the American crosstable of an American";
    HtmlSections chosen;
    chosen.checked[CHECK_RESU] = chosen.checked[CHECK_CAT12] = true;
    ASSERT_TRUE(SaveSections(f.ctx(), chosen));
    EXPECT_EQ(SavedSections(f.ctx(), t.hdr), chosen);
}

TEST(PageCommands, NoSectionCheckedListsTheNineChecks) {
    PageFixture f;
    Tournament t = TournamentBuilder().players(2).build();
    EXPECT_FALSE(WritePageCommand(f.ctx(), t, {.sections = HtmlSections{}}));
    ASSERT_EQ(f.home.prompter.ShownKeys(), std::vector<std::string>{"_PAGE_AUCUNE_SECTION"});
    const Message& shown = f.home.prompter.shown[0];
    EXPECT_EQ(shown.caption, "Html");
    EXPECT_NE(shown.text.find("Checked=0 " + f.ctx().translator.Tooltip("_TT_CHECK_CAT21")), std::string::npos);
}

TEST(PageCommands, WritesTheFileInItsEncodingAndCountsImages) {
    PageFixture f;
    f.ctx().config.Utf8Html = 1;
    Tournament t = TournamentBuilder().players(2).rounds(1).build();
    t.joueurs[0].Nom = "\x8C"
                       "uvre, Zo\xE9";
    int images = 0;
    const auto out = f.home.dir / "page.html";
    ASSERT_TRUE(WritePageCommand(f.ctx(), t, {.kind = PageKind::Norm, .out = out, .compteurImages = &images}));
    const std::string page = test::ReadFile(out);
    EXPECT_NE(page.find("<meta charset='utf-8'>"), std::string::npos);
    EXPECT_NE(page.find("\xC5\x92uvre, Zo\xC3\xA9"), std::string::npos);
    EXPECT_GT(images, 0);
}

// The upload's page carries the federation's metadata and shows the server's images, without scripts.
TEST(PageCommands, UploadModeWritesMetadataAndServerImages) {
    PageFixture f;
    Tournament t = TournamentBuilder().players(2).rounds(1).build();
    t.hdr.Guid = "{guid}";
    t.hdr.NbRondes = 1;
    const auto out = f.home.dir / "upload.html";
    ASSERT_TRUE(WritePageCommand(f.ctx(), t, {.kind = PageKind::Complete, .out = out, .modeEnvoi = true}));
    const std::string page = test::ReadFile(out);
    for (const char* part : {"<meta name='Guid' content='{guid}'>", "<meta name='Annee' content='2024'>",
                             "<meta name='Round' content='All'>", "<meta name='DateSend' content='2024/01/15 14:05'>",
                             "<img src='https://example.org/Logos/KeloLogo.png'", "id='Fiches'"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
    EXPECT_EQ(page.find("<script>"), std::string::npos);
}

TEST(PrintRoundForm, RoundAndBoardsAreChecked) {
    PageFixture f;
    Tournament t = TournamentBuilder().type(ROBIN).players(4).rounds(3).build();
    EXPECT_EQ(PrintRoundPrompt(f.ctx(), t), f.Tr("_QUELLE_RONDE") + " (1-3)");
    struct Case {
        const char* round;
        const char* tables;
        const char* refusal; // nullptr: accepted
    };
    for (const Case& c : {Case{"2", "", nullptr}, Case{"3", "1, 2", nullptr}, Case{"0", "", "_QUELLE_CHOISIR"},
                          Case{"4", "", "_QUELLE_CHOISIR"}, Case{"x", "", "_QUELLE_CHOISIR"},
                          Case{"1", "1,,2", "_QUELLES_TABLES_CHOISIR"}, Case{"1", "a", "_QUELLES_TABLES_CHOISIR"}}) {
        f.home.prompter.shown.clear();
        const auto choice = CheckPrintRound(f.ctx(), t, c.round, c.tables);
        if (!c.refusal) {
            EXPECT_TRUE(choice) << c.round << " " << c.tables;
            EXPECT_TRUE(f.home.prompter.shown.empty());
            continue;
        }
        EXPECT_FALSE(choice) << c.round << " " << c.tables;
        ASSERT_EQ(f.home.prompter.ShownKeys(), std::vector<std::string>{c.refusal});
    }
    f.home.prompter.shown.clear();
    CheckPrintRound(f.ctx(), t, "9", "");
    EXPECT_EQ(f.home.prompter.shown[0].text, f.Tr("_QUELLE_CHOISIR") + " 3");
    EXPECT_EQ(CheckPrintRound(f.ctx(), t, "3", "1,2")->tables, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace kelo
