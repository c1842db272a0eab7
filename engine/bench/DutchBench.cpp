// Pairing rounds 1, 2 and 9 of large tournaments, and checking a whole one. The rounds before
// are paired by a quick greedy Swiss (score order, no rematch, alternating colours) so the set-up
// stays short; round 2 also after a round 1 paired by the engine itself, as a real event starts.
// The round given, or the check, is what is timed.

#include "Checker.h"
#include "Pairing.h"
#include "RoundState.h"
#include "../tests/support/RandomTournament.h"

#include <benchmark/benchmark.h>

#include <map>
#include <tuple>

namespace dutch {
namespace {

RoundPairing GreedySwiss(const RoundState& s) {
    RoundPairing pairing;
    std::vector<char> used(s.entrants.size(), 0);
    for (std::size_t i = 0; i < s.entrants.size(); ++i) {
        if (used[i]) continue;
        const Entrant& a = s.entrants[i];
        std::size_t j = i + 1;
        for (; j < s.entrants.size(); ++j) {
            if (used[j]) continue;
            const auto& o = a.opponents;
            if (std::find(o.begin(), o.end(), s.entrants[j].id) == o.end()) break;
        }
        used[i] = 1;
        if (j >= s.entrants.size()) {
            pairing.bye = a.id;
            continue;
        }
        used[j] = 1;
        const Entrant& b = s.entrants[j];
        bool aWhite = a.preference == Colour::White || (a.preference == Colour::None && i % 4 == 0);
        pairing.boards.push_back(aWhite ? Board{a.id, b.id} : Board{b.id, a.id});
    }
    return pairing;
}

const RoundState& RoundOf(int players, int round, bool engineFirst) {
    static std::map<std::tuple<int, int, bool>, RoundState> cache;
    auto key = std::make_tuple(players, round, engineFirst);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    test::RandomOptions options;
    options.players = players;
    options.rounds = 11;
    test::RandomTournament t(static_cast<unsigned>(players), options);
    for (int r = 1; r < round; ++r) {
        RoundState state = t.NextRoundState();
        t.Play(r == 1 && engineFirst ? *PairRound(state) : GreedySwiss(state));
    }
    return cache.emplace(key, t.NextRoundState()).first->second;
}

// Arguments: players, round, whether the engine paired round 1.
void PairLargeRound(benchmark::State& state) {
    const RoundState& round = RoundOf(static_cast<int>(state.range(0)),
                                      static_cast<int>(state.range(1)), state.range(2) != 0);
    for (auto _ : state) {
        try {
            auto pairing = PairRound(round);
            benchmark::DoNotOptimize(pairing);
        } catch (const PairingTooLarge& tooLarge) {
            state.SkipWithError(tooLarge.what());
        }
    }
}
BENCHMARK(PairLargeRound)
    ->Args({100, 9, 0})->Args({400, 9, 0})->Args({1000, 9, 0})->Args({3000, 9, 0})
    ->Args({3000, 2, 0})->Args({3000, 2, 1})
    ->Args({10000, 1, 0})->Args({10000, 2, 0})->Args({10000, 2, 1})->Args({10000, 9, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// The checker on a whole tournament (rounds played by the greedy Swiss): every round paired
// again. Argument: players.
void CheckLargeTournament(benchmark::State& state) {
    test::RandomOptions options;
    options.players = static_cast<int>(state.range(0));
    options.rounds = 11;
    test::RandomTournament t(static_cast<unsigned>(options.players), options);
    for (int r = 1; r <= options.rounds; ++r) t.Play(GreedySwiss(t.NextRoundState()));
    for (auto _ : state) {
        try {
            auto checks = CheckTournament(t.Current());
            benchmark::DoNotOptimize(checks);
        } catch (const PairingTooLarge& tooLarge) {
            state.SkipWithError(tooLarge.what());
        }
    }
}
BENCHMARK(CheckLargeTournament)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace dutch
