// Any bytes as a team pairing file: read, checked against a small tournament
// and, when accepted, written into its round; every game written must be
// seen the same way from both sides.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "model/TextUtil.h"
#include "pairing/RoundEntries.h"
#include "pairing/TeamPairing.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// Eight players in round 1: 7 absent, 8 withdrawn, 3 on handicap tables.
kelo::Tournament SmallTournament() {
    kelo::Tournament t;
    for (int ni = 1; ni <= 8; ++ni) {
        kelo::JOUEUR p;
        p.Ni = ni;
        p.Ranking = ni;
        p.Nom = kelo::Format("Player %d", ni);
        p.Absent = ni == 7 ? kelo::ABSENT_ABSENT : ni == 8 ? kelo::ABSENT_FORFEIT : kelo::ABSENT_PRESENT;
        p.HandyTable = ni == 3 ? 1 : 0;
        t.joueurs.AddPlayer(std::move(p));
    }
    t.MaxNi = 8;
    kelo::NewRound(t);
    return t;
}

void CheckRound(const kelo::Tournament& t) {
    for (const kelo::JOUEUR& p : t.joueurs) {
        Check(p.NbRound() == 1);
        const kelo::RONDE& e = p.Rondes[0];
        if (e.Advers <= 0) continue;
        const kelo::JOUEUR* opponent = t.joueurs.FindNodeByNi(e.Advers);
        Check(opponent != nullptr && opponent->Rondes[0].Advers == p.Ni);
        Check(opponent->Rondes[0].Table == e.Table && opponent->Rondes[0].Color == -e.Color);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const kelo::TeamPairingFile file = kelo::ReadTeamPairingFile(in);
    Check(file.badText.size() <= 80);
    kelo::Tournament t = SmallTournament();
    const kelo::TeamPairingCheck check = kelo::CheckTeamPairing(t, file);
    Check(check.problem == kelo::TeamProblem::None || check.problem == kelo::TeamProblem::Missing ||
          check.pair < file.pairs.size());
    if (check.problem != kelo::TeamProblem::None) return 0;
    kelo::WriteTeamPairing(t, file);
    kelo::MarkAbsentees(t);
    CheckRound(t);
    return 0;
}
