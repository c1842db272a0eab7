#pragma once
// The Swiss engine's input: one TRF-16 file per pairing group, with the XX
// lines of the engine protocol (rounds, colour, point system, absentees,
// virtual points, forbidden pairs).

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/Tournament.h"

namespace kelo {

// A pairing group as the engine sees it: its players in engine order, so that
// a player's start number in the exchange files is his position + 1.
struct EngineGroup {
    int number = 0; // k, counting from 1
    std::vector<JOUEUR*> players;
};

// The non-empty pairing groups, each in the order of the initial ranking (Ranking up):
// a player keeps his start number, his pairing number, from round to round.
[[nodiscard]] std::vector<EngineGroup> BuildEngineGroups(Tournament& t);

// The colour of the first board of round 1 for the XXC line ("white1", "black1"),
// empty when none is to be written.
[[nodiscard]] std::string FirstBoardColour(const TournamentHeader& h, std::mt19937& random);

// Before the extra-points XXA lines are written, every player taking part in the
// round being paired gets his extra points in it.
void SetRoundExtraPoints(Tournament& t);

// The whole input file of one group for round RondesJouees, lines ending in CR LF.
[[nodiscard]] std::string EngineInputText(const Tournament& t, const EngineGroup& group,
                                          std::string_view firstColour);

} // namespace kelo
