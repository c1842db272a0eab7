// Loading and saving a large tournament: 3000 players after 11 rounds.

#include <benchmark/benchmark.h>

#include "model/TournamentFile.h"
#include "support/TournamentBuilder.h"

namespace {

kelo::Tournament LargeTournament() { return kelo::test::TournamentBuilder("Open 3000").players(3000).rounds(11).build(); }

void BM_SaveTournament(benchmark::State& state) {
    kelo::Tournament t = LargeTournament();
    for (auto _ : state) benchmark::DoNotOptimize(kelo::WriteTournament(t));
}
BENCHMARK(BM_SaveTournament)->Unit(benchmark::kMillisecond);

void BM_LoadTournament(benchmark::State& state) {
    kelo::Tournament source = LargeTournament();
    const std::string bytes = kelo::WriteTournament(source);
    for (auto _ : state) {
        kelo::Tournament t;
        kelo::ReadOptions options;
        benchmark::DoNotOptimize(kelo::ReadTournament(bytes, t, options));
    }
}
BENCHMARK(BM_LoadTournament)->Unit(benchmark::kMillisecond);

} // namespace
