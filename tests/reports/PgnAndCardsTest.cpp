// PGN tags and boards, and the name cards' markers.

#include <gtest/gtest.h>

#include "base/Folders.h"
#include "reports/HtmlEscape.h"
#include "reports/NameCards.h"
#include "reports/PgnExport.h"
#include "reports/ReportTournament.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

TEST(Pgn, TagValuesAndDates) {
    const std::pair<std::string, std::string> values[] = {{"Open \"B\"", "Open \\\"B\\\""},
                                                          {"C:\\dir\\", "C:\\\\dir\\\\"},
                                                          {"two\nlines\r", "two lines "},
                                                          {"\xE9t\xE9", "\xE9t\xE9"}};
    for (const auto& [text, expected] : values)
        EXPECT_EQ(PgnTagValue(text), expected) << text;
    const std::pair<std::string, std::string> dates[] = {
        {"15/01/2024", "2024.01.15"}, {"5-1-2024", "24.-2.5-"}, {"15/01", ".01.15"}, {"", ".."}};
    for (const auto& [text, expected] : dates)
        EXPECT_EQ(PgnDate(text), expected) << text;
}

TEST(Pgn, BoardsChosen) {
    test::TestHome home;
    const Tournament t = test::ReportTournament();
    const auto games = [&](const char* boards, int round) {
        const std::string text = PgnRoundText(*home.ctx, t, round, *BoardList::Parse(boards));
        std::vector<std::string> rounds;
        for (auto at = text.find("[Round \""); at != std::string::npos; at = text.find("[Round \"", at + 1))
            rounds.push_back(text.substr(at + 8, text.find('"', at + 8) - at - 8));
        return rounds;
    };
    using Rounds = std::vector<std::string>;
    EXPECT_EQ(games("", 1), (Rounds{"1.1", "1.2", "1.3"}));
    EXPECT_EQ(games(" 1 ; 3", 1), (Rounds{"1.1", "1.3"}));
    EXPECT_EQ(games("2-3,9", 1), (Rounds{"1.2", "1.3"}));
    EXPECT_EQ(games("", 4), (Rounds{"4.1", "4.2"})) << "the withdrawal and the absence have no game";
    const std::string round3 = PgnRoundText(*home.ctx, t, 3, *BoardList::Parse(""));
    EXPECT_NE(round3.find("[Result \"*\"]"), std::string::npos) << "a \"1/2-0\" has no PGN result";
    EXPECT_NE(round3.find("[Result \"1-0\"]"), std::string::npos);
}

class NameCards : public ::testing::Test {
  protected:
    test::TestHome home;
    Context& ctx = *home.ctx;
    Tournament t = test::ReportTournament();
    NameCardOptions options;
    const JOUEUR& marie = *t.joueurs.FindNodeByNi(1);
    const JOUEUR& jan = *t.joueurs.FindNodeByNi(4); // an IM
};

TEST_F(NameCards, MarkersOfACard) {
    options.ratingLine = CardLine::Five;
    options.clubLine = CardLine::Four;
    options.categoryLine = CardLine::Five;
    options.federation = NameCardOptions::Federation::Letters;
    options.numbering = true;
    const std::string card = CardText(t, marie, 7, options);
    EXPECT_NE(card.find(">7<"), std::string::npos);
    EXPECT_NE(card.find("Dupont, Marie" + std::string(14, ' ') + "&nbsp;&nbsp;&nbsp;(BEL)"), std::string::npos)
        << "padded to 27";
    EXPECT_NE(card.find("<td class='ligne'>Club: Cercle \x8A\x80\x9C</td>"), std::string::npos) << card;
    EXPECT_NE(card.find(Format("<td class='ligne'>ELO: %d&nbsp;&nbsp;&nbsp;Cat: ", marie.Elo)), std::string::npos)
        << card;
    EXPECT_EQ(card.find('['), std::string::npos) << "every marker replaced";
    EXPECT_NE(CardText(t, jan, 1, options).find("IM Peeters, Jan" + std::string(12, ' ') + "&nbsp;"), std::string::npos)
        << "the title, then the name padded to 24";
    options = {};
    const std::string bare = CardText(t, marie, 7, options);
    EXPECT_EQ(bare.find("ELO"), std::string::npos);
    EXPECT_EQ(bare.find(">7<"), std::string::npos);
}

TEST_F(NameCards, TextsAreEscaped) {
    EXPECT_EQ(HtmlEscape("<a href='x'>\"R&D\"</a>\xE9"), "&lt;a href=&#39;x&#39;&gt;&quot;R&amp;D&quot;&lt;/a&gt;\xE9");
    t.joueurs[0].Nom = "<script>x</script>";
    t.joueurs[0].Pays = "'><b>";
    options.federation = NameCardOptions::Federation::Flag;
    const std::string card = CardText(t, t.joueurs[0], 1, options);
    EXPECT_EQ(card.find("<script>"), std::string::npos);
    EXPECT_EQ(card.find("<b>"), std::string::npos);
}

TEST_F(NameCards, PageFromTheTemplates) {
    options.test = true;
    options.order = NameCardOptions::Order::Name;
    ctx.config.LanguageKELO = "nl";
    const auto page = NameCardsPage(ctx, t, options, "<html>\n<html lang='%s'>\n",
                                    "// comment [x]\n[TOURNOI]|[ORGANISATEUR]|[IMAGE]|[LOGO_FEDE]|[LOGO_CLUB]\n");
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->rfind("<html>\n<html lang='nl'>\nOpen d&#39;\xE9t\xE9 2024|Cercle &lt;Les Tours&gt; &amp; "
                          "Fous||Logos/FIDE.jpg|Logos/123.jpg\n",
                          0),
              0u)
        << *page;
    // The sample: the first two by name, each card upside down and upright.
    EXPECT_NE(page->find("Claes"), std::string::npos);
    EXPECT_NE(page->find("Dupont"), std::string::npos);
    EXPECT_EQ(page->find("Janssens"), std::string::npos);
    std::size_t copies = 0;
    for (auto at = page->find("class='nominette'"); at != std::string::npos;
         at = page->find("class='nominette'", at + 1))
        ++copies;
    EXPECT_EQ(copies, 4u);
    EXPECT_TRUE(page->ends_with("</body>\n</html>\n"));
}

} // namespace
} // namespace kelo
