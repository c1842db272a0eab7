// The texts the reports read from the data folder, on arbitrary bytes: the
// English time-control and tie-break sections and the two name-card templates
// (the input is split at its first zero byte into head and body).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzContext.h"
#include "base/Clock.h"
#include "base/Context.h"
#include "base/Prompter.h"
#include "reports/EnglishTables.h"
#include "reports/FideReport.h"
#include "reports/NameCards.h"

namespace {

kelo::Tournament SmallTournament() {
    kelo::Tournament t;
    t.TournoiOuvert = 1;
    t.hdr.Tournoi = "Open";
    t.hdr.Organisateur = "Club";
    t.hdr.FideHomolog = 1;
    t.hdr.FideArbitre1 = "1";
    for (int ni = 1; ni <= 2; ++ni) {
        kelo::JOUEUR p;
        p.Ni = p.Ranking = p.Classement = ni;
        p.Nom = "Player";
        p.Rondes.push_back({1, 1, 3 - ni, ni == 1 ? kelo::RES_WIN : kelo::RES_LOSS, ni == 1 ? 1 : -1, 0, 0});
        t.joueurs.AddPlayer(p);
    }
    t.RondesJouees = 1;
    return t;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static kelo::fuzz::SilentPrompter prompter;
    static const kelo::SystemClock clock;
    static kelo::Context ctx(kelo::Folders{"/nonexistent", "/nonexistent"}, prompter, clock, 1, 1u);
    static const kelo::Tournament t = SmallTournament();

    kelo::EnglishTables tables;
    if (auto cadences = kelo::ReadLanguageSection(text, "[CADENCES]")) tables.cadences = std::move(*cadences);
    if (auto tieBreaks = kelo::ReadLanguageSection(text, "[TIE_BREAK_STRING]"))
        tables.tieBreaks = std::move(*tieBreaks);
    (void)kelo::FideReportText(ctx, t, {{1, 1}, 1, "BEL"}, tables);

    const std::size_t split = std::min(text.find('\0'), text.size());
    const std::string head = text.substr(0, split);
    const std::string body = split < text.size() ? text.substr(split + 1) : std::string();
    (void)kelo::NameCardsPage(ctx, t, {}, head, body);
    return 0;
}
