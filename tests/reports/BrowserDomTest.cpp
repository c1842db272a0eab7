// The complete page of a 40-player, 7-round Swiss as a browser builds it: rows,
// pairings and hostile names checked in the DOM that headless Chromium dumps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <unistd.h>

#include "pairing/PairingView.h"
#include "reports/PageFixture.h"
#include "support/Process.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> FindProgram(std::initializer_list<const char*> names) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::vector<std::string> dirs;
    for (std::string dir; std::getline(folders, dir, ':');)
        dirs.push_back(dir);
    for (const char* name : names)
        for (const std::string& dir : dirs)
            if (::access((fs::path(dir) / name).c_str(), X_OK) == 0) return (fs::path(dir) / name).string();
    return std::nullopt;
}

class BrowserDom : public testing::Test {
  protected:
    void SetUp() override {
        t_ = test::TournamentBuilder("Open <Test> 2024").players(40).rounds(7).build();
        t_.joueurs[4].Nom = "<img src=x onerror=\"document.title='hacked'\">";
        t_.joueurs[7].Nom = "<script>document.title='hacked'</script>";
        t_.joueurs[9].Club = "</td></tr></table><b>broken</b>";
        page_ = dir_ / "open.html";
        test::WriteFile(page_, fixture_.CompletePage(t_, {CHECK_CLAS, CHECK_RESU, CHECK_PAIR, CHECK_FICH}));
    }

    test::PageFixture fixture_;
    test::TempDir dir_;
    Tournament t_;
    fs::path page_;
};

// The Ni of every player link in a part of the DOM, in order.
std::vector<int> LinkedPlayers(const std::string& dom) {
    static const std::regex link(R"re(href="#jou_(\d+)")re");
    std::vector<int> players;
    for (auto it = std::sregex_iterator(dom.begin(), dom.end(), link); it != std::sregex_iterator(); ++it)
        players.push_back(std::stoi((*it)[1]));
    return players;
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const auto start = text.find(from);
    if (start == std::string::npos) return {};
    const auto end = text.find(to, start + from.size());
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// From a round's heading row to the next round's, or to the end of the table.
std::string RoundBlock(const std::string& dom, int round) {
    const auto start = dom.find("id=\"Round" + std::to_string(round) + "\"");
    if (start == std::string::npos) return {};
    auto end = dom.find("id=\"Round", start + 1);
    if (end == std::string::npos) end = dom.find("</table>", start);
    return dom.substr(start, end - start);
}

TEST_F(BrowserDom, StandingsPairingsAndHostileNames) {
    const auto browser = FindProgram({"chromium-headless-shell", "chromium", "chromium-browser"});
    if (!browser) GTEST_SKIP() << "no headless Chromium installed (scripts/setup installs chromium-headless-shell)";
    const auto run = test::RunProcess({*browser, "--headless", "--no-sandbox", "--disable-gpu", "--dump-dom",
                                       "--virtual-time-budget=2000", "file://" + page_.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& dom = run.out;

    // No script from data ran, and the names are shown as text.
    EXPECT_NE(dom.find("<title>Open &lt;Test&gt; 2024</title>"), std::string::npos);
    EXPECT_EQ(dom.find("hacked</title>"), std::string::npos);
    EXPECT_NE(dom.find("&lt;img src=x onerror=\"document.title='hacked'\"&gt;"), std::string::npos);
    EXPECT_NE(dom.find("&lt;script&gt;document.title='hacked'&lt;/script&gt;"), std::string::npos);
    EXPECT_EQ(dom.find("<b>broken</b>"), std::string::npos);

    // The standings rows in place order: the name links of the standings table.
    std::vector<const JOUEUR*> byPlace;
    for (const JOUEUR& p : t_.joueurs)
        byPlace.push_back(&p);
    std::stable_sort(byPlace.begin(), byPlace.end(),
                     [](const JOUEUR* a, const JOUEUR* b) { return a->Classement < b->Classement; });
    std::vector<int> expected;
    for (const JOUEUR* p : byPlace)
        expected.push_back(p->Ni);
    EXPECT_EQ(LinkedPlayers(Between(dom, "class=\"tableClassement\"", "class=\"tableResultats\"")), expected);

    // Every pairing of every round, white then black, in its round's block.
    for (int round = 1; round <= 7; ++round) {
        const std::string block = RoundBlock(dom, round);
        const std::vector<int> linked = LinkedPlayers(block);
        std::set<std::pair<int, int>> shown;
        for (std::size_t i = 0; i + 1 < linked.size(); i += 2)
            shown.insert({linked[i], linked[i + 1]});
        for (const PairingRow& row : PairingRows(fixture_.ctx(), t_, round))
            EXPECT_TRUE(shown.count({row.white.Ni, row.black.Ni}))
                << "round " << round << ": " << row.white.Ni << "-" << row.black.Ni;
    }
}

TEST_F(BrowserDom, TidyFindsNoErrors) {
    const auto tidy = FindProgram({"tidy"});
    if (!tidy) GTEST_SKIP() << "tidy is not installed (scripts/setup installs it)";
    const auto run = test::RunProcess({*tidy, "-q", "-e", "--input-encoding", "win1252", page_.string()});
    EXPECT_LT(run.status, 2) << run.err; // 1: warnings only
    EXPECT_EQ(run.err.find("Error:"), std::string::npos) << run.err;
}

} // namespace
} // namespace kelo
