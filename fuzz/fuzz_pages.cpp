// Any bytes as a tournament file, and every page and listing of what was read:
// pages and listings are written whatever the file holds, never a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzContext.h"
#include "base/Context.h"
#include "commands/MainListTable.h"
#include "model/TournamentFile.h"
#include "reports/HtmlPages.h"
#include "reports/TextListings.h"
#include "reports/ViewFile.h"
#include "scoring/Standings.h"

namespace {

// Large fields make the pages slow, not wrong: the fuzzer looks at small tournaments.
bool Small(const kelo::Tournament& t) { return t.NbJoueurs() <= 64 && t.RondesJouees <= 24 && t.hdr.NbRondes <= 64; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelo;
    Tournament t;
    ReadOptions options;
    options.clubName = [](int) { return std::string("Club"); };
    if (ReadTournament(std::string_view(reinterpret_cast<const char*>(data), size), t, options).status !=
            ReadStatus::Ok ||
        !Small(t))
        return 0;
    t.TournoiOuvert = 1;
    static kelo::fuzz::SilentPrompter prompter;
    static const FixedClock clock(LocalDateTime{2024, 1, 15, 14, 5, 9});
    Context ctx(Folders{}, prompter, clock, 1, 1u);
    ComputeStandings(ctx, t, true);
    const ListProvider list = MainListProvider(ctx, t, ShownColumns(t.hdr), 2);
    HtmlSections all;
    all.checked.fill(true);
    for (const PageKindInfo& kind : PageKinds())
        for (const bool upload : {false, true})
            (void)WritePage(ctx, t, kind.kind, PageRequest{all, upload, 0, list});
    for (const ListingKindInfo& kind : ListingKinds())
        (void)ListingText(MakeListing(ctx, t, kind.kind, list, 0));
    (void)ListingCsv(ViewFileListing(ctx, t, list(ListOrder::Screen, CategoryGrouping::Off)), ';');
    return 0;
}
