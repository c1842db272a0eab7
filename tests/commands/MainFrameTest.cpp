// The main frame without its window: section checks, the HTML button, the
// toolbar's labels, the start-up notice and the manual.

#include <gtest/gtest.h>

#include "commands/CommandIds.h"
#include "commands/MainFrame.h"
#include "commands/MainViewCommands.h"
#include "commands/PageCommands.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using namespace frame;

TEST(HtmlSectionsTest, ACategoryCheckClearsTheOtherThreeOnly) {
    HtmlSections s;
    ToggleSection(s, frame::CHECK_CAT10);
    ToggleSection(s, frame::CHECK_CLAS);
    ToggleSection(s, frame::CHECK_RESU);
    EXPECT_TRUE(s.ParCategorie());
    ToggleSection(s, frame::CHECK_CAT02);
    EXPECT_FALSE(SectionChecked(s, frame::CHECK_CAT10));
    EXPECT_TRUE(SectionChecked(s, frame::CHECK_CAT02));
    EXPECT_TRUE(SectionChecked(s, frame::CHECK_CLAS) && SectionChecked(s, frame::CHECK_RESU));
    ToggleSection(s, frame::CHECK_CAT02); // pressed again: cleared, the others stay
    EXPECT_FALSE(s.ParCategorie());
    EXPECT_TRUE(SectionChecked(s, frame::CHECK_CLAS));
    EXPECT_TRUE(s.On(HtmlCheck::CHECK_CLAS)) << "the checks are the sections the pages are written with";
    EXPECT_FALSE(ToggleSection(s, TB_HTML)); // not a section check
}

TEST(HtmlSectionsTest, TheHtmlButtonWithoutAnyCheckListsTheNineStatesAndWritesNothing) {
    test::TestHome home;
    Tournament t = test::TournamentBuilder("Open").players(4).build();
    ASSERT_TRUE(SaveSections(*home.ctx, HtmlSections{}));
    EXPECT_EQ(RunViewCommand(*home.ctx, t, command::LIST_HTML, {}).status, ViewCommandStatus::Refused);
    ASSERT_EQ(home.prompter.shown.size(), 1u);
    const Message& m = home.prompter.shown[0];
    EXPECT_EQ(m.caption, "Html");
    EXPECT_NE(m.text.find("Checked=0 _TT_CHECK_CLAS\nChecked=0 _TT_CHECK_RESU\n"), std::string::npos);
    EXPECT_NE(m.text.find("Checked=0 _TT_CHECK_CAT21\n"), std::string::npos);
    EXPECT_TRUE(home.prompter.opened.empty());

    HtmlSections cards;
    ToggleSection(cards, frame::CHECK_FICH);
    ASSERT_TRUE(SaveSections(*home.ctx, cards));
    EXPECT_EQ(RunViewCommand(*home.ctx, t, command::LIST_HTML, {}).status, ViewCommandStatus::Done);
    ASSERT_EQ(home.prompter.opened.size(), 1u) << "the page is shown in the browser";
    EXPECT_TRUE(std::filesystem::exists(home.prompter.opened[0]));
}

TEST(ToolbarTest, TheServerButtonIsNamedAfterTheFederationOfTheLanguage) {
    const auto& buttons = ToolbarButtons();
    const auto server = std::find_if(buttons.begin(), buttons.end(), [](const auto& b) { return b.id == TB_SERVER; });
    ASSERT_NE(server, buttons.end());
    EXPECT_STREQ(ToolbarLabelKey(*server, "nl"), "_TB_SERVER_NATB");
    EXPECT_STREQ(ToolbarLabelKey(*server, "fr"), "_TB_SERVER_NATA");
    EXPECT_EQ(server->viewCommand, command::SEND_RESULTS);
}

TEST(ColumnBarTest, CommandsMapToTheThirtyColumns) {
    EXPECT_EQ(ColumnOfBarCommand(36001), 1);
    EXPECT_EQ(ColumnOfBarCommand(36030), 30);
    EXPECT_FALSE(ColumnOfBarCommand(36000));
    EXPECT_FALSE(ColumnOfBarCommand(36031));
}

TEST(StartupNoticeTest, ToldOnceWithoutConnectionAndDatabasesAndTheProgramGoesOn) {
    struct Case {
        const char* name;
        bool connected;
        std::string national, fide;
        bool told;
    };
    const Case cases[] = {
        {"no connection, no databases", false, "", "", true},
        {"no connection, one database missing", false, "/d/Kelo.Player.sqlite", "", true},
        {"no connection, both databases", false, "/d/Kelo.Player.sqlite", "/d/Kelo.Fide.sqlite", false},
        {"connected, no databases", true, "", "", false},
    };
    for (const Case& c : cases) {
        test::TestHome home;
        home.ctx->config.PlayerPathFile = c.national;
        home.ctx->config.FidePathFile = c.fide;
        EXPECT_EQ(StartupConnectionNotice(*home.ctx, c.connected), c.told) << c.name;
        EXPECT_EQ(home.prompter.ShownKeys().size(), c.told ? 1u : 0u) << c.name;
    }
}

TEST(StartupNoticeTest, OnlyAnAddressBeyondTheLoopbackIsAConnection) {
    EXPECT_FALSE(HasConnection({{"127.0.0.1", {}}, {"", {1, 2, 3, 4, 5, 6}}}));
    EXPECT_TRUE(HasConnection({{"127.0.0.1", {}}, {"10.1.2.3", {}}}));
}

TEST(ManualTest, TheProgramsLanguageFirstThenEnglishThenNotFound) {
    test::TestHome home;
    Context& ctx = *home.ctx;
    const auto folder = home.data() / "Docs" / "manual";
    test::WriteFile(folder / "en" / "index.html", "en");
    ctx.config.LanguageKELO = "nl";
    EXPECT_EQ(FindManual(ctx)->filename(), "index.html");
    test::WriteFile(folder / "nl" / "index.html", "nl");
    OpenManual(ctx);
    ASSERT_EQ(home.prompter.opened.size(), 1u);
    EXPECT_EQ(home.prompter.opened[0], (folder / "nl" / "index.html").string());

    test::TestHome bare("/nonexistent");
    bare.ctx->config.LanguageKELO = "xx";
    std::filesystem::remove_all(home.data() / "Docs");
    EXPECT_EQ(FindManual(*bare.ctx)->parent_path().filename(), "en"); // the manual shipped with the sources
}

} // namespace
} // namespace kelo
