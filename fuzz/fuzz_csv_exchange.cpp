// Any bytes as a CSV tournament file, read into a tournament that has two players
// already, as the players import reads it: every player stored is counted and
// whole, and the round dates fit the rounds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "FuzzContext.h"
#include "exchange/CsvImport.h"
#include "exchange/ExchangeText.h"
#include "model/Fields.h"
#include "model/NewTournament.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelo;
    Context& ctx = fuzz::ImportContext();
    Tournament t;
    CloseTournament(t, "15/01/2024");
    for (const char* name : {"Known, Anna", "Known, Bert"}) {
        JOUEUR p;
        p.Ni = t.MaxNi + 1;
        p.Nom = name;
        t.MaxNi = p.Ni;
        t.joueurs.AddPlayer(std::move(p));
    }
    const int before = t.NbJoueurs();
    const std::string text = ImportedText(std::string(reinterpret_cast<const char*>(data), size));
    const CsvImportResult result = ReadCsvExchange(ctx, t, text, "fuzz.csv", true);
    fuzz::Check(before + result.imported == t.NbJoueurs());
    for (const JOUEUR& p : t.joueurs)
        fuzz::Check(p.Ni >= 1 && p.Ni <= t.MaxNi && p.Nom.size() <= kMaxStoredText);
    fuzz::Check(!t.hdr.Dates || t.hdr.Dates->size() == static_cast<std::size_t>(t.hdr.NbRondes));
    return 0;
}
