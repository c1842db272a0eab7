#include "TrfReader.h"

#include "RoundState.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dutch {
namespace {

using Lines = std::vector<std::string>;

// Writes `text` from the 1-based `column` on, widening the line with blanks.
void Put(std::string& line, int column, std::string_view text) {
    const auto at = static_cast<std::size_t>(column - 1);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
}

std::string Patched(std::string line, int column, std::string_view text) {
    Put(line, column, text);
    return line;
}

std::string RightAligned(std::string_view text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

// A player line in the fixed columns; a round cell is the eight characters "oooo c r".
std::string PlayerLine(int id, std::string_view points, const std::vector<std::string>& cells = {},
                       std::string_view name = "Player, Test") {
    std::string line = "001";
    Put(line, 5, RightAligned(std::to_string(id), 4));
    Put(line, 15, name);
    Put(line, 49, "2000");
    Put(line, 81, RightAligned(points, 4));
    for (std::size_t r = 0; r < cells.size(); ++r)
        Put(line, 92 + 10 * static_cast<int>(r), cells[r]);
    return line;
}

// Two rounds played of three: 1-3 1-0 and 2-4 draw, then 4-1 draw and 3-2 0-1.
Lines Base() {
    return {"012 Test Open",
            "XXR 3",
            PlayerLine(1, "1.5", {"   3 w 1", "   4 b ="}),
            PlayerLine(2, "1.5", {"   4 w =", "   3 b 1"}),
            PlayerLine(3, "0.0", {"   1 b 0", "   2 w 0"}),
            PlayerLine(4, "1.0", {"   2 b =", "   1 w ="})};
}

Lines With(Lines lines, std::size_t line, std::string text) {
    lines[line - 1] = std::move(text);
    return lines;
}

Lines Plus(Lines lines, std::initializer_list<std::string> more) {
    lines.insert(lines.end(), more);
    return lines;
}

std::string Join(const Lines& lines, std::string_view end = "\n") {
    std::string text;
    for (const std::string& line : lines)
        text += line + std::string(end);
    return text;
}

Tournament Read(const std::string& text) {
    auto result = ReadTrf(text);
    if (const auto* error = std::get_if<TrfError>(&result)) {
        ADD_FAILURE() << "refused at " << error->line << ":" << error->column << ": "
                      << error->message;
        return {};
    }
    return std::get<Tournament>(std::move(result));
}

TrfError ReadError(const std::string& text) {
    auto result = ReadTrf(text);
    if (const auto* error = std::get_if<TrfError>(&result)) return *error;
    ADD_FAILURE() << "read without error";
    return {};
}

TEST(TrfReader, ReadsPlayersAndTheirRounds) {
    const Tournament t = Read(Join(
        Plus(With(Base(), 3, PlayerLine(1, "1.5", {"   3 w 1", "   4 b ="}, "Carlsen, Magnus")),
             {"### a comment", "022 Some City", "XXY unknown extension"})));
    EXPECT_EQ(t.name, "Test Open");
    EXPECT_EQ(t.totalRounds, 3);
    ASSERT_EQ(t.players.size(), 4u);
    const Player& first = t.players[0];
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.name, "Carlsen, Magnus");
    EXPECT_EQ(first.rating, 2000);
    EXPECT_EQ(first.points, 15);
    EXPECT_EQ(first.line, 3);
    ASSERT_EQ(first.rounds.size(), 3u);  // the round not yet played is there, blank
    EXPECT_EQ(first.rounds[0].opponent, 3);
    EXPECT_EQ(first.rounds[0].colour, Colour::White);
    EXPECT_EQ(first.rounds[0].result, '1');
    EXPECT_EQ(first.rounds[1].colour, Colour::Black);
    EXPECT_EQ(first.rounds[1].result, '=');
    EXPECT_EQ(first.rounds[2].opponent, 0);
    EXPECT_EQ(first.rounds[2].result, ' ');
    EXPECT_EQ(t.players[2].points, 0);
    EXPECT_FALSE(t.pointSystemGiven);
    EXPECT_TRUE(t.absent.empty());
}

TEST(TrfReader, HeaderRecordsOfBothGenerations) {
    const struct {
        Lines header;
        int rounds;
        Colour colour;
        bool byRank;
    } cases[] = {
        {{"XXR 5", "XXC white1"}, 5, Colour::White, false},
        {{"142 7", "152 B"}, 7, Colour::Black, false},
        {{"XXC RANK Black1 unknownword", "XXR 4"}, 4, Colour::Black, true},
        {{"XXR 6", "142 6"}, 6, Colour::None, false},
    };
    for (const auto& c : cases) {
        const Tournament t =
            Read(Join(Plus(c.header, {PlayerLine(1, "0.0"), PlayerLine(2, "0.0")})));
        EXPECT_EQ(t.totalRounds, c.rounds) << c.header[0];
        EXPECT_EQ(t.initialColour, c.colour) << c.header[0];
        EXPECT_EQ(t.pairByRank, c.byRank) << c.header[0];
    }
}

// Both cells of a game must tell the same story; letter codes may be lower-case. A game played
// may give less than a point between the two (0-0, 1/2-0), never more; a forfeit is a forfeit
// on both sides.
TEST(TrfReader, ResultsOfBothPlayersMustAgree) {
    const struct {
        char mine, theirs;
        bool agree;
    } cases[] = {
        {'1', '0', true},  {'=', '=', true},  {'+', '-', true},  {'-', '-', true},
        {'w', 'L', true},  {'D', 'd', true},  {'0', '0', true},  {'=', '0', true},
        {'0', '=', true},  {'L', 'l', true},  {'D', 'L', true},  {'1', '1', false},
        {'1', '=', false}, {'+', '+', false}, {'+', '0', false}, {'1', '-', false},
        {'D', '=', false}, {'W', '0', false}, {'L', '0', false},
    };
    for (const auto& c : cases) {
        const std::string text =
            Join({"XXR 1", PlayerLine(1, "0.0", {std::string("   2 w ") + c.mine}),
                  PlayerLine(2, "0.0", {std::string("   1 b ") + c.theirs})});
        const bool read = std::holds_alternative<Tournament>(ReadTrf(text));
        EXPECT_EQ(read, c.agree) << c.mine << " against " << c.theirs;
    }
}

// A finished tournament is commonly written without XXR: it then has the rounds it holds.
TEST(TrfReader, FinishedTournamentWithoutRoundCount) {
    Lines lines = Base();
    lines.erase(lines.begin() + 1);
    EXPECT_EQ(Read(Join(lines)).totalRounds, 2);
}

TEST(TrfReaderText, EveryLineEndCountsOneLine) {
    const Lines bad = With(Base(), 5, PlayerLine(3, "x.5", {"   1 b 0", "   2 w 0"}));
    const auto mixed = [](const Lines& lines) {
        const std::array<std::string_view, 3> ends = {"\r\n", "\r", "\n"};
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += lines[i] + std::string(ends[i % 3]);
        return text;
    };
    const std::vector<std::pair<std::string, std::string>> variants = {
        {"LF", Join(bad, "\n")},
        {"CRLF", Join(bad, "\r\n")},
        {"CR", Join(bad, "\r")},
        {"mixed", mixed(bad)},
        {"BOM", "\xEF\xBB\xBF" + Join(bad, "\r")},
    };
    for (const auto& [name, text] : variants) {
        const TrfError error = ReadError(text);
        EXPECT_EQ(error.line, 5) << name;
        EXPECT_EQ(error.column, 81) << name;
    }
    std::string unterminated = "\xEF\xBB\xBF" + mixed(Base());
    unterminated.pop_back();
    const Tournament t = Read(unterminated);
    EXPECT_EQ(t.name, "Test Open");
    ASSERT_EQ(t.players.size(), 4u);
    EXPECT_EQ(t.players[3].rounds[1].result, '=');
}

// Columns are characters: a UTF-8 name takes more bytes than columns, and the fields after it
// must still be found. A line that is not UTF-8 is code page 1252.
TEST(TrfReaderText, NamesInUtf8AndCodePage1252) {
    std::string utf8 = PlayerLine(1, "1.0", {"   2 w 1"}, "Mxller, Jxrg");
    utf8.replace(utf8.find("Mxller, Jxrg"), 12, "M\xC3\xBCller, J\xC3\xB6rg");
    const std::string cp1252 = PlayerLine(2, "0.0", {"   1 b 0"}, "\x8Akoda, J\xF6rg");
    const Tournament t = Read(Join({"XXR 3", utf8, cp1252}));
    ASSERT_EQ(t.players.size(), 2u);
    EXPECT_EQ(t.players[0].name, "M\xC3\xBCller, J\xC3\xB6rg");
    EXPECT_EQ(t.players[0].rating, 2000);
    EXPECT_EQ(t.players[0].points, 10);
    EXPECT_EQ(t.players[0].rounds[0].opponent, 2);
    EXPECT_EQ(t.players[1].name, "\xC5\xA0koda, J\xC3\xB6rg");
    EXPECT_EQ(t.players[1].rounds[0].result, '0');
}

// The round being paired follows the last one with a game or a pairing-allocated bye; its own
// cells, 240 records and XXZ say who is away.
TEST(TrfReaderAbsence, ByesOfTheRoundBeingPaired) {
    const Lines lines = {
        "XXR 3",
        PlayerLine(1, "1.5", {"   3 w 1", "   4 b ="}),
        PlayerLine(2, "1.5", {"   4 w =", "   3 b 1"}),
        PlayerLine(3, "0.0", {"   1 b 0", "   2 w 0", "0000 - z"}),
        PlayerLine(4, "1.0", {"   2 b =", "   1 w ="}),
        PlayerLine(5, "2.5", {"0000 - U", "0000 - H", "0000 - F"}),
        PlayerLine(6, "0.0", {"0000 - Z", "0000 - Z"}),
        "XXZ 1 5",  // 5 keeps the kind of bye its cell gives
        "240 H 003 2",
        "240 Z 002 4",  // another round: not the one being paired
    };
    const Tournament t = Read(Join(lines));
    EXPECT_EQ(t.absent, (std::set<int>{1, 2, 3, 5}));
    EXPECT_EQ(t.absentCode, (std::map<int, char>{{1, 'Z'}, {2, 'H'}, {3, 'Z'}, {5, 'F'}}));

    const Tournament onlyBye =
        Read(Join({"XXR 2", PlayerLine(1, "1.5", {"0000 - U", "0000 - H"})}));
    EXPECT_EQ(onlyBye.absentCode, (std::map<int, char>{{1, 'H'}}));
}

// What TRF producers write for a round without a game besides the TRF-16 letters: "=" half a
// point, "+" a full point, "-" nothing, read as H, F and Z, in the rounds played and in the
// round being paired. A forfeit against a named opponent stays a forfeit.
TEST(TrfReaderAbsence, SignsOfAGameWithoutOpponentAreByes) {
    const Lines lines = {
        "XXR 4",
        "XXS W=1 D=0.5",
        PlayerLine(1, "2.5", {"   2 w 1", "0000 - =", "   3 w +"}),
        PlayerLine(2, "1.5", {"   1 b 0", "0000 - +", "0000 - =", "0000 - -"}),
        // A bye of the round being paired counts in the points, as the points are checked.
        PlayerLine(3, "1.5", {"0000 - -", "     - +", "   1 b -", "0000 - ="}),
        PlayerLine(4, "1.0", {"0000 - -", "0000 - -", "0000 - -", "0000 - +"}),
    };
    const Tournament t = Read(Join(lines));
    ASSERT_EQ(t.players.size(), 4u);
    const auto results = [&t](std::size_t player) {
        std::string codes;
        for (const RoundCell& cell : t.players[player].rounds)
            codes += cell.result;
        return codes;
    };
    EXPECT_EQ(results(0), "1H+ ");
    EXPECT_EQ(results(1), "0FHZ");
    EXPECT_EQ(results(2), "ZF-H");
    EXPECT_EQ(t.players[2].rounds[2].opponent, 1);
    EXPECT_EQ(t.absent, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(t.absentCode, (std::map<int, char>{{2, 'Z'}, {3, 'H'}, {4, 'F'}}));

    // A result that only a game has still needs an opponent.
    const TrfError error = ReadError(Join(With(lines, 6, PlayerLine(4, "0.0", {"0000 - 0"}))));
    EXPECT_EQ(error.line, 6);
    EXPECT_EQ(error.column, 99);
    EXPECT_NE(error.message.find("needs an opponent"), std::string::npos) << error.message;
}

// A game whose two results make less than a point is still a game: each player has the points
// of his own result, and the two have met, with their colours.
TEST(TrfReader, AGameOfLessThanAPointIsPlayedByBoth) {
    const Lines lines = {
        "XXR 3",
        "XXS W=1 D=0.5",
        PlayerLine(1, "0.5", {"   2 w 0", "   3 b ="}),
        PlayerLine(2, "1.0", {"   1 b 0", "   4 w 1"}),
        PlayerLine(3, "0.0", {"   4 w 0", "   1 w 0"}),
        PlayerLine(4, "0.5", {"   3 b =", "   2 b 0"}),
    };
    const Tournament t = Read(Join(lines));
    const RoundState state = BuildRoundState(t, 3, true, {});
    ASSERT_EQ(state.entrants.size(), 4u);
    for (const Entrant& e : state.entrants) {
        EXPECT_EQ(e.colours.size(), 2u) << e.id;
        EXPECT_EQ(e.unplayedRounds, 0) << e.id;
        if (e.id == 1) {
            EXPECT_EQ(e.opponents, (std::vector<int>{2, 3}));
            EXPECT_EQ(e.history, "wb");
            EXPECT_EQ(e.realScore, 5);
        }
    }
}

TEST(TrfReaderExtensions, ForbiddenPairsAndAccelerations) {
    const Lines lines = Plus(Base(), {
                                         "XXP 4 1 3",
                                         "XXP 3 1",
                                         "260 001 003 2 4",
                                         "260 001 002 1 2",  // rounds 1-2 only: not round 3
                                         "XXA 0001  1.0  1.0  0.5",
                                         "XXA 0002  1.0       0.5",
                                         "250 1.0 001 002 0003 0009",
                                         "250 00.0 02.0 003 005 0004 0004",
                                     });
    const Tournament t = Read(Join(lines));
    EXPECT_EQ(t.forbidden, (std::vector<std::pair<int, int>>{{1, 3}, {1, 4}, {2, 4}, {3, 4}}));
    using Rounds = std::map<int, int>;
    EXPECT_EQ(t.acceleration.at(1), (Rounds{{1, 10}, {2, 10}, {3, 5}}));
    EXPECT_EQ(t.acceleration.at(2), (Rounds{{1, 10}, {3, 5}}));
    EXPECT_EQ(t.acceleration.at(3), (Rounds{{1, 10}, {2, 10}}));
    EXPECT_EQ(t.acceleration.at(4), (Rounds{{1, 10}, {2, 10}, {3, 20}}));
    EXPECT_EQ(t.acceleration.size(), 4u);
}

TEST(TrfReaderPoints, PointSystemRecords) {
    struct Values {
        int win, draw, loss, forfeitWin, forfeitLoss, pab, fullBye, halfBye, zeroBye;
        bool operator==(const Values&) const = default;
    };
    const struct {
        Lines records;
        Values expected;
    } cases[] = {
        {{"XXS W=3 D=1"}, {30, 10, 0, 30, 0, 10, 30, 10, 0}},
        // The later code wins: W=3 overrides FPB=0, D=2 overrides HPB=0.
        {{"XXS PAB=3", "XXS FPB=0 HPB=0 ZPB=0", "XXS W=3 D=2 WL=1 BL=1"},
         {30, 20, 10, 30, 0, 30, 30, 20, 0}},
        {{"XXS ww=1.5 BW=1.5 FL=-1 FW=.5"}, {15, 5, 0, 5, -10, 10, 10, 5, 0}},
        // The pairing-allocated bye is worth a win unless given.
        {{"162  W 3.0    D 1.0    L 0.0"}, {30, 10, 0, 30, 0, 30, 30, 10, 0}},
        {{"162 P 1.0 A 0.5 W 3.0"}, {30, 5, 0, 30, 5, 10, 30, 5, 5}},
    };
    for (const auto& c : cases) {
        const Tournament t =
            Read(Join(Plus(c.records, {"XXR 5", PlayerLine(1, "0.0"), PlayerLine(2, "0.0")})));
        const PointSystem& p = t.points;
        EXPECT_EQ((Values{p.win, p.draw, p.loss, p.forfeitWin, p.forfeitLoss, p.pab, p.fullBye,
                          p.halfBye, p.zeroBye}),
                  c.expected)
            << c.records.back();
        EXPECT_TRUE(t.pointSystemGiven);
    }
}

// Under a given point system the points must be what the results earn, acceleration aside; a
// blank result in a round already played is a zero-point bye.
TEST(TrfReaderPoints, PointsMustMatchTheResults) {
    const Lines threeOneZero = {
        "XXR 3",
        "XXS W=3 D=1 ZPB=1",
        PlayerLine(1, "4.0", {"   3 w 1", "   4 b ="}),
        PlayerLine(2, "4.0", {"   4 w =", "   3 b 1"}),
        PlayerLine(3, "0.0", {"   1 b 0", "   2 w 0"}),
        PlayerLine(4, "2.0", {"   2 b =", "   1 w ="}),
        PlayerLine(5, "2.0"),
        "XXA 0001  1.0  1.0",
    };
    EXPECT_EQ(Read(Join(threeOneZero)).players.size(), 5u);
    const TrfError missedByes = ReadError(Join(With(threeOneZero, 7, PlayerLine(5, "0.0"))));
    EXPECT_EQ(missedByes.line, 7);
    EXPECT_EQ(missedByes.column, 81);
    // Without a point system the file's points are taken as they are.
    EXPECT_EQ(Read(Join(With(Base(), 3, PlayerLine(1, "9.0", {"   3 w 1", "   4 b ="}))))
                  .players[0]
                  .points,
              90);
}

TEST(TrfReaderErrors, NamesLineAndColumn) {
    const auto p1 = [](std::string a, std::string b = "   4 b =") {
        return PlayerLine(1, "1.5", {std::move(a), std::move(b)});
    };
    const struct {
        const char* what;
        Lines lines;
        int line;
        int column;
        const char* says;
    } cases[] = {
        {"no player", {"012 Empty", "XXR 3"}, 1, 1, "no player"},
        {"no rounds anywhere", {PlayerLine(1, "0.0")}, 1, 1, "XXR missing"},
        {"duplicate", With(Base(), 4, PlayerLine(1, "1.5")), 4, 5, "already on line 3"},
        {"start number 0", With(Base(), 4, PlayerLine(0, "1.5")), 4, 5, "1 to 9999"},
        {"start number text", With(Base(), 4, "001    x"), 4, 5, "not a number"},
        {"rating", Plus(Base(), {Patched(PlayerLine(9, "0.0"), 49, "2a00")}), 7, 49, "rating"},
        {"points", With(Base(), 3, PlayerLine(1, "1,5")), 3, 81, "points"},
        {"unknown opponent", With(Base(), 3, p1("   3 w 1", "   9 b =")), 3, 102, "not a player"},
        {"himself", With(Base(), 3, p1("   1 w 1")), 3, 92, "himself"},
        {"not pointing back", With(Base(), 3, p1("   2 w 1")), 3, 92, "another opponent"},
        {"same colour", With(Base(), 3, p1("   3 b 1")), 3, 97, "same colour"},
        {"results disagree", With(Base(), 3, p1("   3 w +")), 3, 99, "does not match"},
        {"colour letter", With(Base(), 3, p1("   3 x 1")), 3, 97, "colour"},
        {"game without colour", With(Base(), 3, p1("   3 - 1")), 3, 97, "colour"},
        {"result letter", With(Base(), 3, p1("   3 w 5")), 3, 99, "unknown result"},
        {"result missing", With(Base(), 3, p1("   3 w  ")), 3, 99, "missing"},
        {"bye with opponent", With(Base(), 3, p1("   3 w U")), 3, 99, "opponent"},
        {"game without opponent", With(Base(), 3, p1("0000 - 1")), 3, 99, "needs an opponent"},
        {"misaligned block", With(Base(), 3, Patched(p1("   3 w 1"), 96, "x")), 3, 96, "blank"},
        {"more rounds than XXR", With(Base(), 2, "XXR 1"), 3, 102, "past"},
        {"XXR out of range", With(Base(), 2, "XXR 1000"), 2, 5, "1 to 999"},
        {"XXR and 142 disagree", Plus(Base(), {"142 4"}), 7, 5, "differs from line 2"},
        {"152 letter", Plus(Base(), {"152 X"}), 7, 5, "W or B"},
        {"XXP stranger", Plus(Base(), {"XXP 1 9"}), 7, 7, "does not exist"},
        {"XXZ stranger", Plus(Base(), {"XXZ 12"}), 7, 5, "does not exist"},
        {"XXA stranger", Plus(Base(), {"XXA 0009  1.0"}), 7, 5, "does not exist"},
        {"XXA points", Plus(Base(), {"XXA 0001  1.0  abc"}), 7, 15, "not a number"},
        {"260 stranger", Plus(Base(), {"260 001 003 1 9"}), 7, 15, "does not exist"},
        {"250 rounds reversed", Plus(Base(), {"250 1.0 3 2 1 4"}), 7, 11, "last round"},
        {"240 bye type", Plus(Base(), {"240 U 003 1"}), 7, 5, "F, H or Z"},
        {"240 against the cell",
         Plus(With(Base(), 5, PlayerLine(3, "0.0", {"   1 b 0", "   2 w 0", "0000 - Z"})),
              {"240 H 003 3"}),
         7, 11, "already has bye Z"},
        {"XXS code", Plus(Base(), {"XXS W=1 Q=1"}), 7, 9, "unknown points code"},
        {"XXS value", Plus(Base(), {"XXS W=x"}), 7, 7, "not a number"},
        {"colours scored apart", Plus(Base(), {"XXS WW=1 BW=0.5"}), 7, 10, "White and Black"},
        {"points against results",
         Plus(With(Base(), 6, PlayerLine(4, "1.5", {"   2 b =", "   1 w ="})), {"XXS W=1"}), 6, 81,
         "differ"},
    };
    for (const auto& c : cases) {
        const TrfError error = ReadError(Join(c.lines));
        EXPECT_EQ(error.line, c.line) << c.what << ": " << error.message;
        EXPECT_EQ(error.column, c.column) << c.what << ": " << error.message;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.what << ": " << error.message;
    }
}

// Short records must not multiply into unbounded work or memory.
TEST(TrfReaderErrors, RefusesWhatWouldGrowWithoutBound) {
    Lines many = {"XXR 999"};
    std::string everybody = "XXP";
    for (int id = 1; id <= 2100; ++id) {
        many.push_back(PlayerLine(id, "0.0"));
        everybody += " " + std::to_string(id);
    }
    EXPECT_NE(ReadError(Join(Plus(many, {everybody}))).message.find("too many"), std::string::npos);
    EXPECT_NE(ReadError(Join(Plus(many, {"250 1.0 001 999 0001 9999"}))).message.find("too many"),
              std::string::npos);
    const TrfError rounds =
        ReadError(Join({"XXR 5", PlayerLine(1, "0.0") + std::string(10000, ' ') + "x"}));
    EXPECT_EQ(rounds.column, 92 + 10 * 999);
}

// Every cut of a file that uses each record reads to a tournament or to an error that points
// inside the file; run under the address sanitizer this walks every end-of-data path.
TEST(TrfReaderErrors, EveryTruncationEndsCleanly) {
    const std::string text =
        "\xEF\xBB\xBF" + Join(Plus(Base(), {"XXC white1", "XXS W=1", "162 W 1.0", "XXP 1 2",
                                            "XXZ 3", "XXA 0001  1.0", "240 H 003 4",
                                            "250 1.0 001 002 0001 0002", "260 001 003 1 4"}),
                              "\r\n");
    for (std::size_t size = 0; size <= text.size(); ++size) {
        const auto result = ReadTrf(std::string_view(text).substr(0, size));
        if (const auto* error = std::get_if<TrfError>(&result)) {
            EXPECT_GE(error->line, 1) << size;
            EXPECT_GE(error->column, 1) << size;
            EXPECT_FALSE(error->message.empty()) << size;
        }
    }
}

}  // namespace
}  // namespace dutch
