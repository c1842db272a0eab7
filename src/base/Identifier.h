#pragma once
// The tournament's identifier on the results server, built once.

#include <array>
#include <cstdint>
#include <string>

#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

// The logo, the start date as yymmdd, the tick count and a new GUID; the
// adapter address too when it is missing. Nothing happens when Guid is set.
void EnsureGuid(Context& ctx, Tournament& t);

// The text of the identifier from its parts (guid: the 16 bytes of a GUID).
[[nodiscard]] std::string FormatGuid(const TournamentHeader& hdr, std::uint32_t ticks,
                                     const std::array<unsigned char, 16>& guid);

} // namespace kelo
