#pragma once
// What the round entries tell about the rounds: pending, done, out.

#include "model/Tournament.h"

namespace kelo {

struct RoundCount {
    int pending = 0;
    int done = 0;
    int out = 0;
};

// Round index i is 0-based.
[[nodiscard]] RoundCount RoundCounts(const Tournament& t, int i);
// The last round (1-based) holding a result; 0 when none.
[[nodiscard]] int ComputeDerniereRonde(const Tournament& t);
[[nodiscard]] int FirstRoundWithPending(const Tournament& t);
[[nodiscard]] int CompleteRounds(const Tournament& t);
[[nodiscard]] bool RoundHasAllResults(const Tournament& t, int i);
[[nodiscard]] bool RoundHasNoResults(const Tournament& t, int i, bool withByes);

} // namespace kelo
