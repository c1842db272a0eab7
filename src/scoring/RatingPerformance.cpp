// Rating performance and average rating of the opponents.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "scoring/Points.h"
#include "scoring/TieBreaks.h"

namespace kelo {

namespace {

// FIDE Rating Regulations, table 8.1(a): the rating difference for a score of
// 100 %, 99 %, ... 50 %.
constexpr std::array<int, 51> kRatingDifference = {800, 677, 589, 538, 501, 470, 444, 422, 401, 383, 366, 351, 336,
                                                   322, 309, 296, 284, 273, 262, 251, 240, 230, 220, 211, 202, 193,
                                                   184, 175, 166, 158, 149, 141, 133, 125, 117, 110, 102, 95,  87,
                                                   80,  72,  65,  57,  50,  43,  36,  29,  21,  14,  7,   0};

constexpr int kRatingLimit = 400;

int RoundedAverage(int sum, int count) {
    return static_cast<int>(std::lround(static_cast<float>(sum) / static_cast<float>(count)));
}

int RatingOfNi(const Tournament& t, int ni) {
    const JOUEUR* opponent = t.joueurs.FindNodeByNi(ni);
    return opponent ? UsedRating(t.hdr, *opponent) : 0;
}

// An opponent counts at most 400 points away from the player's own rating, if he has one.
int LimitedRating(int opponent, int own) {
    return own == 0 ? opponent : std::clamp(opponent, own - kRatingLimit, own + kRatingLimit);
}

int PerformanceFromPercentage(int averageRating, int percentage) {
    if (percentage > 100) return averageRating + RatingDifferenceForPercentage(0);
    if (percentage > 50) return averageRating + RatingDifferenceForPercentage(100 - percentage);
    return averageRating - RatingDifferenceForPercentage(std::max(percentage, 0));
}

} // namespace

int RatingDifferenceForPercentage(int k) { return kRatingDifference[static_cast<std::size_t>(std::clamp(k, 0, 50))]; }

// Over the games played over the board only; the +5 rounds the percentage up.
int TieBreakRun::Performance(const JOUEUR& p) const {
    const int own = UsedRating(t_.hdr, p);
    int games = 0;
    int score = 0;
    int ratings = 0;
    for (int i = 0; i < k_; ++i) {
        const RONDE* e = EntryOf(p, i);
        if (IsNonGame(p, i) || e->Advers == 0 || !IsPlayed(e->Result)) continue;
        ++games;
        score += BasePoints(t_.hdr, e->Result);
        ratings += LimitedRating(RatingOfNi(t_, e->Advers), own);
    }
    if (games == 0) return 0;
    return PerformanceFromPercentage(RoundedAverage(ratings, games), (score * 25 + 5) / games);
}

// A round without a rated opponent over the board is incomplete; then the cut keeps
// every rating, since the missing round already stands for the lowest one.
int TieBreakRun::AverageOpponentRating(const JOUEUR& p, bool cut) const {
    int sum = 0;
    int count = 0;
    int lowest = std::numeric_limits<int>::max();
    bool incomplete = false;
    for (int i = 0; i < k_; ++i) {
        const RONDE* e = EntryOf(p, i);
        const int rating = IsNonGame(p, i) || e->Advers <= 0 || !IsPlayed(e->Result) ? 0 : RatingOfNi(t_, e->Advers);
        if (rating == 0) {
            incomplete = true;
            continue;
        }
        sum += rating;
        ++count;
        lowest = std::min(lowest, rating);
    }
    if (cut && !incomplete && count > 0) {
        sum -= lowest;
        --count;
    }
    return count <= 0 ? 0 : RoundedAverage(sum, count);
}

} // namespace kelo
