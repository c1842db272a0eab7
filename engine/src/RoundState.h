#pragma once
// What the pairing of one round knows of each player: the scores, colours and floats that the
// rules look at, derived from the rounds played before it.

#include "Tournament.h"

#include <string>
#include <vector>

namespace dutch {

enum class Strength : std::int8_t { None = 0, Mild = 1, Strong = 2, Absolute = 3 };
enum class Float : std::int8_t { None = 0, Down = 1, Up = 2 };

struct Entrant {
    int id = 0;                    // start number, what the output names
    int tpn = 0;                   // pairing number: start number, or rank with XXC rank
    int entryNumber = 0;           // place in initial order among the players entered so far
    int score = 0;                 // pairing score in tenths, acceleration included
    int realScore = 0;             // without acceleration: topscorers are judged on it
    std::vector<Colour> colours;   // colours of the games actually played, oldest first
    std::string history;           // one letter per round (w, b, -) for the check-list
    int colourDiff = 0;            // whites minus blacks
    Colour preference = Colour::None;
    Strength strength = Strength::None;
    bool topscorer = false;
    bool byeEligible = true;       // never had the bye nor a win's points without playing
    int unplayedRounds = 0;
    Float float1 = Float::None;    // float of the previous round
    Float float2 = Float::None;    // float of the round before that
    std::vector<int> opponents;    // ids met over the board (forfeits do not count)
};

struct RoundState {
    int round = 0;                 // the round being paired, 1-based
    int totalRounds = 0;
    Colour initialColour = Colour::White;
    std::vector<Entrant> entrants;           // players to pair, in pairing order
    std::vector<std::pair<int, int>> forbidden;  // ids, never to be paired together
};

// The player's cell of a round (1-based), nullptr past the rounds the file holds.
const RoundCell* CellOf(const Player& p, int round);

// Per-round points of a player under the point system (tenths), rounds 1..upTo.
int PointsOfCell(const RoundCell& cell, const PointSystem& points);

// The state for pairing `round` from the rounds before it. `useFileScores` takes each
// player's points as written in the file (the pairing of the next round); otherwise scores
// are summed from the results (the checker replaying an earlier round). Absent players are
// left out: those of `absent`.
RoundState BuildRoundState(const Tournament& t, int round, bool useFileScores,
                           const std::set<int>& absent);

// The round after the last one with a game or a pairing-allocated bye.
int RoundToPair(const Tournament& t);

}  // namespace dutch
