// What results are worth under each scoring family.

#include <gtest/gtest.h>

#include "model/RoundState.h"
#include "scoring/Points.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

// A tournament of n players with rounds entries each, not paired yet.
Tournament Blank(int type, int players, int rounds) {
    Tournament t;
    t.hdr.Type = type;
    t.hdr.NbRondes = rounds;
    for (int ni = 1; ni <= players; ++ni) {
        JOUEUR p;
        p.Ni = p.Ranking = ni;
        p.Nom = "P" + std::to_string(ni);
        for (int r = 1; r <= rounds; ++r) p.Rondes.push_back(RONDE{r, -1, -1, RES_NONE, 0, 0, 0});
        t.joueurs.AddPlayer(p);
    }
    t.RondesJouees = static_cast<std::int16_t>(rounds);
    t.MaxNi = players;
    return t;
}

RONDE& Entry(Tournament& t, int ni, int round) { return t.joueurs.FindNodeByNi(ni)->Rondes[static_cast<std::size_t>(round - 1)]; }

// White's result; black gets the mirror.
void Game(Tournament& t, int round, int white, int black, int result, int table = 1) {
    Entry(t, white, round) = RONDE{round, table, black, result, 1, 0, 0};
    Entry(t, black, round) = RONDE{round, table, white, MirrorResult(result), -1, 0, 0};
}

void Bye(Tournament& t, int round, int ni, int code) { Entry(t, ni, round) = RONDE{round, TABLE_BYE, -1, code, 0, 0, 0}; }
void Absent(Tournament& t, int round, int ni) { Entry(t, ni, round) = RONDE{round, TABLE_ABSENT, -1, RES_NONE, 0, 0, 0}; }

TEST(BasePoints, ByFamilyAndByeValue) {
    struct Case {
        int type, byeValue, result, points;
    };
    const Case cases[] = {
        {SWISS, 0, RES_WIN, 4},         {SWISS, 0, RES_DRAW, 2},      {SWISS, 0, RES_ZERO_ZERO, 2},
        {SWISS, 0, RES_HALF_FF, 2},     {SWISS, 0, RES_DOUBLE_FF, 0}, {SWISS, 0, RES_LOSS_FF, 0},
        {SWISS, 0, RES_WIN_FF, 4},      {SWISS, 0, RES_NONE, 0},      {SWISS, 0, 3, 0},
        {SWISS, 1, RES_BYE_1, 2},       {SWISS, 2, RES_BYE_1, 0},     {SWISS, 0, RES_BYE_0, 4},
        {ROBIN, 2, RES_BYE_1, 0},       {ROBIN, 0, RES_BYE_0, 4},     {SW_AMERICAIN, 1, RES_BYE_HALF, 2},
        {SWISS_321, 0, RES_BYE_1, 7},   {SWISS_321, 0, RES_WIN, 4},
    };
    for (const Case& c : cases) {
        TournamentHeader h;
        h.Type = c.type;
        h.ByeValue = c.byeValue;
        h.Sw321Bye = 7;
        EXPECT_EQ(BasePoints(h, c.result), c.points) << "type " << c.type << " bye " << c.byeValue << " result " << c.result;
    }
}

TEST(Points321, OnlyTheListedCodesScore) {
    TournamentHeader h;
    h.Type = SWISS_321;
    h.Sw321Win = 12, h.Sw321Nul = 8, h.Sw321Los = 4, h.Sw321Bye = 6;
    const std::pair<int, int> cases[] = {
        {RES_WIN, 12},      {RES_WIN_FF, 12},    {RES_DRAW, 8},      {RES_HALF_ZERO, 8}, {RES_HALF_FF, 8},
        {RES_LOSS, 4},      {RES_ZERO_HALF, 4},  {RES_LOSS_FF, 4},   {RES_BYE_0, 6},     {RES_ZERO_ZERO, 0},
        {RES_DOUBLE_FF, 0}, {RES_BYE_HALF, 0},   {RES_BYE_1, 0},     {RES_NONE, 0},
    };
    for (auto [result, points] : cases) EXPECT_EQ(Points321(h, result), points) << result;
}

TEST(RoundPoints, AByeIsWorthTheCurrentByeValueNotItsCode) {
    Tournament t = Blank(SWISS, 2, 1);
    Bye(t, 1, 1, RES_BYE_1);
    t.hdr.ByeValue = 1;
    EXPECT_EQ(RoundPoints(t.hdr, *t.joueurs.FindNodeByNi(1), 0), 2);
}

TEST(RoundPoints, AbsencesEarnHalfAPointWithinTheirCountAndRound) {
    Tournament t = Blank(SWISS, 2, 6);
    t.hdr.AbsValue = 1, t.hdr.AbsNbFois = 2, t.hdr.AbsJusque = 5;
    for (int r : {1, 3, 4, 6}) Absent(t, r, 1);
    const JOUEUR& p = *t.joueurs.FindNodeByNi(1);
    // Third absence exceeds the count, round 6 exceeds the limit.
    EXPECT_EQ(RoundPoints(t.hdr, p, 0), 2);
    EXPECT_EQ(RoundPoints(t.hdr, p, 2), 2);
    EXPECT_EQ(RoundPoints(t.hdr, p, 3), 0);
    EXPECT_EQ(RoundPoints(t.hdr, p, 5), 0);
    t.hdr.AbsValue = 2;
    EXPECT_EQ(RoundPoints(t.hdr, p, 0), 0) << "absences earn nothing when the option is off";
}

TEST(RoundRobinBye, WorthNothingAfterTheSettingsAndOnePointAfterReloading) {
    Tournament t = Blank(ROBIN, 3, 1);
    Game(t, 1, 1, 2, RES_WIN);
    Entry(t, 3, 1) = RONDE{1, TABLE_BYE, 0, RES_BYE_0, 0, 0, 0};
    t.hdr.ByeValue = 2;
    ComputeStandings(t, false);
    EXPECT_EQ(t.joueurs.FindByNi(3).Points, 0);
    t.hdr.ByeValue = 0; // what loading a round robin does
    ComputeStandings(t, false);
    EXPECT_EQ(t.joueurs.FindByNi(3).Points, 4);
}

TEST(CountGames, ForfeitsAndByesCountOnlyInRoundRobinsAndAmericans) {
    for (const int type : {SWISS, SWISS_321, ROBIN, SW_AMERICAIN}) {
        Tournament t = Blank(type, 5, 4);
        Game(t, 1, 1, 2, RES_DRAW);
        Game(t, 2, 1, 3, RES_HALF_FF);
        Game(t, 3, 1, 4, RES_DOUBLE_FF);
        Bye(t, 4, 1, RES_BYE_1);
        Game(t, 4, 2, 3, RES_WIN); // round 4 holds a real result
        const bool everyResult = type == ROBIN || type == SW_AMERICAIN;
        EXPECT_EQ(CountGames(t.hdr, *t.joueurs.FindNodeByNi(1), 4), everyResult ? 4 : 1) << "type " << type;
    }
}

TEST(DerniereRonde, ARoundOfByesOnlyDoesNotCountYet) {
    Tournament t = Blank(SWISS, 3, 2);
    Game(t, 1, 1, 2, RES_WIN);
    Bye(t, 1, 3, RES_BYE_1);
    Bye(t, 2, 3, RES_BYE_1);
    ComputeStandings(t, true);
    EXPECT_EQ(t.DerniereRonde, 1);
    EXPECT_EQ(t.joueurs.FindByNi(3).Points, 4) << "only the first round's bye counts";
}

TEST(Presence321, AByeGetsThePresenceBonusTwiceWhenAsked) {
    Tournament t = Blank(SWISS_321, 3, 2);
    t.hdr.Sw321Win = 12, t.hdr.Sw321Nul = 8, t.hdr.Sw321Los = 4, t.hdr.Sw321Bye = 8;
    t.hdr.Sw321Pre = 4, t.hdr.Sw321PreBye = 1;
    Game(t, 1, 1, 2, RES_WIN);
    Bye(t, 1, 3, RES_BYE_0);
    Game(t, 2, 1, 3, RES_ZERO_ZERO);
    ComputeStandings(t, false);
    const JOUEUR three = t.joueurs.FindByNi(3);
    EXPECT_EQ(three.Points, 8 + 0);     // Sw321Bye, then "0-0" is worth nothing under 3-2-1
    EXPECT_EQ(three.SpecialPts, 4 + 4); // the bye's bonus (0x44 has no bit of RES_BYE_0, PreBye adds it) and the game's
    EXPECT_EQ(StandingScore(t.hdr, three), 16);
    EXPECT_EQ(t.joueurs.FindByNi(1).SpecialPts, 8);
}

TEST(OpponentPoints, MirrorOfTheResult) {
    TournamentHeader h;
    const std::pair<int, int> cases[] = {{RES_WIN, 0}, {RES_WIN_FF, 0}, {RES_DRAW, 2}, {RES_ZERO_ZERO, 2},
                                         {RES_LOSS, 4}, {RES_LOSS_FF, 4}, {RES_NONE, 4}};
    for (auto [result, points] : cases) EXPECT_EQ(OpponentPoints(h, result), points) << result;
    for (auto [byeValue, points] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{2, 4}}) {
        h.ByeValue = byeValue;
        EXPECT_EQ(OpponentPoints(h, RES_BYE_1), points);
    }
}

TEST(UsedRating, ByTheRatingThatCounts) {
    struct Case {
        int eloUsed, elo, fide, used;
    };
    const Case cases[] = {{0, 1800, 1900, 1800}, {0, 0, 1900, 1900}, {1, 1800, 1900, 1900}, {1, 1800, 0, 1800},
                          {2, 1800, 1900, 1900}, {2, 2000, 1900, 2000}, {2, 0, 0, 0}};
    for (const Case& c : cases) {
        TournamentHeader h;
        h.EloUsed = c.eloUsed;
        JOUEUR p;
        p.Elo = c.elo;
        p.EloFide = c.fide;
        EXPECT_EQ(UsedRating(h, p), c.used) << c.eloUsed << " " << c.elo << " " << c.fide;
    }
}

TEST(ExtraPoints, TheHighestBracketReachedGivesItsPoints) {
    Tournament t = Blank(SWISS, 4, 0);
    const int ratings[] = {2300, 2000, 1700, 1500};
    for (std::size_t i = 0; i < 4; ++i) t.joueurs[i].Elo = ratings[i];
    t.joueurs[3].ExtraPts = 9;
    t.hdr.Xtra = {ExtraPointBracket{2, 1600}, ExtraPointBracket{0, 2200}, ExtraPointBracket{1, 1900},
                  ExtraPointBracket{0, 0}};
    ApplyExtraPoints(t);
    EXPECT_EQ(t.joueurs[0].ExtraPts, 0);
    EXPECT_EQ(t.joueurs[1].ExtraPts, 1);
    EXPECT_EQ(t.joueurs[2].ExtraPts, 2);
    EXPECT_EQ(t.joueurs[3].ExtraPts, 9) << "a player below every bracket keeps his extra points";
}

TEST(AmericanPoints, StakesFromRatingsInTheFirstRound) {
    Tournament t = Blank(SW_AMERICAIN, 2, 2);
    t.hdr.SW_EloR1 = 1;
    t.hdr.SW_AmerPresence = 1; // 5 a round
    t.joueurs[0].Elo = 2000;
    t.joueurs[1].Elo = 1800;
    Game(t, 1, 1, 2, RES_WIN);
    RecomputeAmericanPoints(t, 1);
    // Stake (200 + 50) / 100 = 2: the favourite wins 50 - 2, the other loses 50 - 2; both get 5 for presence.
    EXPECT_EQ(t.joueurs[0].AmericainPts, 1000 + 48 + 5);
    EXPECT_EQ(t.joueurs[1].AmericainPts, 1000 - 48 + 5);

    // Round 2 from the American scores: 1053 against 957, stake (96 + 5) / 10 = 10; a draw costs the pair 10.
    Game(t, 2, 2, 1, RES_DRAW);
    RecomputeAmericanPoints(t, 2);
    EXPECT_EQ(t.joueurs[0].AmericainPts, 1053 - 20 + 5);
    EXPECT_EQ(t.joueurs[1].AmericainPts, 957 + 10 + 5);
}

TEST(AmericanPoints, PresenceCountsRoundsActuallyPlayed) {
    Tournament t = Blank(SW_AMERICAIN, 3, 4);
    t.hdr.SW_EloR1 = 0;
    t.hdr.SW_AmerPresence = 5; // PRE1
    Game(t, 1, 1, 2, RES_DRAW);
    Bye(t, 1, 3, RES_BYE_1);
    Game(t, 2, 1, 3, RES_DRAW);
    Bye(t, 2, 2, RES_BYE_1);
    Game(t, 3, 2, 1, RES_DRAW);
    Bye(t, 3, 3, RES_BYE_1);
    Absent(t, 4, 1);
    Game(t, 4, 2, 3, RES_DRAW);
    RecomputeAmericanPoints(t, 4);
    const JOUEUR& one = t.joueurs[0];
    EXPECT_EQ(AmericanPresence(t.hdr, one, 0), 5);
    EXPECT_EQ(AmericanPresence(t.hdr, one, 1), 5);
    EXPECT_EQ(AmericanPresence(t.hdr, one, 2), 10);
    EXPECT_EQ(AmericanPresence(t.hdr, one, 3), 0);
    // Round 1: draw at equal scores, stake 0, +5 presence (1005; the bye gives player 3 50 + 5 = 1055).
    // Round 2: underdog 1005 against 1055, stake (50 + 5) / 10 = 5: +5, +5 presence (1015; player 2's bye: 1060).
    // Round 3: underdog 1015 against 1060, stake (45 + 5) / 10 = 5: +5, +10 presence. The absence is not handled.
    EXPECT_EQ(one.AmericainPts, 1030);
}

TEST(StandingScore, ByFamily) {
    JOUEUR p;
    p.Points = 10, p.ExtraPts = 2, p.SpecialPts = 3, p.AmericainPts = 1040;
    TournamentHeader h;
    EXPECT_EQ(StandingScore(h, p), 15);
    h.Type = SW_AMERICAIN_DBL;
    EXPECT_EQ(StandingScore(h, p), 1040);
}

} // namespace
} // namespace kelo
