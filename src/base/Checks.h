#pragma once
// The standard refusals of the commands: each shows its message and says no.

#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

// True when the command may go on.
bool CheckTournamentOpen(Context& ctx, const Tournament& t);
bool CheckTournamentName(Context& ctx, const Tournament& t);
bool CheckPlayers(Context& ctx, const Tournament& t);
bool CheckOrganiser(Context& ctx, const Tournament& t);

} // namespace kelo
