#pragma once
// The player card: one line per created round with the opponent, the running
// score and the rating expectation of the game, and the totals under the lines.

#include <string>
#include <vector>

#include "base/Translator.h"
#include "model/Tournament.h"
#include "scoring/TieBreaks.h"

namespace kelo {

struct LigneFiche {
    int round = 0;            // 1-based
    int opponent = 0;         // the opponent's Ni, 0 when there is none
    std::string opponentName; // or the text of the bye, forfeit or absence table
    std::string opponentClub;
    std::string opponentCountry;
    int opponentRating = 0; // UsedRating
    int opponentScore = 0;  // StandingScore, quarter points
    char colour = '-';
    char floatMark = '-';
    std::string result;                // short result text
    int runningScore = 0;              // quarter points, after this round
    int expected = 0;                  // hundredths, games over the board only
    int difference = 0;                // result minus expected, hundredths
    bool adjustedScoreDiffers = false; // the tie-breaks see the opponent with another score
    bool forfeitOrBye = false;         // his own result is a forfeit or a bye
};

struct CardTotals {
    int aro = 0;           // rating points
    int expectedSum = 0;   // hundredths
    int differenceSum = 0; // hundredths
};

// The expected score of the FIDE table for a rating difference, in hundredths.
[[nodiscard]] int ExpectedScore(int ratingDifference);

// Cards of the players of one tournament, which must come out of a standings
// run: the lines read the stored scores and DerniereRonde. Keep one for all the
// cards of a page, so the opponents' adjusted scores are computed once.
class PlayerCard {
  public:
    PlayerCard(const Tournament& t, const Translator& tr);

    // The line of one round; runningScore is the score after the previous round (0 before round 1).
    [[nodiscard]] LigneFiche CardLine(const JOUEUR& p, int roundIndex, int runningScore) const;
    // One line per created round.
    [[nodiscard]] std::vector<LigneFiche> CardLines(const JOUEUR& p) const;
    [[nodiscard]] CardTotals Totals(const JOUEUR& p, const std::vector<LigneFiche>& lines) const;

  private:
    void FillOpponent(LigneFiche& line, const RONDE& e) const;
    void FillExpectation(LigneFiche& line, const JOUEUR& p, const RONDE& e) const;

    const Tournament& t_;
    const Translator& tr_;
    TieBreakRun run_;
};

} // namespace kelo
