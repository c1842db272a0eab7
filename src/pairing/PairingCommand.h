#pragma once
// The Pairing command: every check and question in order, the route by type,
// the new round, the built-in fallback pairing, and the save after pairing.

#include <functional>
#include <optional>
#include <string>

#include "base/Context.h"
#include "model/Tournament.h"
#include "pairing/InitialOrder.h"

namespace kelo {

struct PairingRequest {
    // The initial-order dialog before the first round of a round robin; nullopt: cancelled.
    std::function<std::optional<InitialOrderMethod>()> chooseOrder;
    // The manual order's window, when that method is chosen; empty: the manual method is abandoned.
    ManualOrderDialog manualOrder;
    // The engine command for this run only; empty: the configured one.
    std::string engineOverride;
    // Saves the tournament with its new, still unpaired round (the Save command,
    // which lives above pairing); empty: nothing is saved.
    std::function<bool(Context&, Tournament&)> saveRound;
};

enum class PairingResult { Paired, Refused };

PairingResult OnTournoiPairing(Context& ctx, Tournament& t, const PairingRequest& request);

// True (after telling the user) when no further round may be paired or player added.
bool IsTournamentFinished(Context& ctx, const Tournament& t);
// What every Swiss route does first: old engine files removed, the round created
// (or created again), categories for everyone, and the tournament saved as it was.
bool PrepareRoundToPair(Context& ctx, Tournament& t, int playingCount, const PairingRequest& request);
// 0 refused, 1 a new round created, 2 the current round discarded and created again.
int PrepareSwissRound(Context& ctx, Tournament& t, int playingCount);
// The even round of a double type: the return games of the round before.
void CopyReturnRound(Tournament& t);
// The built-in pairing of one group when the engine gives none.
void FallbackPairGroup(Tournament& t, int group);

} // namespace kelo
