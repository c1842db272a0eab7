// Any bytes as a TRF file, in both dialects: every player has an entry for every
// round, and every game is seen the same way from both sides.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzContext.h"
#include "exchange/ExchangeText.h"
#include "exchange/TrfImport.h"

namespace {

void CheckGames(const kelo::Tournament& t) {
    for (const kelo::JOUEUR& p : t.joueurs) {
        kelo::fuzz::Check(p.NbRound() == t.RondesJouees);
        for (std::size_t i = 0; i < p.Rondes.size(); ++i) {
            const kelo::RONDE& e = p.Rondes[i];
            if (e.Advers <= 0) continue;
            const kelo::JOUEUR* q = t.joueurs.FindNodeByNi(e.Advers);
            kelo::fuzz::Check(q != nullptr && q->Rondes[i].Advers == p.Ni && q->Rondes[i].Color == -e.Color);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelo;
    Context& ctx = fuzz::ImportContext();
    const std::string text = ImportedText(std::string(reinterpret_cast<const char*>(data), size));
    for (const TrfDialect dialect : {TrfDialect::Standard, TrfDialect::Extended}) {
        Tournament t;
        const TrfImportResult result = ReadTrfText(ctx, t, text, "fuzz.trf", dialect);
        if (result.kind == TrfKind::None) return 0;
        fuzz::Check(t.hdr.NbRondes >= t.RondesJouees);
        CheckGames(t);
    }
    return 0;
}
