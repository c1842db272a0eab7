#include "pairing/RobinSchedule.h"

#include <cstddef>
#include <optional>

#include "model/Codes.h"

namespace kelo {
namespace {

struct CycleRound {
    const BergerRound& boards;
    bool reversed;
};

// ROBIN_DBL plays each cycle round twice in a row, the second time with the
// colours reversed; ROBIN_AR plays the whole cycle again, reversed.
std::optional<CycleRound> MapRound(const RobinSchedule& s, int roundIndex) {
    const int length = static_cast<int>(s.table.size());
    const int cycles = s.type == ROBIN_DBL || s.type == ROBIN_AR ? 2 : 1;
    if (roundIndex < 0 || roundIndex >= cycles * length) return std::nullopt;
    int c = roundIndex;
    bool reversed = false;
    if (s.type == ROBIN_DBL) {
        c = roundIndex / 2;
        reversed = roundIndex % 2 == 1;
    } else if (s.type == ROBIN_AR) {
        c = roundIndex % length;
        reversed = roundIndex >= length;
    }
    return CycleRound{s.table[static_cast<std::size_t>(c)], reversed};
}

SeatPlace WhitePlace(const BergerBoard& b, int board, bool reversed) { return {board, b.black, reversed ? -1 : 1}; }
SeatPlace BlackPlace(const BergerBoard& b, int board, bool reversed) { return {board, b.white, reversed ? 1 : -1}; }

SeatPlace FindSeat(const RobinSchedule& s, int roundIndex, int seat) {
    const auto round = MapRound(s, roundIndex);
    if (!round) return {};
    int board = 0;
    for (const BergerBoard& b : round->boards) {
        ++board;
        if (b.white == seat) return WhitePlace(b, board, round->reversed);
        if (b.black == seat) return BlackPlace(b, board, round->reversed);
    }
    return {};
}

} // namespace

RobinSchedule MakeRobinSchedule(int type, int n) { return {type, BuildBergerTable(n)}; }

std::vector<SeatPlace> SeatPlaces(const RobinSchedule& s, int roundIndex) {
    const std::size_t seats = s.table.empty() ? 0 : 2 * s.table.front().size();
    std::vector<SeatPlace> places(seats + 1); // seat 0 unused
    const auto round = MapRound(s, roundIndex);
    if (!round) return places;
    int board = 0;
    for (const BergerBoard& b : round->boards) {
        ++board;
        places[static_cast<std::size_t>(b.white)] = WhitePlace(b, board, round->reversed);
        places[static_cast<std::size_t>(b.black)] = BlackPlace(b, board, round->reversed);
    }
    return places;
}

int SeatBoard(const RobinSchedule& s, int roundIndex, int seat) { return FindSeat(s, roundIndex, seat).board; }
int SeatColour(const RobinSchedule& s, int roundIndex, int seat) { return FindSeat(s, roundIndex, seat).colour; }

} // namespace kelo
