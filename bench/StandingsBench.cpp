// Standings of a large Swiss: 3000 players after 11 rounds.

#include <benchmark/benchmark.h>

#include "scoring/Standings.h"
#include "LargeSwiss.h"

namespace {

using namespace kelo;

void RunStandings(benchmark::State& state, TieBreakList tieBreaks) {
    Tournament t = bench::LargeSwiss();
    t.hdr.Departages = tieBreaks;
    for (auto _ : state) ComputeStandings(t, true);
}

void BM_StandingsDirectEncounterFirst(benchmark::State& state) { RunStandings(state, {8, 4, 1, 6, 7}); }
void BM_StandingsRatingMethods(benchmark::State& state) { RunStandings(state, {11, 12, 13, 9, 2}); }
BENCHMARK(BM_StandingsDirectEncounterFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StandingsRatingMethods)->Unit(benchmark::kMillisecond);

} // namespace
