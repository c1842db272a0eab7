#pragma once
// Names of model codes in the user's language.

#include <string>

#include "base/Translator.h"
#include "model/Tournament.h"

namespace kelo {

[[nodiscard]] std::string ColorText(const Translator& tr, int color);
[[nodiscard]] std::string TypeText(const Translator& tr, int type);
[[nodiscard]] std::string TieBreakShort(const Translator& tr, int code);
[[nodiscard]] std::string TieBreakLong(const Translator& tr, int code);
// "_STD_CADENCE_%02d", "_RAP_CADENCE_%02d" or "_BLI_CADENCE_%02d" by the rate of play.
[[nodiscard]] std::string CadenceKey(int stdTournoi, int number);
// The time control of the tournament in its list by rate of play.
[[nodiscard]] std::string CadenceText(const Translator& tr, const TournamentHeader& hdr);

} // namespace kelo
