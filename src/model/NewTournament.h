#pragma once
// Resetting the header for a new tournament and closing the open one.

#include <string>

#include "model/Tournament.h"

namespace kelo {

// The reset of a new tournament; the settings that a new tournament keeps
// (listing columns, American presence, 3-2-1 values, tie-breaks, exclusions,
// categories, extra-point brackets) stay as they are.
void ResetHeader(TournamentHeader& hdr, const std::string& today);
// Resets the header and forgets the players, the file and the state.
void CloseTournament(Tournament& t, const std::string& today);
// The default tie-break list of the type's family.
void ApplyDefaultTieBreaks(TournamentHeader& hdr);

} // namespace kelo
