#pragma once
// The Berger table of a round robin: the boards of every round of one cycle,
// seats numbered 1 .. 2N, white first.

#include <vector>

namespace kelo {

struct BergerBoard {
    int white = 0;
    int black = 0;

    bool operator==(const BergerBoard&) const = default;
};
using BergerRound = std::vector<BergerBoard>; // N boards; board 1 always holds seat 2N
using BergerTable = std::vector<BergerRound>; // 2N - 1 rounds

// The FIDE table for 2N seats (N >= 1); empty for N < 1.
[[nodiscard]] BergerTable BuildBergerTable(int n);

} // namespace kelo
