#include "scoring/PlayerCard.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/ModelTexts.h"
#include "model/Format.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

// Upper bound of each band of the FIDE table of expected scores by rating difference.
constexpr std::array<int, 50> kBandTop = {3,   10,  17,  25,  32,  39,  46,  53,  61,  68,  76,  83,  91,
                                          98,  106, 113, 121, 129, 137, 145, 153, 162, 170, 179, 188, 197,
                                          206, 215, 225, 235, 245, 256, 267, 278, 290, 302, 315, 328, 344,
                                          357, 374, 391, 411, 432, 456, 484, 517, 559, 619, 735};
// Beyond the table a difference counts as 400, the most the rating rules accept.
constexpr int kBandOfCap = 42;
constexpr int kRatingCap = 400;

// Games over the board, full-point byes and forfeit wins; the lesser results
// "0-0", "½-0" and "0-½" earn no presence bonus on the card.
constexpr int kCardPresence321 = 0xF044;

int CardRoundPoints(const TournamentHeader& h, const JOUEUR& p, int roundIndex) {
    if (!Is321(h.Type)) return RoundPoints(h, p, roundIndex);
    const RONDE* e = EntryOf(p, roundIndex);
    if (!e) return 0;
    int points = Points321(h, e->Result);
    if (e->Result & kCardPresence321) points += h.Sw321Pre;
    if (IsBye(e->Result) && h.Sw321PreBye) points += h.Sw321Pre;
    return points;
}

// Byes and absences are shown by what they are worth, not by the code stored.
int ShownResult(const TournamentHeader& h, const JOUEUR& p, int roundIndex, const RONDE* e) {
    if (!e) return RES_NONE;
    if (e->Table == TABLE_BYE) return ByeResultCode(h);
    if (e->Table == TABLE_ABSENT) return AbsenceResultCode(h, p, roundIndex);
    return e->Result;
}

const char* SpecialTableKey(int table) {
    if (table >= TABLE_ABSENT) return "_ABSENT";
    if (table >= TABLE_FORFEIT) return "_FORFAIT";
    return "_BYE";
}

char FirstCharacter(const std::string& text) { return text.empty() ? '-' : text.front(); }

} // namespace

int ExpectedScore(int ratingDifference) {
    const auto band = std::lower_bound(kBandTop.begin(), kBandTop.end(), std::abs(ratingDifference));
    const int k = band == kBandTop.end() ? kBandOfCap : static_cast<int>(band - kBandTop.begin());
    return ratingDifference >= 0 ? 50 + k : 50 - k;
}

PlayerCard::PlayerCard(const Tournament& t, const Translator& tr) : t_(t), tr_(tr), run_(t, t.DerniereRonde) {}

LigneFiche PlayerCard::CardLine(const JOUEUR& p, int roundIndex, int runningScore) const {
    LigneFiche line;
    line.round = roundIndex + 1;
    line.runningScore = runningScore + CardRoundPoints(t_.hdr, p, roundIndex);
    const RONDE* e = EntryOf(p, roundIndex);
    line.result = ScoreText(ShownResult(t_.hdr, p, roundIndex, e), false, Is321(t_.hdr.Type), t_.hdr.Sw321Bye);
    if (!e) return line;
    line.colour = FirstCharacter(ColorText(tr_, e->Color));
    line.floatMark = FloatMark(e->Float);
    line.forfeitOrBye = IsUnplayed(e->Result);
    FillOpponent(line, *e);
    if (IsPlayed(e->Result)) FillExpectation(line, p, *e);
    return line;
}

void PlayerCard::FillOpponent(LigneFiche& line, const RONDE& e) const {
    if (e.Table >= TABLE_BYE) {
        line.opponentName = tr_.Translate(SpecialTableKey(e.Table));
        return;
    }
    const JOUEUR* o = t_.joueurs.FindNodeByNi(e.Advers);
    if (!o) return;
    line.opponent = o->Ni;
    line.opponentName = o->Nom;
    line.opponentClub = o->Club;
    line.opponentCountry = o->Pays;
    line.opponentRating = UsedRating(t_.hdr, *o);
    line.opponentScore = StandingScore(t_.hdr, *o);
    line.adjustedScoreDiffers = run_.AdjustedScore(*o) != line.opponentScore;
}

// An opponent who is not registered has rating 0, as everywhere else.
void PlayerCard::FillExpectation(LigneFiche& line, const JOUEUR& p, const RONDE& e) const {
    const int d = std::clamp(UsedRating(t_.hdr, p) - line.opponentRating, -kRatingCap, kRatingCap);
    line.expected = ExpectedScore(d);
    const int scored = IsWinClass(e.Result) ? 100 : IsHalfClass(e.Result) ? 50 : 0;
    line.difference = scored - line.expected;
}

std::vector<LigneFiche> PlayerCard::CardLines(const JOUEUR& p) const {
    std::vector<LigneFiche> lines;
    lines.reserve(static_cast<std::size_t>(std::max(0, static_cast<int>(t_.RondesJouees))));
    int running = 0;
    for (int i = 0; i < t_.RondesJouees; ++i) {
        lines.push_back(CardLine(p, i, running));
        running = lines.back().runningScore;
    }
    return lines;
}

CardTotals PlayerCard::Totals(const JOUEUR& p, const std::vector<LigneFiche>& lines) const {
    CardTotals totals;
    totals.aro = run_.AverageOpponentRating(p, false);
    for (const LigneFiche& line : lines) {
        totals.expectedSum += line.expected;
        totals.differenceSum += line.difference;
    }
    return totals;
}

} // namespace kelo
