#pragma once
// The lines and columns that the FIDE and the national rating reports share.

#include <string>

#include "model/TextUtil.h"
#include "model/Tournament.h"
#include "reports/ReportOrder.h"

namespace kelo {

// The reported rounds, first and last (1-based, first <= last).
struct ReportSpan {
    int first = 1;
    int last = 1;
};

// What a player line shows before its round cells.
struct TrfPlayer {
    int number = 0; // the line number, which is also the final place
    int sexe = 0;
    int titre = 0;
    std::string name; // code page 1252, folded and cut here
    int rating = 0;
    std::string federation;
    int id = 0;
    std::string birth; // eight digits, year, month, day
    int quarters = 0;  // points of rounds 1..last
    int ranking = 0;
};

// Columns 1 to 91 of a player line; the round cells start at column 92.
[[nodiscard]] std::string TrfPlayerStart(const TrfPlayer& p);
// A game: the opponent's line number, his colour and the result character.
[[nodiscard]] std::string GameCell(int opponentLine, int color, char result);
// A round without an opponent.
[[nodiscard]] std::string NoGameCell(char result);

// "Standard - Swiss - Individual" and the like (line 092).
[[nodiscard]] std::string TournamentKindText(const TournamentHeader& h);
// Line 132: the dates of the reported rounds above their cells.
[[nodiscard]] std::string RoundDatesLine(const TournamentHeader& h, ReportSpan span,
                                         std::string (*form)(const LocalDate& date));

// The absence of this round (1-based) earns half a point under the absence options.
[[nodiscard]] bool AbsenceEarnsHalf(const TournamentHeader& h, const JOUEUR& p, int round);

} // namespace kelo
