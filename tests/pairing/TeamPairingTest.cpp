#include "pairing/PairingCommand.h"
#include "pairing/TeamPairing.h"

#include <sstream>

#include <gtest/gtest.h>

#include "model/TextUtil.h"
#include "pairing/EngineExchange.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

struct Seat {
    int table;
    int advers;
    int color;
    int result;
    bool operator==(const Seat&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seat& s) {
    return out << "table " << s.table << " vs " << s.advers << " colour " << s.color << " result " << s.result;
}

Seat SeatOf(const Tournament& t, int round, int ni) {
    const RONDE& e = t.joueurs.FindNodeByNi(ni)->Rondes.at(static_cast<std::size_t>(round - 1));
    return {e.Table, e.Advers, e.Color, e.Result};
}

// Round 1 played; round 2 is paired from the file. Player 3 plays on handicap
// tables, 8 is absent in round 2, 9 has withdrawn.
Tournament Team(std::string name = "Club - team") {
    Tournament t = test::TournamentBuilder(std::move(name))
                       .players(9)
                       .rounds(1)
                       .withdrawn(1, 9)
                       .handicapped(3)
                       .presence(8, ABSENT_ABSENT, "2")
                       .presence(9, ABSENT_FORFEIT)
                       .build();
    t.hdr.FirstTable = 11;
    return t;
}

class TeamPairingTest : public ::testing::Test {
  protected:
    Context& ctx() { return *home.ctx; }
    std::string Text(const char* key) { return ctx().Translate(key); }
    void WritePairing(const std::string& fileName, std::string_view content) {
        test::WriteFile(EngineFolder(ctx()) / fileName, content);
    }
    // No game of round 2 was written.
    static void ExpectUnpaired(const Tournament& t) {
        ASSERT_EQ(t.RondesJouees, 2);
        for (const JOUEUR& p : t.joueurs)
            EXPECT_LE(p.Rondes.at(1).Advers, 0) << p.Ni;
    }

    test::TestHome home;
};

TEST_F(TeamPairingTest, FileBecomesTheRound) {
    Tournament t = Team();
    WritePairing("Club - team.R02.C01.txt", "4\r\n1 4\r\n\r\n5 2\r\n3 6  \r\n7 0\r\n");
    ASSERT_TRUE(ImportTeamPairing(ctx(), t, PairingRequest{}));
    EXPECT_TRUE(home.prompter.shown.empty());

    EXPECT_EQ(t.RondesJouees, 2);
    // Ordinary tables count from FirstTable (11) in file order; 3's game takes the first handy table.
    EXPECT_EQ(SeatOf(t, 2, 1), (Seat{11, 4, 1, RES_NONE}));
    EXPECT_EQ(SeatOf(t, 2, 4), (Seat{11, 1, -1, RES_NONE}));
    EXPECT_EQ(SeatOf(t, 2, 5), (Seat{12, 2, 1, RES_NONE}));
    EXPECT_EQ(SeatOf(t, 2, 2), (Seat{12, 5, -1, RES_NONE}));
    EXPECT_EQ(SeatOf(t, 2, 3), (Seat{1001, 6, 1, RES_NONE}));
    EXPECT_EQ(SeatOf(t, 2, 6), (Seat{1001, 3, -1, RES_NONE}));
    EXPECT_EQ(SeatOf(t, 2, 7), (Seat{TABLE_BYE, -1, 0, RES_BYE_1}));
    EXPECT_EQ(SeatOf(t, 2, 8).table, TABLE_ABSENT);
    EXPECT_EQ(SeatOf(t, 2, 9).table, TABLE_FORFEIT);
    for (const JOUEUR& p : t.joueurs)
        EXPECT_EQ(p.NbRound(), 2) << p.Ni;
    EXPECT_EQ(t.AppariementFait, 1);
    EXPECT_EQ(t.Modifie, MODIFIE_USER);
}

struct RefusedFile {
    const char* name;
    const char* content;
    const char* key;
    // The expected text from the translated parts.
    std::string (*text)(const Context&);
};

std::string T(const Context& ctx, const char* key) { return ctx.Translate(key); }

const RefusedFile kRefused[] = {
    {"fewer pairs than announced", "5\n1 4\n5 2\n3 6\n7 0\n", "_PAIRING_TEAM_NB_PAIRS",
     [](const Context& c) { return T(c, "_PAIRING_TEAM_NB_PAIRS") + " : 4/5"; }},
    {"a line that is not two numbers", "4\n1 4\n\nx 2\n3 6\n7 0\n", "_PAIRING_TEAM_UNKNOW",
     [](const Context& c) { return T(c, "_PAIRING_TEAM_UNKNOW") + " " + T(c, "_LIGNE") + " : 3 (x 2) "; }},
    {"an unknown player", "4\n1 4\n5 42\n3 6\n7 0\n", "_PAIRING_TEAM_UNKNOW",
     [](const Context& c) { return T(c, "_PAIRING_TEAM_UNKNOW") + " " + T(c, "_LIGNE") + " : 2 (5 42)"; }},
    {"white 0", "4\n1 4\n5 2\n3 6\n0 7\n", "_PAIRING_TEAM_UNKNOW",
     [](const Context& c) { return T(c, "_PAIRING_TEAM_UNKNOW") + " " + T(c, "_LIGNE") + " : 4 (0 7)"; }},
    {"a withdrawn player", "4\n1 4\n5 2\n3 6\n7 9\n", "_PAIRING_TEAM_FORFAIT",
     [](const Context& c) {
         return T(c, "_PAIRING_TEAM_FORFAIT") + " " + T(c, "_LIGNE") + " : 4 (9 Player0009, Test)";
     }},
    {"an absent player", "4\n1 4\n5 2\n3 6\n8 7\n", "_PAIRING_TEAM_ABSENT",
     [](const Context& c) {
         return T(c, "_PAIRING_TEAM_ABSENT") + " " + T(c, "_LIGNE") + " : 4 (8 Player0008, Test)";
     }},
    {"a player twice", "4\n1 4\n5 2\n3 6\n7 4\n", "_PAIRING_TEAM_DUPLICATE",
     [](const Context& c) { return T(c, "_PAIRING_TEAM_DUPLICATE") + " (4) " + T(c, "_LIGNE") + ":4"; }},
    {"a present player left out", "3\n1 4\n5 2\n3 6\n", "_PAIRING_TEAM_NOT_ALL",
     [](const Context& c) { return "\n" + T(c, "_PAIRING_TEAM_NOT_ALL") + " 7 (Player0007, Test))"; }},
};

TEST_F(TeamPairingTest, RefusedFilesLeaveTheRoundUnpaired) {
    for (const RefusedFile& c : kRefused) {
        SCOPED_TRACE(c.name);
        home.prompter.shown.clear();
        Tournament t = Team();
        WritePairing("Club - team.R02.C01.txt", c.content);
        EXPECT_FALSE(ImportTeamPairing(ctx(), t, PairingRequest{}));
        ASSERT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{c.key});
        EXPECT_EQ(home.prompter.shown[0].text, c.text(ctx()));
        EXPECT_EQ(home.prompter.shown[0].caption, Text("_PAIRING"));
        EXPECT_EQ(home.prompter.shown[0].icon, Icon::Warning);
        ExpectUnpaired(t);
    }
}

TEST_F(TeamPairingTest, MissingFileIsNamed) {
    Tournament t = Team();
    EXPECT_FALSE(ImportTeamPairing(ctx(), t, PairingRequest{}));
    ASSERT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_ENVOI_FICHIER_INCONNU"});
    EXPECT_EQ(home.prompter.shown[0].text, Text("_ENVOI_FICHIER_INCONNU") + " 'Club - team.R02.C01.txt'");
    ExpectUnpaired(t);
}

TEST_F(TeamPairingTest, NoPlayersNoRound) {
    Tournament t = test::TournamentBuilder("Club - team").build();
    EXPECT_FALSE(ImportTeamPairing(ctx(), t, PairingRequest{}));
    EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_PAS_DE_JOUEURS"});
    EXPECT_EQ(t.RondesJouees, 0);
}

TEST_F(TeamPairingTest, FileNameStaysInTheEngineFolder) {
    struct Case {
        const char* tournament; // code page 1252
        const char* file;       // UTF-8
    };
    const Case cases[] = {
        {"../x - team", "x - team.R02.C01.txt"},
        {"\xC9quipe/1 - team", "\xC3\x89quipe1 - team.R02.C01.txt"},
    };
    for (const Case& c : cases) {
        Tournament t = Team(c.tournament);
        t.RondesJouees = 2;
        EXPECT_EQ(TeamPairingPath(ctx(), t), EngineFolder(ctx()) / c.file) << c.tournament;
    }

    // A file where the unclean name would lead is never read.
    const std::string good = "4\n1 4\n5 2\n3 6\n7 0\n";
    test::WriteFile(EngineFolder(ctx()).parent_path() / "x - team.R02.C01.txt", good);
    Tournament outside = Team("../x - team");
    EXPECT_FALSE(ImportTeamPairing(ctx(), outside, PairingRequest{}));
    EXPECT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{"_ENVOI_FICHIER_INCONNU"});

    WritePairing("x - team.R02.C01.txt", good);
    Tournament inside = Team("../x - team");
    EXPECT_TRUE(ImportTeamPairing(ctx(), inside, PairingRequest{}));
}

struct ReadCase {
    const char* name;
    std::string bytes;
    int declared;
    std::vector<std::pair<int, int>> pairs;
    int badLine;
};

TEST(TeamPairingFileTest, ReaderTakesWhatItCanAndStopsAtTheFirstBadLine) {
    const ReadCase cases[] = {
        {"empty", "", 0, {}, 0},
        {"blanks, empty lines, no last line end", "2\r\n 1 2 \r\n\r\n3 0", 2, {{1, 2}, {3, 0}}, 0},
        {"numbers as %d %d reads them", "1\n+12-5 and more\n", 1, {{12, -5}}, 0},
        {"first line not a number", "x\n1 2\n", 0, {{1, 2}}, 0},
        {"one number", "2\n1 2\n\n7\n3 4\n", 2, {{1, 2}}, 3},
        {"a number beyond an int", "1\n99999999999 1\n", 1, {}, 1},
        {"binary", std::string("\0\xFF\n\0 1\n", 7), 0, {}, 1},
    };
    for (const ReadCase& c : cases) {
        std::istringstream in(c.bytes);
        const TeamPairingFile file = ReadTeamPairingFile(in);
        EXPECT_EQ(file.declared, c.declared) << c.name;
        EXPECT_EQ(file.pairs, c.pairs) << c.name;
        EXPECT_EQ(file.badLine, c.badLine) << c.name;
    }
}

TEST(TeamPairingFileTest, BadLineIsShownCut) {
    std::istringstream in("1\n" + std::string(500, 'z') + "\n");
    const TeamPairingFile file = ReadTeamPairingFile(in);
    EXPECT_EQ(file.badLine, 1);
    EXPECT_EQ(file.badText, std::string(80, 'z'));
}

} // namespace
} // namespace kelo
