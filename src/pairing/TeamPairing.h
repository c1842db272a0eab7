#pragma once
// The round of a team tournament, read from a pairing file prepared outside the
// system: line 1 the number of pairs, then one "white black" line of player
// numbers per pair, 0 as black for the bye.

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "model/Tournament.h"

namespace kelo {

class Context;
struct PairingRequest;

struct TeamPairingFile {
    int declared = 0;                       // the number of pairs line 1 gives
    std::vector<std::pair<int, int>> pairs; // white and black Ni
    // The first line that is not two numbers, counted from the line after the
    // first (empty lines included); 0 when every line read.
    int badLine = 0;
    std::string badText;
};
[[nodiscard]] TeamPairingFile ReadTeamPairingFile(std::istream& in);

enum class TeamProblem { None, Unknown, Absent, Withdrawn, Duplicate, Missing };
// The first reason why the pairs cannot become round RondesJouees.
struct TeamPairingCheck {
    TeamProblem problem = TeamProblem::None;
    std::size_t pair = 0;     // where it was found (counted from 0)
    int ni = 0;               // the number at fault
    std::vector<int> missing; // Missing: every playing player the file leaves out
};
[[nodiscard]] TeamPairingCheck CheckTeamPairing(const Tournament& t, const TeamPairingFile& file);
// Writes checked pairs into round RondesJouees as an engine's answer is written.
void WriteTeamPairing(Tournament& t, const TeamPairingFile& file);

// The pairing file of the current round: "%s.R%02d.C01.txt" of the tournament's
// name, in the engine folder.
[[nodiscard]] std::filesystem::path TeamPairingPath(const Context& ctx, const Tournament& t);

// The team route of the Pairing command: the new round prepared as for the
// engine, then paired from the file. False after telling the user why; a round
// already created then stays unpaired.
bool ImportTeamPairing(Context& ctx, Tournament& t, const PairingRequest& request);

} // namespace kelo
