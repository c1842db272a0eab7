#include "pairing/EngineInput.h"

#include <algorithm>
#include <array>

#include "model/Format.h"
#include "model/TextUtil.h"
#include "pairing/ForbiddenPairs.h"
#include "pairing/RoundEntries.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

constexpr const char* kEol = "\r\n";
constexpr int kBitsCountedBy321 = 0xF044; // played games, full-point bye, forfeit win
constexpr int kBitsOfHalfUnplayed = 0x0F00;
constexpr int kXxzPerLine = 21;

// What each result letter of a round block is worth for the engine, in quarter points: the
// point system of the XXS line. An engine that adds up the letters must find the points of
// columns 81-84, which are Kelo's own scoring.
struct CellPoints {
    int win, draw, loss;          // 1 = 0 with an opponent
    int forfeitWin, forfeitLoss;  // + - with an opponent
    int pab;                      // U, the pairing-allocated bye
    int fullBye, halfBye, zeroBye; // + = - (F H Z) without an opponent
    bool operator==(const CellPoints&) const = default;
};

// What an engine assumes when no XXS line says otherwise.
constexpr CellPoints kTrfPoints{4, 2, 0, 4, 0, 4, 4, 2, 0};

CellPoints EnginePoints(const TournamentHeader& h) {
    if (!Is321(h.Type)) return {4, 2, 0, 4, 0, BasePoints(h, RES_BYE_1), 4, 2, 0};
    // 3-2-1: a game, or a forfeit won, also earns the presence points.
    const int presence = h.Sw321Pre;
    const int win = h.Sw321Win + presence, draw = h.Sw321Nul + presence;
    return {win, draw, h.Sw321Los + presence, win, h.Sw321Los, h.Sw321Bye + (h.Sw321PreBye ? presence : 0),
            win, draw, 0};
}

// The worth of a result letter, -1 for a letter that has none.
int LetterPoints(char letter, bool withOpponent, const CellPoints& p) {
    if (withOpponent) {
        switch (letter) {
        case '1': return p.win;
        case '=': return p.draw;
        case '0': return p.loss;
        case '+': return p.forfeitWin;
        case '-': return p.forfeitLoss;
        default: return -1;
        }
    }
    switch (letter) {
    case 'U': return p.pab;
    case '+': return p.fullBye;
    case '=': return p.halfBye;
    case '-':
    case 'Z': return p.zeroBye;
    default: return -1;
    }
}

// The letter that tells the engine the points the player has in this round: `natural`, or the
// first of `others` worth them. When none is, `natural` stays and `faithful` becomes false.
char FaithfulLetter(char natural, std::string_view others, bool withOpponent, int points, const CellPoints& p,
                    bool& faithful) {
    if (LetterPoints(natural, withOpponent, p) == points) return natural;
    for (const char letter : others)
        if (LetterPoints(letter, withOpponent, p) == points) return letter;
    faithful = false;
    return natural;
}

// Start numbers of one group, found by Ni through the list's index.
class StartNumbers {
public:
    StartNumbers(const PlayerList& list, const EngineGroup& group) : list_(list), byPosition_(list.size(), 0) {
        for (std::size_t i = 0; i < group.players.size(); ++i)
            if (const auto pos = list.PositionOfNi(group.players[i]->Ni)) byPosition_[*pos] = static_cast<int>(i) + 1;
    }
    // 0 for a player outside the group.
    [[nodiscard]] int Of(int ni) const {
        const auto pos = list_.PositionOfNi(ni);
        return pos ? byPosition_[*pos] : 0;
    }

private:
    const PlayerList& list_;
    std::vector<int> byPosition_;
};

// A line break inside a name would cut the line it is written on.
std::string OneLine(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

RONDE EntryOrBlank(const JOUEUR& p, int roundIndex) {
    return p.HasRound(roundIndex) ? p.Rondes[static_cast<std::size_t>(roundIndex)] : RONDE{0, 0, 0, RES_NONE, 0, 0, 0};
}

std::string PointsField(int quarters) { return Format(" %4s", FormatPoints(quarters).c_str()); }

// A day/month/year date as the engine reads it, year first on two digits.
std::string EngineDate(std::string_view date) {
    int day = 0, month = 0, year = 0;
    if (ScanThreeNumbers(date, day, month, year) < 3) return std::string(8, ' ');
    return Format("%8s", Format("%02d.%02d.%02d", year - 2000, month, day).c_str());
}

std::string Line132(const Tournament& t) {
    std::string line = Format("%-91s", "132");
    for (int r = 1; r <= t.RondesJouees; ++r) {
        const auto index = static_cast<std::size_t>(r - 1);
        const bool known = t.hdr.Dates && index < t.hdr.Dates->size();
        line += EngineDate(known ? std::string_view((*t.hdr.Dates)[index]) : std::string_view()) + "  ";
    }
    return line + kEol;
}

const char* EngineTitle(int code) {
    switch (code) {
    case 1: return "WCM";
    case 2: return "WFM";
    case 3: return "CM";
    case 4: return "WIM";
    case 5: return "FM";
    case 6: return "WGM";
    case 8: return "IM";
    case 10: return "GM";
    default: return " ";
    }
}

// "19850412" becomes "1985/04/12"; anything else is left out.
std::string BirthDate(std::string_view compact) {
    if (compact.size() < 8 || !std::all_of(compact.begin(), compact.begin() + 8, [](char c) { return c >= '0' && c <= '9'; }))
        return "";
    return std::string(compact.substr(0, 4)) + "/" + std::string(compact.substr(4, 2)) + "/" +
           std::string(compact.substr(6, 2));
}

char ResultChar(int code) {
    switch (code) {
    case RES_WIN: return '1';
    case RES_DRAW: return '=';
    case RES_LOSS: return '0';
    case RES_HALF_ZERO: return '=';
    case RES_ZERO_HALF: return '0';
    case RES_ZERO_ZERO: return '0';
    case RES_WIN_FF: return '+';
    case RES_LOSS_FF: return '-';
    case RES_HALF_FF: return '=';
    case RES_DOUBLE_FF: return '-';
    case RES_BYE_1: return '+';
    case RES_BYE_HALF: return '=';
    case RES_BYE_0: return '-';
    default: return ' ';
    }
}

// The engine must see the absence as the standings score it, or it pairs on other points.
bool AbsenceEarnsHalf(const TournamentHeader& h, const JOUEUR& p, int roundIndex) {
    return AbsenceResultCode(h, p, roundIndex) == RES_DRAW;
}

// Every bye is the pairing-allocated one (U), whatever it is worth: the engine must know who had
// it, and the XXS line gives its value when it is not a point.
char UnpairedChar(const TournamentHeader& h, const JOUEUR& p, int roundIndex) {
    const RONDE e = EntryOrBlank(p, roundIndex);
    if (IsBye(e.Result)) return 'U';
    if (e.Table == TABLE_ABSENT) return AbsenceEarnsHalf(h, p, roundIndex) ? '=' : 'Z';
    if (e.Result & kBitsOfHalfUnplayed) return '=';
    return '-';
}

std::string RoundBlock(const TournamentHeader& h, const JOUEUR& p, int roundIndex, const StartNumbers& starts,
                       const CellPoints& points, bool& faithful) {
    const RONDE e = EntryOrBlank(p, roundIndex);
    const int scored = RoundPoints(h, p, roundIndex) + RoundPresencePoints321(h, p, roundIndex);
    if (e.Advers < 1) {
        const char natural = UnpairedChar(h, p, roundIndex);
        const std::string_view others = natural == 'U' ? "" : e.Table == TABLE_ABSENT ? "Z=+" : "-=+";
        return Format("0000 - %c  ", FaithfulLetter(natural, others, false, scored, points, faithful));
    }
    const int opponent = starts.Of(e.Advers);
    // An opponent the engine does not know is no opponent for it: a round without a game.
    if (opponent == 0) {
        const char natural = IsWinClass(e.Result) ? '+' : IsHalfClass(e.Result) ? '=' : '-';
        return Format("0000 - %c  ", FaithfulLetter(natural, "-=+", false, scored, points, faithful));
    }
    const char* colour = e.Color == 1 ? "w" : e.Color == -1 ? "b" : "-";
    // A game played keeps its letters 1 = 0; "0-0" worth half a point each is a "=" for each.
    const std::string_view others = IsPlayed(e.Result) ? "1=0" : "";
    return Format("%4d %s %c  ", opponent, colour,
                  FaithfulLetter(ResultChar(e.Result), others, true, scored, points, faithful));
}

std::string PlayerLine(const Tournament& t, const JOUEUR& p, int start, const StartNumbers& starts,
                       const CellPoints& points, bool& faithful) {
    std::string line = Format("001 %4d %s%3s %-33.33s %4d %3.3s %11d %10s %4.1f %4d  ", start, p.Sexe == 2 ? "w" : "m",
                              EngineTitle(p.Titre), OneLine(FoldAccents(p.Nom)).c_str(), UsedRating(t.hdr, p),
                              p.Pays.c_str(), p.MatFIDE, BirthDate(p.DateNaissance).c_str(),
                              (p.Points + p.SpecialPts) / 4.0, p.Ranking);
    for (int i = 0; i + 1 < t.RondesJouees; ++i) line += RoundBlock(t.hdr, p, i, starts, points, faithful);
    return line + kEol;
}

// The point system, when it is not the one every engine assumes and the letters can tell it:
// then an engine that adds up the results finds the points of columns 81-84.
std::string XxsLine(const CellPoints& p, bool faithful) {
    const int values[] = {p.win, p.draw, p.loss, p.forfeitWin, p.forfeitLoss, p.pab, p.fullBye, p.halfBye, p.zeroBye};
    // Engines read tenths of a point: a quarter cannot be written.
    const bool inTenths = std::all_of(std::begin(values), std::end(values), [](int v) { return v % 2 == 0; });
    if (p == kTrfPoints || !faithful || !inTenths) return "";
    const auto f = [](int quarters) { return FormatPoints(quarters); };
    return Format("XXS WW=%s BW=%s WD=%s BD=%s WL=%s BL=%s FW=%s FL=%s PAB=%s FPB=%s HPB=%s ZPB=%s", f(p.win).c_str(),
                  f(p.win).c_str(), f(p.draw).c_str(), f(p.draw).c_str(), f(p.loss).c_str(), f(p.loss).c_str(),
                  f(p.forfeitWin).c_str(), f(p.forfeitLoss).c_str(), f(p.pab).c_str(), f(p.fullBye).c_str(),
                  f(p.halfBye).c_str(), f(p.zeroBye).c_str()) +
           kEol;
}

std::string XxzLines(const Tournament& t, const EngineGroup& group) {
    std::string text;
    int onLine = 0;
    for (std::size_t i = 0; i < group.players.size(); ++i) {
        if (Plays(PlayerRoundStatus(*group.players[i], t.RondesJouees))) continue;
        text += Format(onLine == 0 ? "XXZ %zu" : " %zu", i + 1);
        if (++onLine == kXxzPerLine) {
            text += kEol;
            onLine = 0;
        }
    }
    if (onLine > 0) text += kEol;
    return text;
}

bool WritesExtraPoints(const Tournament& t) {
    if (Is321(t.hdr.Type) || IsAccelerated(t.hdr.Type)) return false;
    return t.hdr.Xtra[0].Elo != 0 ||
           std::any_of(t.joueurs.begin(), t.joueurs.end(), [](const JOUEUR& p) { return p.ExtraPts != 0; });
}

std::string ExtraPointsLines(const Tournament& t, const EngineGroup& group) {
    std::string text;
    for (std::size_t i = 0; i < group.players.size(); ++i) {
        text += Format("XXA %4zu", i + 1);
        for (int r = 1; r <= t.RondesJouees; ++r) text += PointsField(EntryOrBlank(*group.players[i], r - 1).XtrPt);
        text += kEol;
    }
    return text;
}

// The presence points of 3-2-1 scoring earned before each round.
std::string Sw321Lines(const Tournament& t, const EngineGroup& group) {
    std::string text;
    for (std::size_t i = 0; i < group.players.size(); ++i) {
        const JOUEUR& p = *group.players[i];
        text += Format("XXA %4zu", i + 1) + PointsField(0);
        int counted = 0;
        for (int j = 2; j <= t.RondesJouees; ++j) {
            const RONDE before = EntryOrBlank(p, j - 2);
            if (before.Ronde != 0 && (before.Result & kBitsCountedBy321)) ++counted;
            text += PointsField(counted * t.hdr.Sw321Pre / 2);
        }
        text += kEol;
    }
    return text;
}

// The acceleration groups: their sizes in engine order, their starting virtual
// points (quarter points) and the rounds at which those decrease.
struct ChangeRound {
    int round = 0;
    std::array<int, 4> decrease{};
};
struct Acceleration {
    std::vector<int> sizes;
    std::array<int, 4> start{};
    std::vector<ChangeRound> changes;
};

int HalfRoundedUp(int x) { return (x + 1) / 2; }
int UpToEven(int x) { return x % 2 == 1 ? x + 1 : x; }

int AccelerationGroupCount(int n, int nbRondes) {
    if (n < 16) return 1;
    return std::min(nbRondes / 2, n <= 47 ? 2 : n <= 79 ? 3 : 4);
}

Acceleration AccelerationPlan(int n, int nbRondes) {
    switch (AccelerationGroupCount(n, nbRondes)) {
    case 1: return {{n}, {0}, {}};
    case 2: {
        const int b = UpToEven(n / 2);
        return {{b, n - b}, {4, 0}, {{nbRondes / 2, {4, 0}}}};
    }
    case 3: {
        const int b = UpToEven(n / 3);
        const int t2 = HalfRoundedUp(nbRondes);
        return {{b, b, n - 2 * b}, {8, 4, 0}, {{HalfRoundedUp(t2), {4, 2, 0}}, {t2, {4, 2, 0}}}};
    }
    case 4: {
        const int b = UpToEven(n / 4);
        const int t3 = HalfRoundedUp(nbRondes);
        const int c = HalfRoundedUp(t3);
        const int d = HalfRoundedUp(c);
        const int t1 = d == 1 ? 2 : d;
        const int t2 = c + (c == t1 ? 1 : 0);
        return {{b, b, b, n - 3 * b},
                {12, 8, 4, 0},
                {{t1, {4, 4, 2, 0}}, {t2, {4, 2, 2, 0}}, {t3 + (t3 == t2 ? 1 : 0), {4, 2, 0, 0}}}};
    }
    default: return {};
    }
}

std::string AcceleratedLines(const Tournament& t, const EngineGroup& group) {
    const Acceleration plan = AccelerationPlan(static_cast<int>(group.players.size()), t.hdr.NbRondes);
    std::string text;
    std::size_t start = 0;
    for (std::size_t a = 0; a < plan.sizes.size(); ++a) {
        for (int k = 0; k < plan.sizes[a]; ++k, ++start) {
            const bool hasRounds = !group.players[start]->Rondes.empty();
            int points = plan.start[a];
            text += Format("XXA %4zu", start + 1);
            for (int e = 1; e <= t.RondesJouees; ++e) {
                for (const ChangeRound& change : plan.changes)
                    if (change.round == e) points -= change.decrease[a];
                text += PointsField(hasRounds ? points : 0);
            }
            text += kEol;
        }
    }
    return text;
}

std::string XxaLines(const Tournament& t, const EngineGroup& group) {
    if (Is321(t.hdr.Type)) return Sw321Lines(t, group);
    if (IsAccelerated(t.hdr.Type)) return AcceleratedLines(t, group);
    return WritesExtraPoints(t) ? ExtraPointsLines(t, group) : "";
}

// Every two players of a forbidden group who are both in this pairing group.
std::string XxpLines(const Tournament& t, const EngineGroup& group, const StartNumbers& starts) {
    std::vector<int> engineOrder;
    engineOrder.reserve(group.players.size());
    for (const JOUEUR* p : group.players) engineOrder.push_back(p->Ni);
    std::string text;
    for (const std::vector<int>& forbidden : ForbiddenGroups(t, engineOrder)) {
        std::vector<int> set;
        for (const int ni : forbidden)
            if (const int start = starts.Of(ni); start != 0) set.push_back(start);
        for (std::size_t i = 0; i < set.size(); ++i)
            for (std::size_t j = i + 1; j < set.size(); ++j)
                if (set[i] != set[j]) text += Format("XXP %d %d", set[i], set[j]) + kEol;
    }
    return text;
}

} // namespace

std::vector<EngineGroup> BuildEngineGroups(Tournament& t) {
    std::vector<JOUEUR*> order;
    order.reserve(t.joueurs.size());
    for (JOUEUR& p : t.joueurs) order.push_back(&p);
    // The initial ranking: start numbers are the pairing numbers, the same in every round, as
    // the engine and any checker of the tournament take them. The engine orders by score itself.
    std::stable_sort(order.begin(), order.end(), [](const JOUEUR* a, const JOUEUR* b) {
        if (a->Ranking != b->Ranking) return a->Ranking < b->Ranking;
        return a->Ni < b->Ni;
    });
    std::vector<EngineGroup> groups;
    for (int k = 1; k <= PairingGroupCount(t.hdr); ++k) {
        EngineGroup group{k, {}};
        for (JOUEUR* p : order)
            if (InPairingGroup(t.hdr, *p, k)) group.players.push_back(p);
        if (!group.players.empty()) groups.push_back(std::move(group));
    }
    return groups;
}

std::string FirstBoardColour(const TournamentHeader& h, std::mt19937& random) {
    switch (h.ApparOrder) {
    case 0: return "white1";
    case 1: return "black1";
    case 2: return random() % 100 > 49 ? "white1" : "black1";
    default: return "";
    }
}

void SetRoundExtraPoints(Tournament& t) {
    if (!WritesExtraPoints(t)) return;
    for (JOUEUR& p : t.joueurs) {
        if (!p.HasRound(t.RondesJouees - 1)) continue;
        RONDE& e = p.Rondes[static_cast<std::size_t>(t.RondesJouees - 1)];
        if (e.Table != TABLE_ABSENT && e.Table != TABLE_FORFEIT) e.XtrPt = p.ExtraPts;
    }
}

std::string EngineInputText(const Tournament& t, const EngineGroup& group, std::string_view firstColour) {
    const StartNumbers starts(t.joueurs, group);
    std::string text = "012 " + OneLine(FoldAccents(t.hdr.Tournoi)) + kEol;
    text += Line132(t);
    if (t.RondesJouees == 1 && !firstColour.empty()) text += "XXC " + std::string(firstColour) + kEol;
    text += Format("XXR %d", t.hdr.NbRondes) + kEol;
    const CellPoints points = EnginePoints(t.hdr);
    bool faithful = true;
    std::string players;
    for (std::size_t i = 0; i < group.players.size(); ++i)
        players += PlayerLine(t, *group.players[i], static_cast<int>(i) + 1, starts, points, faithful);
    text += XxsLine(points, faithful);
    text += players;
    text += XxzLines(t, group);
    text += XxaLines(t, group);
    text += XxpLines(t, group, starts);
    return text;
}

} // namespace kelo
