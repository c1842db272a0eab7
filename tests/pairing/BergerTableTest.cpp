// The Berger table: the FIDE tables, the rotation that builds them, what a
// round robin needs from them, and how each type walks through the cycle.

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <utility>

#include "model/Codes.h"
#include "pairing/BergerTable.h"
#include "pairing/RobinSchedule.h"

namespace kelo {
namespace {

std::string Text(const BergerTable& table) {
    std::string text;
    for (const BergerRound& round : table) {
        if (!text.empty()) text += " / ";
        for (std::size_t j = 0; j < round.size(); ++j)
            text += (j ? " " : "") + std::to_string(round[j].white) + "-" + std::to_string(round[j].black);
    }
    return text;
}

TEST(BergerTable, FideTables) {
    const struct {
        int n;
        const char* table;
    } cases[] = {
        {1, "1-2"},
        {2, "1-4 2-3 / 4-3 1-2 / 2-4 3-1"},
        {3, "1-6 2-5 3-4 / 6-4 5-3 1-2 / 2-6 3-1 4-5 / 6-5 1-4 2-3 / 3-6 4-2 5-1"},
        {4, "1-8 2-7 3-6 4-5 / 8-5 6-4 7-3 1-2 / 2-8 3-1 4-7 5-6 / 8-6 7-5 1-4 2-3 / 3-8 4-2 5-1 6-7 / "
            "8-7 1-6 2-5 3-4 / 4-8 5-3 6-2 7-1"},
        {5, "1-10 2-9 3-8 4-7 5-6 / 10-6 7-5 8-4 9-3 1-2 / 2-10 3-1 4-9 5-8 6-7 / 10-7 8-6 9-5 1-4 2-3 / "
            "3-10 4-2 5-1 6-9 7-8 / 10-8 9-7 1-6 2-5 3-4 / 4-10 5-3 6-2 7-1 8-9 / 10-9 1-8 2-7 3-6 4-5 / "
            "5-10 6-4 7-3 8-2 9-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(BuildBergerTable(c.n)), c.table) << 2 * c.n << " seats";
    EXPECT_TRUE(BuildBergerTable(0).empty());
}

// The table written down as rotations: base rows in rotation order, then the
// cycle interleaves them and turns board 1 round in every other round.
BergerTable ByRotation(int n) {
    const int seats = 2 * n;
    const int m = seats - 1;
    std::vector<BergerRound> rows;
    for (int k = 0; k < m; ++k) {
        BergerRound row;
        row.push_back({k + 1, seats});
        for (int j = 1; j < n; ++j) {
            if (k == 0) {
                row.push_back({j + 1, seats - j});
                continue;
            }
            const int h = (k + 1 + j) % m;
            const int black = j == 1 ? k : rows.back()[static_cast<std::size_t>(j - 1)].black;
            row.push_back({h == 0 ? m : h, black});
        }
        rows.push_back(row);
    }
    BergerTable table;
    for (int c = 0; c < m; ++c) {
        BergerRound round = rows[static_cast<std::size_t>(c % 2 == 0 ? c / 2 : n + (c - 1) / 2)];
        if (c % 2 == 1) std::swap(round[0].white, round[0].black);
        table.push_back(round);
    }
    return table;
}

TEST(BergerTable, SameBoardsAsTheRotationFrom4To20Seats) {
    for (int n = 2; n <= 10; ++n)
        EXPECT_EQ(BuildBergerTable(n), ByRotation(n)) << 2 * n << " seats";
}

TEST(BergerTable, EverySeatMeetsEveryOtherOnceWithColoursAsEvenAsPossible) {
    for (int n = 2; n <= 10; ++n) {
        const int seats = 2 * n;
        const BergerTable table = BuildBergerTable(n);
        ASSERT_EQ(table.size(), static_cast<std::size_t>(seats - 1));
        std::set<std::pair<int, int>> met;
        std::vector<std::string> colours(static_cast<std::size_t>(seats + 1));
        for (const BergerRound& round : table) {
            ASSERT_EQ(round.size(), static_cast<std::size_t>(n));
            EXPECT_TRUE(round[0].white == seats || round[0].black == seats) << "the fixed seat is on board 1";
            for (const BergerBoard& b : round) {
                EXPECT_TRUE(met.insert(std::minmax(b.white, b.black)).second) << b.white << "-" << b.black;
                colours[static_cast<std::size_t>(b.white)] += 'W';
                colours[static_cast<std::size_t>(b.black)] += 'B';
            }
        }
        EXPECT_EQ(met.size(), static_cast<std::size_t>(seats * (seats - 1) / 2)) << "every pair, once";
        for (int s = 1; s <= seats; ++s) {
            const std::string& c = colours[static_cast<std::size_t>(s)];
            ASSERT_EQ(c.size(), static_cast<std::size_t>(seats - 1)) << "one game a round for seat " << s;
            int repeats = 0;
            for (std::size_t i = 1; i < c.size(); ++i)
                repeats += c[i] == c[i - 1];
            // The fixed seat alternates from black; the others repeat a colour once at most.
            EXPECT_LE(repeats, s == seats ? 0 : 1) << seats << " seats, seat " << s << ": " << c;
        }
        EXPECT_EQ(colours[static_cast<std::size_t>(seats)].front(), 'B');
    }
}

TEST(RobinSchedule, EachTypeWalksTheCycleItsWay) {
    // 8 seats; cycle round 1 (the second) is 8-5 6-4 7-3 1-2.
    const struct {
        int type;
        int roundIndex;
        int colourOfSeat8; // 0 outside the schedule
    } cases[] = {
        {ROBIN, 1, 1},      {ROBIN, 7, 0},      // one cycle of 7 rounds
        {ROBIN_DBL, 2, 1},  {ROBIN_DBL, 3, -1}, // rounds 3 and 4 both play cycle round 1, the second reversed
        {ROBIN_DBL, 14, 0}, {ROBIN_AR, 1, 1},   {ROBIN_AR, 8, -1}, // round 9 plays cycle round 1 again, reversed
        {ROBIN_AR, 14, 0},
    };
    for (const auto& c : cases) {
        const RobinSchedule s = MakeRobinSchedule(c.type, 4);
        const std::vector<SeatPlace> places = SeatPlaces(s, c.roundIndex);
        EXPECT_EQ(SeatColour(s, c.roundIndex, 8), c.colourOfSeat8) << c.type << " / " << c.roundIndex;
        EXPECT_EQ(places[8].colour, c.colourOfSeat8);
        if (c.colourOfSeat8 == 0) {
            EXPECT_EQ(SeatBoard(s, c.roundIndex, 8), 0);
            continue;
        }
        EXPECT_EQ(SeatBoard(s, c.roundIndex, 8), 1);
        EXPECT_EQ(SeatBoard(s, c.roundIndex, 2), 4);
        EXPECT_EQ(SeatColour(s, c.roundIndex, 2), -c.colourOfSeat8) << "seat 2 is black on board 4 when 8 is white";
        EXPECT_EQ(places[6].opponent, 4);
        EXPECT_EQ(places[6].board, 2);
    }
}

} // namespace
} // namespace kelo
