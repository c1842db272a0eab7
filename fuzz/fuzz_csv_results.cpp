// Any bytes as a CSV results file, read into a small paired tournament: a
// refused file changes nothing, an accepted one keeps both sides of each game in step.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzContext.h"
#include "exchange/ResultsImport.h"
#include "model/Format.h"

namespace {

// Six players, two rounds: 1-2, 3-4, 5-6, then 1-3, 2-5, 4-6; no result yet.
kelo::Tournament Paired() {
    kelo::Tournament t;
    const int pairs[2][3][2] = {{{1, 2}, {3, 4}, {5, 6}}, {{1, 3}, {2, 5}, {4, 6}}};
    for (int ni = 1; ni <= 6; ++ni) {
        kelo::JOUEUR p;
        p.Ni = p.Ranking = ni;
        p.Nom = kelo::Format("Player %d", ni);
        t.joueurs.AddPlayer(std::move(p));
    }
    t.MaxNi = 6;
    t.RondesJouees = 2;
    for (int r = 0; r < 2; ++r)
        for (int g = 0; g < 3; ++g) {
            const int w = pairs[r][g][0], b = pairs[r][g][1];
            t.joueurs.FindNodeByNi(w)->Rondes.push_back(kelo::RONDE{r + 1, g + 1, b, kelo::RES_NONE, 1, 0, 0});
            t.joueurs.FindNodeByNi(b)->Rondes.push_back(kelo::RONDE{r + 1, g + 1, w, kelo::RES_NONE, -1, 0, 0});
        }
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelo;
    Tournament t = Paired();
    const auto result =
        ReadResultsCsv(fuzz::ImportContext(), t, std::string(reinterpret_cast<const char*>(data), size));
    for (const JOUEUR& p : t.joueurs)
        for (std::size_t i = 0; i < p.Rondes.size(); ++i) {
            const RONDE& e = p.Rondes[i];
            const RONDE& back = t.joueurs.FindNodeByNi(e.Advers)->Rondes[i];
            fuzz::Check(back.Result == MirrorResult(e.Result));
            if (result.report.Errors() != 0) fuzz::Check(e.Result == RES_NONE);
        }
    return 0;
}
