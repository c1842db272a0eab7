// Pages of a large Swiss: the complete page of 3000 players after 11 rounds
// (standings, every round, player cards) and a single round's page.

#include <benchmark/benchmark.h>

#include "LargeSwiss.h"
#include "base/Context.h"
#include "commands/MainListTable.h"
#include "reports/HtmlPages.h"
#include "support/ScriptedPrompter.h"

namespace {

using namespace kelo;

struct PageBench {
    test::ScriptedPrompter prompter;
    FixedClock clock{LocalDateTime{2024, 1, 15, 14, 5, 9}};
    Context ctx{Folders{}, prompter, clock, 1, 1u};
    Tournament t = bench::LargeSwiss();

    PageBench() { ComputeStandings(ctx, t, true); }

    std::string Write(PageKind kind, std::initializer_list<HtmlCheck> checks) {
        PageRequest request{{}, false, 0, MainListProvider(ctx, t, PublishedColumns(t.hdr), 2)};
        for (const HtmlCheck c : checks)
            request.sections.checked[c] = true;
        return WritePage(ctx, t, kind, request);
    }
};

void BM_CompletePage3000Players11Rounds(benchmark::State& state) {
    PageBench b;
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = b.Write(PageKind::Complete, {CHECK_CLAS, CHECK_RESU, CHECK_FICH}).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_RoundPage3000Players(benchmark::State& state) {
    PageBench b;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.Write(PageKind::PairingsTable, {}));
}

BENCHMARK(BM_CompletePage3000Players11Rounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundPage3000Players)->Unit(benchmark::kMillisecond);

} // namespace
