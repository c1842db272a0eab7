#pragma once
// The standings: every computed field of every player brought up to date, and the places.

#include <functional>

#include "model/Tournament.h"

namespace kelo {

class Context;

// Full recomputation and ranking of all players. Without tie-breaks, players on
// the same score are ordered by Ranking alone (the pairing wants that).
void ComputeStandings(Tournament& t, bool useTieBreaks, const std::function<bool(const JOUEUR&)>& selected = nullptr);
// The same, honouring the context's player selection in the direct encounter.
void ComputeStandings(Context& ctx, Tournament& t, bool useTieBreaks);

} // namespace kelo
