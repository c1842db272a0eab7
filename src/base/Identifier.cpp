#include "base/Identifier.h"

#include <uuid/uuid.h>

#include "model/TextUtil.h"

namespace kelo {
namespace {

// Characters from..from+1 (1-based) of the start date, blank-padded as "%2s" does.
std::string DatePart(const std::string& date, std::size_t from) {
    std::string part = from - 1 < date.size() ? date.substr(from - 1, 2) : std::string();
    while (part.size() < 2) part.insert(part.begin(), ' ');
    return part;
}

unsigned Bytes(const std::array<unsigned char, 16>& g, std::size_t first, std::size_t count) {
    unsigned value = 0;
    for (std::size_t i = first; i < first + count; ++i) value = value << 8 | g[i];
    return value;
}

} // namespace

std::string FormatGuid(const TournamentHeader& hdr, std::uint32_t ticks, const std::array<unsigned char, 16>& g) {
    return Format("%s-%2s%2s%2s-%08x-{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", hdr.Logo.c_str(),
                  DatePart(hdr.DateDebut, 9).c_str(), DatePart(hdr.DateDebut, 4).c_str(),
                  DatePart(hdr.DateDebut, 1).c_str(), ticks, Bytes(g, 0, 4), Bytes(g, 4, 2), Bytes(g, 6, 2), g[8],
                  g[9], g[10], g[11], g[12], g[13], g[14], g[15]);
}

void EnsureGuid(Context& ctx, Tournament& t) {
    if (!Trim(t.hdr.Guid).empty()) return;
    std::array<unsigned char, 16> guid{};
    uuid_generate(guid.data());
    t.hdr.Guid = FormatGuid(t.hdr, ctx.clock.TickCount(), guid);
    if (t.hdr.MacAdress.empty()) t.hdr.MacAdress = MachineAddress();
    t.Modifie = MODIFIE_PROGRAM;
}

} // namespace kelo
