#pragma once
// The main view's status commands: presence and fee of the selected players or
// of all players.

#include <vector>

#include "base/Context.h"
#include "base/CommandResult.h"
#include "model/Tournament.h"

namespace kelo {

enum class PresenceKind : int { Forfeit = 1, Absent = 2 };
enum class FeeKind : int { Paid = 1, Free = 2 };

// The selected players are given by number, in list order. A number that is
// not registered refuses the command before anything changes.

// Forfait (withdrawn for good, asked first) or Absent (toggles absent and
// present). Not in round robins. A forfeit player or one with announced
// absences stops the command; the players before him keep their change.
CommandResult SetPresent(Context& ctx, Tournament& t, const std::vector<int>& selected, PresenceKind kind);
// Paye toggles paid and unpaid; Gratuit toggles free and unpaid.
CommandResult SetPaye(Context& ctx, Tournament& t, const std::vector<int>& selected, FeeKind kind);
// All Absent / All Present: every player neither forfeit nor with announced absences.
CommandResult SetAllPresent(Context& ctx, Tournament& t, Presence presence);
// All Paye / All Non Payé.
CommandResult SetAllPaye(Context& ctx, Tournament& t, Fee fee);

} // namespace kelo
