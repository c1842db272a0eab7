#pragma once
// Keys of texts that several pages and listings share.

#include "model/Joueur.h"

namespace kelo {

// The rate of play: standard, rapid or blitz.
[[nodiscard]] const char* RateKey(int stdTournoi);
// Why a round entry has no game: "_BYE", "_ABSENT" or "_FORFAIT".
[[nodiscard]] const char* NoGameKey(const RONDE& e);

} // namespace kelo
