// kelo-cli new and set: the settings dialog's fields and checks from the command line.

#include <filesystem>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "model/Codes.h"
#include "support/Process.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

using Json = nlohmann::json;

class CliSettings : public ::testing::Test {
  protected:
    test::ProcessResult Cli(std::vector<std::string> args) {
        return test::RunKeloCli(home.path().string(), std::move(args));
    }
    Json Header() {
        const auto r = Cli({"dump", file});
        EXPECT_EQ(r.status, 0) << r.err;
        return Json::parse(r.out)["header"];
    }
    // A plain Swiss that new accepts, with more options after it.
    std::vector<std::string> NewSwiss(std::vector<std::string> more) {
        std::vector<std::string> args = {"new",   file,       "--name", "Open",    "--logo",     "CREB",  "--type",
                                         "swiss", "--rounds", "5",      "--start", "01/03/2024", "--end", "05/03/2024"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    test::TempDir home;
    std::string file = (home / "open.kelo").string();
};

TEST_F(CliSettings, NewStoresEveryPage) {
    // clang-format off
    const auto r = Cli({"new", file, "--name", "Open d'\xC3\x89t\xC3\xA9", "--organiser", "Cercle", "--logo", "CREB",
                        "--place", "Huy", "--arbiter", "Anna", "--deputy-arbiter", "Bert", "--type", "swiss_321",
                        "--rounds", "4", "--start", "01/07/2024", "--end", "07/07/2024", "--rate", "rapid",
                        "--time-control", "2", "--time-control-text", "15+5", "--federation", "NATB", "--tie-breaks",
                        "fide-reg", "--rating", "highest", "--bye", "0.5", "--colour-order", "black", "--equal-order",
                        "alpha", "--first-table", "3", "--321-win", "3", "--321-draw", "1.5", "--321-loss", "1",
                        "--321-bye", "2", "--321-presence", "0.5", "--321-presence-bye", "on", "--american-presence",
                        "var1", "--american-rating-stakes", "off", "--meet-again", "on", "--absence-half", "on",
                        "--absence-count", "2", "--absence-until", "3", "--categories", "elo", "--separate-categories",
                        "on", "--category-limits", "1600,2000", "--extra-points", "2000:1,1800:0.5", "--fide", "on",
                        "--fide-arbiter1", "4600010", "--fide-email", "td@club.be", "--fide-remarks", "None",
                        "--fide-ids", "111:1-4"});
    // clang-format on
    ASSERT_EQ(r.status, 0) << r.err;

    const auto info = test::TabSeparatedRows(Cli({"info", file}).out);
    ASSERT_GE(info.size(), 3u);
    EXPECT_EQ(info[0][1], "Open d'\xC3\x89t\xC3\xA9");
    EXPECT_EQ(info[2][1], "4");

    const Json h = Header();
    EXPECT_EQ(h["Organisateur"], "Cercle");
    EXPECT_EQ(h["Lieu"], "Huy");
    EXPECT_EQ(h["Arbitre2"], "Bert");
    EXPECT_EQ(h["Type"], SWISS_321);
    // 6 days over 3 gaps: 2 days apart.
    EXPECT_EQ(h["Dates"], Json::array({"01/07/2024", "03/07/2024", "05/07/2024", "07/07/2024"}));
    EXPECT_EQ(h["StdTournoi"], 1);
    EXPECT_EQ(h["Cadence"], 1);
    EXPECT_EQ(h["CadenceAutre"], "15+5");
    EXPECT_EQ(h["Federation"], 2);
    EXPECT_EQ(h["Departages"], Json::array({4, 1, 8, 13, 10}));
    EXPECT_EQ(h["EloUsed"], 2);
    EXPECT_EQ(h["ByeValue"], 2) << "a 3-2-1 bye is worth its own value";
    EXPECT_EQ(h["ApparOrder"], 1);
    EXPECT_EQ(h["EloEqual"], 0);
    EXPECT_EQ(h["FirstTable"], 3);
    // Points times four.
    EXPECT_EQ(h["Sw321Win"], 12);
    EXPECT_EQ(h["Sw321Nul"], 6);
    EXPECT_EQ(h["Sw321Los"], 4);
    EXPECT_EQ(h["Sw321Bye"], 8);
    EXPECT_EQ(h["Sw321Pre"], 2);
    EXPECT_EQ(h["Sw321PreBye"], 1);
    EXPECT_EQ(h["SW_AmerPresence"], 3);
    EXPECT_EQ(h["SW_EloR1"], 0);
    EXPECT_EQ(h["PlusieursRencontres"], 1);
    EXPECT_EQ(h["AbsValue"], 1);
    EXPECT_EQ(h["AbsNbFois"], 2);
    EXPECT_EQ(h["AbsJusque"], 3);
    EXPECT_EQ(h["Categorie"], 1);
    EXPECT_EQ(h["CatSepares"], 1);
    EXPECT_EQ(h["Val1"][0], "+2000");
    EXPECT_EQ(h["Val1"][2], "1600");
    EXPECT_EQ(h["Pts"], Json::array({4, 2, 0, 0}));
    EXPECT_EQ(h["Elo"], Json::array({2000, 1800, 0, 0}));
    EXPECT_EQ(h["FideHomolog"], 1);
    EXPECT_EQ(h["FideArbitre1"], "4600010");
    EXPECT_EQ(h["FideRemarques"], "None");
    EXPECT_EQ(h["FideIdId"][0], 111);
    EXPECT_EQ(h["FideIdAA"][0], 4);
}

TEST_F(CliSettings, SetChangesTheSettingsAndARoundRobinTakesItsRounds) {
    ASSERT_EQ(Cli({"new", file, "--name", "Robin", "--logo", "601", "--type", "robin", "--start", "01/03/2024", "--end",
                   "05/03/2024"})
                  .status,
              0);
    EXPECT_EQ(Header()["NbRondes"], 0) << "no player yet";
    const auto add = [this](const char* name) { ASSERT_EQ(Cli({"player", "add", file, "--name", name}).status, 0); };
    for (const char* name : {"Aa, A", "Bb, B", "Cc, C"})
        add(name);

    auto r = Cli({"set", file, "--place", "Spa"});
    ASSERT_EQ(r.status, 0) << r.err;
    Json h = Header();
    // 3 players: 2 pairs of seats, 2 x 2 - 1 rounds over 4 days, 2 days apart.
    EXPECT_EQ(h["NbRondes"], 3);
    EXPECT_EQ(h["Dates"], Json::array({"01/03/2024", "03/03/2024", "05/03/2024"}));
    EXPECT_EQ(h["Lieu"], "Spa");

    for (const char* name : {"Dd, D", "Ee, E"})
        add(name);
    r = Cli({"set", file, "--place", "Huy"});
    EXPECT_EQ(r.status, 1) << "5 rounds now, 3 dates";
    EXPECT_EQ(r.err.rfind("_NOMBRE_DE_DATES_DIFFERENT", 0), 0u) << r.err;
    EXPECT_EQ(Header()["Lieu"], "Spa") << "a refused set saves nothing";

    r = Cli({"set", file, "--place", "Huy", "--start", "01/03/2024", "--end", "05/03/2024"});
    ASSERT_EQ(r.status, 0) << r.err;
    h = Header();
    EXPECT_EQ(h["NbRondes"], 5);
    EXPECT_EQ(h["Dates"], Json::array({"01/03/2024", "02/03/2024", "03/03/2024", "04/03/2024", "05/03/2024"}));

    EXPECT_EQ(Cli({"set", file, "--tie-breaks", "fide-irr"}).status, 2) << "a Swiss preset";
    ASSERT_EQ(
        Cli({"set", file, "--tie-breaks", "8,9", "--dates", "1/3/2024,1/3/2024,2/3/2024,3/3/2024,5/3/2024"}).status, 0);
    h = Header();
    EXPECT_EQ(h["Departages"], Json::array({8, 9, 0, 0, 0}));
    EXPECT_EQ(h["TbPersonel"], TB_PERSO_USER);
    EXPECT_EQ(h["Dates"][1], "01/03/2024");
}

TEST_F(CliSettings, RefusedNewWritesNoFile) {
    struct Case {
        std::vector<std::string> more;
        int status;
        const char* key;
    };
    const Case cases[] = {
        {{"--type", "swiss_dbl", "--rounds", "7"}, 1, "_DOUBLE_RONDE"},
        {{"--type", "swiss_321", "--forbidden", "players", "--forbidden-players", "1,2"}, 1, "_EXCLUSIONS_NO_01"},
        {{"--absence-half", "on", "--absence-count", "5"}, 1, "_ABS_NBFOIS_ERROR"},
        {{"--logo", ""}, 1, "_PAS_DE_CLUB"},
        {{"--name", ""}, 1, "_PAS_DE_NOM_DE_TOURNOI"},
        {{"--logo", "C.R.E.B."}, 1, "_ONLY_10_ALPHANUM"},
        {{"--dates", "01/03/2024,09/03/2024"}, 1, "_DATE_LIMITE"},
        {{"--fide", "on"}, 1, "_MATRICULE_FIDE_OBLIGATOIRE"},
        {{"--type", "chess"}, 2, "_CLI_USAGE"},
        {{"--start", "30/02/2024"}, 2, "_CLI_USAGE"},
        {{"--extra-points", "2000:-1"}, 2, "_CLI_USAGE"},
    };
    for (const Case& c : cases) {
        const auto r = Cli(NewSwiss(c.more));
        EXPECT_EQ(r.status, c.status) << c.key << "\n" << r.err;
        EXPECT_EQ(r.err.rfind(c.key, 0), 0u) << r.err;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.key;
    }
}

TEST_F(CliSettings, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    ASSERT_EQ(Cli(NewSwiss({})).status, 0);
    auto r = Cli(NewSwiss({"--name", "Other"}));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("_SAUVER_CONFIRMER", 0), 0u) << r.err;
    EXPECT_EQ(Header()["Tournoi"], "Open");

    r = Cli(NewSwiss({"--name", "Other", "--yes"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Header()["Tournoi"], "Other");
}

} // namespace
} // namespace kelo
