// Hundreds of seeded random tournaments played to the end: no pairing may break an absolute
// criterion, and the checker must find every round the engine paired correct.
// KELO_DUTCH_SEED=<n> replays from another first seed; KELO_DUTCH_TOURNAMENTS=<n> plays n small
// tournaments instead of the short sample (scripts/engine-soak).

#include "Checker.h"
#include "Colours.h"
#include "RoundPairer.h"
#include "support/RandomTournament.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace dutch::test {
namespace {

bool Met(const Entrant& a, const Entrant& b) {
    return std::find(a.opponents.begin(), a.opponents.end(), b.id) != a.opponents.end();
}

bool Forbidden(const RoundState& s, int a, int b) {
    return std::find_if(s.forbidden.begin(), s.forbidden.end(), [&](auto p) {
               return (p.first == a && p.second == b) || (p.first == b && p.second == a);
           }) != s.forbidden.end();
}

// A player's colours would break the limits with this game: beyond +/-2 or a third in a row.
bool BreaksColourLimits(const Entrant& e, Colour c) {
    int diff = e.colourDiff + (c == Colour::White ? 1 : -1);
    std::size_t n = e.colours.size();
    bool third = n >= 2 && e.colours[n - 1] == c && e.colours[n - 2] == c;
    return diff > 2 || diff < -2 || third;
}

std::string AbsoluteFailures(const RoundState& s, const RoundPairing& pairing) {
    std::map<int, const Entrant*> byId;
    for (const Entrant& e : s.entrants) byId[e.id] = &e;
    std::map<int, int> seen;
    std::string failures;
    for (const Board& b : pairing.boards) {
        ++seen[b.white];
        ++seen[b.black];
        const Entrant& w = *byId.at(b.white);
        const Entrant& k = *byId.at(b.black);
        std::string pair = std::to_string(b.white) + "-" + std::to_string(b.black);
        if (Met(w, k)) failures += " rematch " + pair;
        if (Forbidden(s, w.id, k.id)) failures += " forbidden " + pair;
        if (!w.topscorer && !k.topscorer &&
            (BreaksColourLimits(w, Colour::White) || BreaksColourLimits(k, Colour::Black)))
            failures += " colours " + pair;
    }
    if (pairing.bye != 0) {
        ++seen[pairing.bye];
        if (!byId.at(pairing.bye)->byeEligible) failures += " ineligible bye";
    }
    for (const Entrant& e : s.entrants)
        if (seen[e.id] != 1) failures += " " + std::to_string(e.id) + " paired " +
                                         std::to_string(seen[e.id]) + " times";
    return failures;
}

// Whether any pairing at all satisfies the absolute criteria (small rounds only).
bool SomePairingExists(const RoundState& s) {
    const auto& e = s.entrants;
    std::vector<char> used(e.size(), 0);
    auto allowed = [&](const Entrant& a, const Entrant& b) {
        return !Met(a, b) && !Forbidden(s, a.id, b.id) && ColoursAllowMeeting(a, b);
    };
    std::function<bool(bool)> search = [&](bool byeLeft) {
        std::size_t i = 0;
        while (i < e.size() && used[i]) ++i;
        if (i == e.size()) return !byeLeft;
        used[i] = 1;
        if (byeLeft && e[i].byeEligible && search(false)) return true;
        for (std::size_t j = i + 1; j < e.size(); ++j) {
            if (used[j] || !allowed(e[i], e[j])) continue;
            used[j] = 1;
            bool found = search(byeLeft);
            used[j] = 0;
            if (found) return true;
        }
        used[i] = 0;
        return false;
    };
    return search(e.size() % 2 == 1);
}

unsigned FromEnvironment(const char* name, unsigned otherwise) {
    const char* given = std::getenv(name);
    return given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : otherwise;
}

std::string Text(const std::optional<RoundPairing>& pairing) {
    if (!pairing) return "no pairing";
    std::string text;
    for (const Board& b : pairing->boards)
        text += std::to_string(b.white) + "-" + std::to_string(b.black) + " ";
    return text + "bye " + std::to_string(pairing->bye);
}

// Each round is paired again with both tunings of each pair in `agreeing` (where the pairer
// switches between its ways of solving); the two pairings must be the same.
using Agreeing = std::vector<std::pair<detail::Tuning, detail::Tuning>>;
void PlayRandomTournaments(unsigned count, int fewestPlayers, int morePlayers,
                           const Agreeing& agreeing = {}) {
    unsigned first = FromEnvironment("KELO_DUTCH_SEED", 20261213u);
    std::cout << "random tournaments from seed " << first << "\n";
    for (unsigned k = 0; k < count; ++k) {
        unsigned seed = first + k;
        std::mt19937 pick(seed);
        RandomOptions options;
        options.players =
            fewestPlayers + static_cast<int>(pick() % static_cast<unsigned>(morePlayers));
        options.rounds = 3 + static_cast<int>(pick() % 9);
        options.forbiddenPairs = static_cast<int>(pick() % 4);
        options.accelerated = pick() % 4 == 0;
        RandomTournament tournament(seed, options);
        for (int round = 1; round <= options.rounds; ++round) {
            RoundState state = tournament.NextRoundState();
            auto pairing = PairRound(state);
            if (!pairing) {
                if (state.entrants.size() <= 14) {
                    ASSERT_FALSE(SomePairingExists(state))
                        << "seed " << seed << " round " << round << ": a pairing exists";
                }
                break;
            }
            ASSERT_EQ(AbsoluteFailures(state, *pairing), "")
                << "seed " << seed << " round " << round;
            for (std::size_t t = 0; t < agreeing.size(); ++t) {
                ASSERT_EQ(Text(detail::PairRoundTuned(state, agreeing[t].first)),
                          Text(detail::PairRoundTuned(state, agreeing[t].second)))
                    << "seed " << seed << " round " << round << " tunings " << t;
            }
            tournament.Play(*pairing);
        }
        for (const RoundCheck& c : CheckTournament(tournament.Current()))
            ASSERT_TRUE(c.agrees) << "seed " << seed << ": the checker differs in round "
                                  << c.round << "\n" << CheckReport({c});
    }
}

// Pairs of tunings that must give the same pairing. The usual one against telling only one MDP
// and one exchanged player apart at first (the engine widens the window where needed), and
// against every matching first solved on a few edges of each player. With
// every bracket solved looking one bracket ahead and every remainder first without the
// exchange's fields (so small tournaments take the ways of large ones), the order of generation
// settled by alternating paths against the same settled by solves.
Agreeing AgreeingTunings() {
    detail::Tuning narrow;
    narrow.setWindow = 1;
    detail::Tuning paths;
    paths.wholeRestLimit = 0;
    paths.coarseFrom = 0;
    detail::Tuning solves = paths;
    solves.settleByPaths = false;
    detail::Tuning sparse;
    sparse.sparseFrom = 0;
    return {{detail::Tuning{}, narrow}, {detail::Tuning{}, sparse}, {solves, paths}};
}

TEST(RandomTournaments, AbsoluteCriteriaHoldAndTheCheckerAgrees) {
    PlayRandomTournaments(FromEnvironment("KELO_DUTCH_TOURNAMENTS", 300), 3, 58,
                          AgreeingTunings());
}

// Large enough that brackets are solved one bracket ahead rather than with the whole rest.
TEST(RandomTournaments, LargeOnesToo) { PlayRandomTournaments(4, 200, 200); }

}  // namespace
}  // namespace dutch::test
