#pragma once
// The checks of the Pairing command that look at dates, rounds and players.

#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

// Round dates exist for rounds 1..NbRondes.
bool CheckRoundDates(Context& ctx, const Tournament& t);
// Every pairing group has at least as many players as rounds to play (unless players may meet again).
bool CheckRoundsAgainstPlayers(Context& ctx, const Tournament& t);
// A Swiss with fewer than three players a round asks before pairing.
bool AskEnoughPlayers(Context& ctx, const Tournament& t);

} // namespace kelo
