// Pages and listings made from the command line as an arbiter scripts them.

#include <gtest/gtest.h>

#include "model/TournamentFile.h"
#include "support/Process.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

namespace fs = std::filesystem;

struct Published {
    test::TempDir home;
    std::string file;

    explicit Published(Tournament t) : file((home / "Open.kelo").string()) {
        test::WriteFile(file, WriteTournament(t));
    }
    test::ProcessResult operator()(std::vector<std::string> args) const { return test::RunKeloCli(home.path(), args); }
};

Tournament Swiss(int players, int rounds) {
    Tournament t = test::TournamentBuilder("Open 2024").players(players).rounds(rounds).build();
    t.joueurs[1].Nom = "<img src=x onerror=alert(1)>";
    return t;
}

TEST(CliPublish, CompletePageGoesToTheHtmlFolderWithItsStyleSheet) {
    const Published cli(Swiss(6, 2));
    const auto written = cli({"export", cli.file, "html"});
    ASSERT_EQ(written.status, 0) << written.err;
    // The HTML folder of a first run's settings.
    const fs::path page = cli.home / "Html" / "Open_2024.html";
    EXPECT_EQ(written.out, page.string() + "\n");
    const std::string html = test::ReadFile(page);
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<img src=x"), std::string::npos);
    EXPECT_TRUE(fs::exists(page.parent_path() / "Logos" / "kelonew.css"));
    EXPECT_TRUE(fs::exists(page.parent_path() / "Flags" / "BEL.gif"));
}

TEST(CliPublish, RoundPagesTakeTheRoundAsked) {
    const Published cli(Swiss(6, 2));
    const std::string out = (cli.home / "alpha.html").string();
    const auto written = cli({"export", cli.file, "pairings-alpha", "--round", "1", "--out", out});
    ASSERT_EQ(written.status, 0) << written.err;
    const std::string html = test::ReadFile(out);
    EXPECT_NE(html.find("id='Round1'"), std::string::npos);
    EXPECT_EQ(html.find("id='Round2'"), std::string::npos);
}

TEST(CliPublish, SectionsChosenForOneRun) {
    const Published cli(Swiss(4, 1));
    const std::string out = (cli.home / "page.html").string();
    ASSERT_EQ(cli({"export", cli.file, "html", "--sections", "clas", "--out", out}).status, 0);
    const std::string html = test::ReadFile(out);
    EXPECT_NE(html.find("tableClassement"), std::string::npos);
    EXPECT_EQ(html.find("tableLiens"), std::string::npos);
    EXPECT_EQ(html.find("id='Fiches'"), std::string::npos);
}

TEST(CliPublish, RefusalsWriteNothing) {
    struct Case {
        Tournament t;
        std::vector<std::string> args;
        std::string key;
    };
    Case cases[] = {
        {test::TournamentBuilder("Open 2024").build(), {"export", "", "html"}, "_PAS_DE_JOUEURS"},
        {Swiss(4, 0), {"export", "", "rounds"}, "_PAS_DE_RONDE_EN_COURS"},
        {Swiss(4, 1), {"export", "", "berger"}, "_PAGE_PAS_ROUND_ROBIN"},
        {Swiss(4, 0), {"listing", "", "results", "--text", "x.txt"}, "_PAS_DE_RONDE_EN_COURS"},
    };
    for (Case& c : cases) {
        const Published cli(std::move(c.t));
        c.args[1] = cli.file;
        const auto refused = cli(c.args);
        EXPECT_EQ(refused.status, 1) << c.key;
        EXPECT_EQ(refused.err.rfind(c.key + ": ", 0), 0u) << refused.err;
        EXPECT_TRUE(refused.out.empty());
        for (const auto& entry : fs::directory_iterator(cli.home.path()))
            EXPECT_NE(entry.path().extension(), ".html") << entry.path();
    }
}

TEST(CliPublish, UsageErrors) {
    const Published cli(Swiss(4, 1));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"export", cli.file, "poster"},
                                                 {"export", cli.file, "rounds", "--round", "0"},
                                                 {"export", cli.file, "rounds", "--round", "3"},
                                                 {"export", cli.file, "html", "--sections", "clas,nope"},
                                                 {"listing", cli.file, "general"},
                                                 {"listing", cli.file, "general", "--text", "a", "--csv", "b"},
                                                 {"listing", cli.file, "podium", "--text", "a"}})
        EXPECT_EQ(cli(args).status, 2) << args[2];
}

TEST(CliPublish, ListingsAsTextCsvAndPdf) {
    const Published cli(Swiss(6, 2));
    const std::string text = (cli.home / "grid.txt").string();
    ASSERT_EQ(cli({"listing", cli.file, "grid", "--text", text}).status, 0);
    EXPECT_NE(test::ReadFile(text).find("Player0001, Test"), std::string::npos);

    const std::string csv = (cli.home / "view.csv").string();
    ASSERT_EQ(cli({"listing", cli.file, "view", "--csv", csv}).status, 0);
    EXPECT_NE(test::ReadFile(csv).find(";Player0001, Test;"), std::string::npos);

    const std::string pdf = (cli.home / "pairings.pdf").string();
    const auto printed = cli({"listing", cli.file, "pairings-table", "--pdf", pdf});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(test::ReadFile(pdf).rfind("%PDF", 0), 0u);
}

} // namespace
} // namespace kelo
