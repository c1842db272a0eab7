#include "pairing/BergerTable.h"

#include <cstddef>

namespace kelo {

// Seats 1 .. 2N - 1 turn round the fixed seat 2N, which sits on board 1 and
// changes colour every round.
BergerTable BuildBergerTable(int n) {
    if (n < 1) return {};
    const int last = 2 * n;
    const int m = last - 1;
    const auto seat = [m](int x) { return x % m + 1; };
    BergerTable table(static_cast<std::size_t>(m));
    for (int c = 0; c < m; ++c) {
        BergerRound& round = table[static_cast<std::size_t>(c)];
        round.reserve(static_cast<std::size_t>(n));
        const int turning = seat(c * n);
        round.push_back(c % 2 == 0 ? BergerBoard{turning, last} : BergerBoard{last, turning});
        for (int j = 1; j < n; ++j)
            round.push_back({seat(j + c * n), seat(m - j + c * n)});
    }
    return table;
}

} // namespace kelo
