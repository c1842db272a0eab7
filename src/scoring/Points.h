#pragma once
// What results are worth: classes of result codes, points under each scoring
// family (standard, 3-2-1, round robin, American), byes, absences, presence
// bonuses, extra points and the score the standings sort on.

#include "model/Tournament.h"

namespace kelo {

inline constexpr int RES_CLASS_WIN = 0x4044;
inline constexpr int RES_CLASS_HALF = 0x2622;
inline constexpr int RES_CLASS_LOSS = 0x1119;
inline constexpr int RES_PLAYED = 0xFF00;
inline constexpr int RES_UNPLAYED = 0x00FF;
inline constexpr int RES_ANY_BYE = 0x00F0;

constexpr bool IsWinClass(int result) { return (result & RES_CLASS_WIN) != 0; }
constexpr bool IsHalfClass(int result) { return (result & RES_CLASS_HALF) != 0; }
constexpr bool IsLossClass(int result) { return (result & RES_CLASS_LOSS) != 0; }
constexpr bool IsPlayed(int result) { return (result & RES_PLAYED) != 0; }
constexpr bool IsUnplayed(int result) { return (result & RES_UNPLAYED) != 0; }
constexpr bool IsBye(int result) { return (result & RES_ANY_BYE) != 0; }

// An entry that is missing, absent or withdrawn: not a game, not a bye.
[[nodiscard]] bool IsNonGame(const JOUEUR& p, int roundIndex);
// The player's entry of a round, or null when he has none.
[[nodiscard]] const RONDE* EntryOf(const JOUEUR& p, int roundIndex);

[[nodiscard]] int BasePoints(const TournamentHeader& h, int result);
[[nodiscard]] int Points321(const TournamentHeader& h, int result);
[[nodiscard]] int ByeResultCode(const TournamentHeader& h);
[[nodiscard]] int AbsenceResultCode(const TournamentHeader& h, const JOUEUR& p, int roundIndex);
[[nodiscard]] int RoundPoints(const TournamentHeader& h, const JOUEUR& p, int roundIndex);
[[nodiscard]] int OpponentPoints(const TournamentHeader& h, int result);

// Over rounds 1..lastRound (DerniereRonde).
[[nodiscard]] int CountGames(const TournamentHeader& h, const JOUEUR& p, int lastRound);
[[nodiscard]] int SumPoints(const TournamentHeader& h, const JOUEUR& p, int lastRound);
[[nodiscard]] int PresencePoints321(const TournamentHeader& h, const JOUEUR& p, int lastRound);
// The presence points of one round (3-2-1 family; 0 for the others).
[[nodiscard]] int RoundPresencePoints321(const TournamentHeader& h, const JOUEUR& p, int roundIndex);

// Rebuilds AmericainPts of every player from rounds 1..rounds.
void RecomputeAmericanPoints(Tournament& t, int rounds);
// The presence award of the American system for one round of a player.
[[nodiscard]] int AmericanPresence(const TournamentHeader& h, const JOUEUR& p, int roundIndex);
// ExtraPts of every player from the four brackets (highest threshold first).
void ApplyExtraPoints(Tournament& t);

[[nodiscard]] int UsedRating(const TournamentHeader& h, const JOUEUR& p);
[[nodiscard]] int StandingScore(const TournamentHeader& h, const JOUEUR& p);

} // namespace kelo
