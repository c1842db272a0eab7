#pragma once
// How the rounds of a round robin walk through its Berger cycle, and where a
// seat sits in a given round.

#include <vector>

#include "pairing/BergerTable.h"

namespace kelo {

struct RobinSchedule {
    int type = 0;      // ROBIN, ROBIN_DBL or ROBIN_AR
    BergerTable table; // one cycle
};
[[nodiscard]] RobinSchedule MakeRobinSchedule(int type, int n);

// A seat's place in one tournament round; board 0 when the round or the seat
// is outside the schedule.
struct SeatPlace {
    int board = 0;    // 1-based
    int opponent = 0; // seat
    int colour = 0;   // 1 white, -1 black, after the reversal of the type
};
// The places of every seat of a 0-based tournament round, indexed by seat.
[[nodiscard]] std::vector<SeatPlace> SeatPlaces(const RobinSchedule& s, int roundIndex);
[[nodiscard]] int SeatBoard(const RobinSchedule& s, int roundIndex, int seat);
[[nodiscard]] int SeatColour(const RobinSchedule& s, int roundIndex, int seat);

} // namespace kelo
