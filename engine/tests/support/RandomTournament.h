#pragma once
// Seeded random tournaments played round by round with the engine: results drawn by lot,
// some players absent (zero, half and full-point byes), some games forfeited, and on request
// forbidden pairs and an accelerated start.

#include "Pairing.h"
#include "RoundState.h"
#include "Tournament.h"

#include <algorithm>
#include <random>
#include <string>

namespace dutch::test {

struct RandomOptions {
    int players = 20;
    int rounds = 7;
    double absence = 0.04;     // chance a player sits a round out
    double forfeit = 0.03;     // chance a game is not played
    double draw = 0.3;
    int forbiddenPairs = 0;    // drawn by lot among all players
    bool accelerated = false;  // the top half starts one point up for the first two rounds
};

class RandomTournament {
public:
    RandomTournament(unsigned seed, const RandomOptions& options) : rng_(seed), options_(options) {
        t_.totalRounds = options.rounds;
        t_.initialColour = Colour::White;
        for (int i = 1; i <= options.players; ++i) {
            Player p;
            p.id = i;
            p.name = "Player " + std::to_string(i);
            p.rating = 2400 - 7 * i;
            t_.players.push_back(p);
        }
        for (int k = 0; k < options.forbiddenPairs && options.players > 1; ++k) {
            int a = 1 + Below(options.players), b = 1 + Below(options.players - 1);
            if (b >= a) ++b;
            t_.forbidden.emplace_back(std::min(a, b), std::max(a, b));
        }
        for (int i = 1; options.accelerated && i <= options.players / 2; ++i)
            for (int round = 1; round <= 2; ++round) t_.acceleration[i][round] = t_.points.win;
    }

    const Tournament& Current() const { return t_; }
    Tournament& Current() { return t_; }
    int PlayedRounds() const { return played_; }

    // Draws the absentees of the next round and returns the state the engine pairs.
    RoundState NextRoundState() {
        int round = played_ + 1;
        t_.absent.clear();
        t_.absentCode.clear();
        for (Player& p : t_.players) {
            p.rounds.resize(static_cast<std::size_t>(round));
            if (!Chance(options_.absence)) continue;
            static constexpr char kCodes[] = {'Z', 'Z', 'H', 'H', 'F'};
            char code = kCodes[Below(5)];
            t_.absent.insert(p.id);
            t_.absentCode[p.id] = code;
            p.rounds.back() = RoundCell{0, Colour::None, code};
            p.points += PointsOfCell(p.rounds.back(), t_.points);
        }
        return BuildRoundState(t_, round, true, t_.absent);
    }

    // Writes the pairing into the round and plays its games.
    void Play(const RoundPairing& pairing) {
        auto index = static_cast<std::size_t>(played_);
        for (const Board& b : pairing.boards) {
            char white = '=', black = '=';
            if (Chance(options_.forfeit)) {
                bool whiteWins = Chance(0.5);
                white = whiteWins ? '+' : '-';
                black = whiteWins ? '-' : '+';
            } else if (!Chance(options_.draw)) {
                bool whiteWins = Chance(0.55);
                white = whiteWins ? '1' : '0';
                black = whiteWins ? '0' : '1';
            }
            Set(b.white, RoundCell{b.black, Colour::White, white});
            Set(b.black, RoundCell{b.white, Colour::Black, black});
        }
        if (pairing.bye != 0) Set(pairing.bye, RoundCell{0, Colour::None, 'U'});
        for (Player& p : t_.players)
            if (t_.absent.count(p.id) == 0) p.points += PointsOfCell(p.rounds[index], t_.points);
        t_.absent.clear();
        t_.absentCode.clear();
        ++played_;
    }

private:
    void Set(int id, RoundCell cell) {
        t_.players[static_cast<std::size_t>(id - 1)].rounds[static_cast<std::size_t>(played_)] =
            cell;
    }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::mt19937 rng_;
    RandomOptions options_;
    Tournament t_;
    int played_ = 0;
};

}  // namespace dutch::test
