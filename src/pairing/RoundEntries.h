#pragma once
// The round entries of a round being created: who plays, the new round, the
// counts of a round, the players who do not play, the bye, and the pairing groups.

#include <vector>

#include "model/Tournament.h"

namespace kelo {

// 4 or more plays; 2 absent this round; anything below withdrawn.
[[nodiscard]] int PlayerRoundStatus(const JOUEUR& p, int round);
[[nodiscard]] constexpr bool Plays(int status) { return status >= ABSENT_PRESENT; }
// Players who play the round (in a round robin: all players).
[[nodiscard]] int PlayingCount(const Tournament& t);

struct RoundGameCounts {
    int undecided = 0;
    int decided = 0;
    int outside = 0;
};
// Counts over all players for the 0-based round index.
[[nodiscard]] RoundGameCounts CountRoundGames(const Tournament& t, int roundIndex);
// The same counts summed over every created round.
[[nodiscard]] RoundGameCounts AllRoundsCounts(const Tournament& t);

// Appends round RondesJouees + 1 to every player; false (round count undone) when memory runs out.
bool NewRound(Tournament& t);
// Zeroes every player's entry of the current round.
void ClearRound(Tournament& t);
// Writes the entries of the players who do not play the current round.
void MarkAbsentees(Tournament& t);
// The bye code written into a bye entry, by ByeValue.
[[nodiscard]] int ByeResult(const TournamentHeader& h);
// Writes a player's entry of the current round and his NbRound.
void WriteEntry(JOUEUR& p, int round, const RONDE& entry);

// Pairing groups: with separate categories, group k holds the players whose
// CatIndex is exactly 100 x k; else one group of everyone. k counts from 1.
[[nodiscard]] int PairingGroupCount(const TournamentHeader& h);
[[nodiscard]] bool InPairingGroup(const TournamentHeader& h, const JOUEUR& p, int group);
[[nodiscard]] std::vector<JOUEUR*> GroupPlayers(Tournament& t, int group);

} // namespace kelo
