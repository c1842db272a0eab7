// The Swiss engine's answers on arbitrary bytes: the pairs file and the
// check-list, parsed and written into a round. The input is the pairs file,
// a zero byte, then the check-list.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/Tournament.h"
#include "pairing/EngineInput.h"
#include "pairing/EngineOutput.h"
#include "pairing/RoundEntries.h"

namespace {

// Eight players in round 1 of an accelerated Swiss, one of them at a handicapped table.
kelo::Tournament EightPlayers() {
    kelo::Tournament t;
    t.hdr.Type = kelo::SWISS_ACCELERE;
    for (int ni = 1; ni <= 8; ++ni) {
        kelo::JOUEUR p;
        p.Ni = p.Ranking = p.Classement = ni;
        p.HandyTable = static_cast<std::int16_t>(ni == 3 ? kelo::HANDY_TABLE_SET : 0);
        t.joueurs.AddPlayer(p);
    }
    kelo::NewRound(t);
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    const std::string_view pairs = bytes.substr(0, split);
    const std::string_view list = split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);

    kelo::Tournament t = EightPlayers();
    const std::vector<kelo::EngineGroup> groups = kelo::BuildEngineGroups(t);
    kelo::TableCounters tables = kelo::FirstTables(t.hdr);
    kelo::ReadEnginePairs(t, groups.front(), kelo::ParseEnginePairs(pairs, 8).pairs, tables);
    kelo::ReadEngineCheckList(t, groups.front(), kelo::ParseEngineCheckList(list, 8));
    (void)kelo::ParseEnginePairs(pairs, 0);
    (void)kelo::ParseEngineCheckList(list, 0);
    return 0;
}
