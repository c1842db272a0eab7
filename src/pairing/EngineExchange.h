#pragma once
// The exchange with the external Swiss engine for the round being paired: one
// input file per pairing group, the engine run on each, its answers read back.

#include <filesystem>
#include <string>

#include "model/Tournament.h"

namespace kelo {

class Context;

enum class EngineOutcome {
    Paired,    // the engine's pairing is in the round
    NoPairing, // the engine ran but some group got no pairing: the caller pairs the round itself
    NotRun,    // Java or the engine is missing: the round is left unpaired
};

// Pairs round RondesJouees, already created, in engine order (Classement of the
// standings without tie-breaks, computed by the caller). engineOverride, when
// not empty, replaces the configured engine for this run. Every failure is told.
EngineOutcome RunSwissEngine(Context& ctx, Tournament& t, const std::string& engineOverride);

// Removes the exchange files older than 180 days.
void PurgeEngineFolder(Context& ctx);

// Where the exchange files are written, and left for checking a pairing afterwards.
[[nodiscard]] std::filesystem::path EngineFolder(const Context& ctx);

} // namespace kelo
