#include <algorithm>
#include <vector>

#include "base/Context.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "pairing/PairingView.h"
#include "pairing/RoundEntries.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

constexpr const char* kSwapTrace = "CViewPairing::OnBnClickedPSwapOk";
constexpr int kFirstHandyTable = HANDY_TABLE_SET + 1;
constexpr int kLastHandyTable = HANDY_TABLE_SET + 99;

bool IsOrdinaryTable(int table) { return table > 0 && table < TABLE_BYE; }
bool IsHandyTable(int table) { return table >= kFirstHandyTable && table < TABLE_BYE; }

RONDE& EntryAt(JOUEUR& p, int round) { return p.Rondes[static_cast<std::size_t>(round - 1)]; }
const RONDE& EntryAt(const JOUEUR& p, int round) { return p.Rondes[static_cast<std::size_t>(round - 1)]; }

// The opponent's number when the entry is a game, else 0.
int OpponentOf(const RONDE& e) { return IsOrdinaryTable(e.Table) && e.Advers > 0 ? e.Advers : 0; }

JOUEUR* PlayerInRound(Tournament& t, int ni, int round) {
    JOUEUR* p = t.joueurs.FindNodeByNi(ni);
    return p && p->HasRound(round - 1) ? p : nullptr;
}

std::string Caption(const Context& ctx) { return ctx.Translate("_SWAP_IMPOSSIBLE"); }

// Byes keep their result whoever takes them; only a game's result forbids the swap.
bool RefusesResult(Context& ctx, const RONDE& e) {
    if (!IsOrdinaryTable(e.Table) || ResultText(e.Result) == ResultText(RES_NONE) || IsBye(e.Result)) return false;
    ctx.Tell("_SWAP_RESULTATS", Icon::Warning, Caption(ctx));
    return true;
}

void TellMismatch(Context& ctx, const JOUEUR& a, const JOUEUR& b, const char* key) {
    const std::string category = ctx.Translate("_CATEGORIE");
    ctx.Tell(key,
             Format("%.32s %s=%d\n%.32s %s=%d\n%s", a.Nom.c_str(), category.c_str(), a.CatIndex, b.Nom.c_str(),
                    category.c_str(), b.CatIndex, ctx.Translate(key).c_str()),
             Icon::Warning, Caption(ctx));
}

bool RefusesPair(Context& ctx, const TournamentHeader& h, const JOUEUR& a, const JOUEUR& b) {
    if (h.CatSepares && a.CatIndex != b.CatIndex) {
        TellMismatch(ctx, a, b, "_SWAP_CATEGORIE");
        return true;
    }
    if (a.Ni == b.Ni) {
        TellMismatch(ctx, a, b, "_SWAP_SAME");
        return true;
    }
    return false;
}

bool AreOpponents(const JOUEUR& a, const RONDE& ea, const JOUEUR& b, const RONDE& eb) {
    return OpponentOf(ea) == b.Ni && OpponentOf(eb) == a.Ni;
}

// Two players without a game (absent, or absent and on the bye) are paired together
// rather than exchanged, which would change nothing.
bool PairedTogether(const RONDE& ea, const RONDE& eb) {
    return (ea.Table == TABLE_ABSENT && (eb.Table == TABLE_ABSENT || eb.Table == TABLE_BYE)) ||
           (ea.Table == TABLE_BYE && eb.Table == TABLE_ABSENT);
}

struct Meeting {
    const JOUEUR* player;
    int opponent;
};

// Who meets whom once the swap is made.
std::vector<Meeting> NewMeetings(const JOUEUR& a, const RONDE& ea, const JOUEUR& b, const RONDE& eb) {
    if (PairedTogether(ea, eb)) return {{&a, b.Ni}};
    if (AreOpponents(a, ea, b, eb)) return {};
    std::vector<Meeting> meetings;
    if (OpponentOf(eb) != 0) meetings.push_back({&a, eb.Advers});
    if (OpponentOf(ea) != 0) meetings.push_back({&b, ea.Advers});
    return meetings;
}

bool ConfirmForced(Context& ctx, const char* key, const std::string& text) {
    return ctx.Ask(key, text + ctx.Translate("_SWAP_PAIRING_FORCED"), Buttons::YesNo, Icon::Warning, Caption(ctx)) ==
           Answer::Yes;
}

bool ConfirmRepeats(Context& ctx, const Tournament& t, int round, const std::vector<Meeting>& meetings) {
    const std::string already = ctx.Translate("_SWAP_ALREADY_PAIRING");
    for (const Meeting& m : meetings) {
        const std::string opponent = t.joueurs.NameOfNi(m.opponent);
        for (int r = 1; r <= m.player->NbRound(); ++r) {
            if (r == round || EntryAt(*m.player, r).Advers != m.opponent) continue;
            const std::string text =
                Format("%.32s - %.32s\n%s %d\n", m.player->Nom.c_str(), opponent.c_str(), already.c_str(), r);
            if (!ConfirmForced(ctx, "_SWAP_ALREADY_PAIRING", text)) return false;
        }
    }
    return true;
}

bool ConfirmEarlierByes(Context& ctx, const JOUEUR& p, int round) {
    const std::string already = ctx.Translate("_SWAP_ALREADY_BYE");
    for (int r = 1; r <= p.NbRound(); ++r) {
        if (r == round || EntryAt(p, r).Table != TABLE_BYE) continue;
        if (!ConfirmForced(ctx, "_SWAP_ALREADY_BYE", Format("%.32s: %s %d\n", p.Nom.c_str(), already.c_str(), r)))
            return false;
    }
    return true;
}

// Asked only of a player who will take the other's bye.
bool ConfirmByes(Context& ctx, const JOUEUR& a, const RONDE& ea, const JOUEUR& b, const RONDE& eb, int round) {
    if (PairedTogether(ea, eb)) return true;
    if (eb.Table == TABLE_BYE && !ConfirmEarlierByes(ctx, a, round)) return false;
    return ea.Table != TABLE_BYE || ConfirmEarlierByes(ctx, b, round);
}

// Tables are numbered per category when categories are paired apart.
bool SharesTables(const TournamentHeader& h, const JOUEUR& p, int catIndex) {
    return !h.CatSepares || p.CatIndex == catIndex;
}

// One more than the highest ordinary table of the category; the later
// categories' tables move up to make room.
int NewOrdinaryTable(Tournament& t, int round, int catIndex) {
    int highest = 0;
    for (const JOUEUR& p : t.joueurs) {
        if (!SharesTables(t.hdr, p, catIndex) || !p.HasRound(round - 1)) continue;
        const int table = EntryAt(p, round).Table;
        if (table > 0 && table < HANDY_TABLE_SET) highest = std::max(highest, table);
    }
    const int table = highest + 1;
    for (JOUEUR& p : t.joueurs) {
        if (SharesTables(t.hdr, p, catIndex) || !p.HasRound(round - 1)) continue;
        int& other = EntryAt(p, round).Table;
        if (other >= table && other < HANDY_TABLE_SET) ++other;
    }
    return table;
}

int FreeHandyTable(const Tournament& t, int round, int catIndex) {
    std::vector<bool> used(kLastHandyTable - kFirstHandyTable + 1, false);
    for (const JOUEUR& p : t.joueurs) {
        if (!SharesTables(t.hdr, p, catIndex) || !p.HasRound(round - 1)) continue;
        const int table = EntryAt(p, round).Table;
        if (table >= kFirstHandyTable && table <= kLastHandyTable)
            used[static_cast<std::size_t>(table - kFirstHandyTable)] = true;
    }
    const auto free = std::find(used.begin(), used.end(), false);
    return free == used.end() ? kFirstHandyTable : kFirstHandyTable + static_cast<int>(free - used.begin());
}

int FreshTable(Tournament& t, int round, int catIndex, bool handy) {
    return handy ? FreeHandyTable(t, round, catIndex) : NewOrdinaryTable(t, round, catIndex);
}

void PairTogether(Tournament& t, JOUEUR& a, JOUEUR& b, int round) {
    const int table = FreshTable(t, round, a.CatIndex, a.HandyTable != 0 || b.HandyTable != 0);
    RONDE& ea = EntryAt(a, round);
    RONDE& eb = EntryAt(b, round);
    ea = RONDE{round, table, b.Ni, RES_NONE, 1, 0, ea.XtrPt};
    eb = RONDE{round, table, a.Ni, RES_NONE, -1, 0, eb.XtrPt};
}

void PointOpponentAt(Tournament& t, int opponent, int round, int ni) {
    if (JOUEUR* o = PlayerInRound(t, opponent, round)) EntryAt(*o, round).Advers = ni;
}

void Exchange(Tournament& t, JOUEUR& a, JOUEUR& b, int round) {
    RONDE& ea = EntryAt(a, round);
    RONDE& eb = EntryAt(b, round);
    if (AreOpponents(a, ea, b, eb)) {
        std::swap(ea.Color, eb.Color);
        return;
    }
    const int formerA = OpponentOf(ea);
    const int formerB = OpponentOf(eb);
    std::swap(ea, eb);
    if (formerA != 0) PointOpponentAt(t, formerA, round, b.Ni);
    if (formerB != 0) PointOpponentAt(t, formerB, round, a.Ni);
}

void RemoveAbsentRound(std::string& rounds, int round) {
    const std::string current = std::to_string(round);
    std::string kept;
    std::string item;
    for (char c : rounds + ",") {
        if (c != ',' && c != ';' && c != ' ' && c != '\t') {
            item += c;
            continue;
        }
        if (!item.empty() && item != current) kept += (kept.empty() ? "" : ",") + item;
        item.clear();
    }
    rounds = kept;
}

void UpdatePresence(JOUEUR& p, int round, bool wasAbsent) {
    const RONDE& e = EntryAt(p, round);
    if (wasAbsent && OpponentOf(e) != 0) RemoveAbsentRound(p.AbsentRondes, round);
    if (e.Table == TABLE_ABSENT)
        p.Absent = ABSENT_ABSENT;
    else if (e.Table == TABLE_FORFEIT)
        p.Absent = ABSENT_FORFEIT;
    else
        p.Absent = Trim(p.AbsentRondes).empty() ? ABSENT_PRESENT : ABSENT_ABSENT;
}

// A game whose players now include (or no longer include) a handicapped player
// moves to the handy tables (or back to the ordinary ones).
void RenewHandyTable(Tournament& t, JOUEUR& p, int round) {
    JOUEUR* opponent = PlayerInRound(t, OpponentOf(EntryAt(p, round)), round);
    if (!opponent) return;
    const bool handy = p.HandyTable != 0 || opponent->HandyTable != 0;
    if (handy == IsHandyTable(EntryAt(p, round).Table)) return;
    const int table = FreshTable(t, round, p.CatIndex, handy);
    EntryAt(p, round).Table = EntryAt(*opponent, round).Table = table;
}

void MakeSwap(Tournament& t, JOUEUR& a, JOUEUR& b, int round) {
    const bool wasAbsentA = PlayerRoundStatus(a, round) == ABSENT_ABSENT;
    const bool wasAbsentB = PlayerRoundStatus(b, round) == ABSENT_ABSENT;
    if (PairedTogether(EntryAt(a, round), EntryAt(b, round)))
        PairTogether(t, a, b, round);
    else
        Exchange(t, a, b, round);
    UpdatePresence(a, round, wasAbsentA);
    UpdatePresence(b, round, wasAbsentB);
    RenewHandyTable(t, a, round);
    RenewHandyTable(t, b, round);
    t.Modifie = MODIFIE_USER;
}

const JOUEUR* KnownRanking(Context& ctx, const Tournament& t, int round, int ranking) {
    const JOUEUR* p = PlayerOfRanking(t, round, ranking);
    if (!p)
        ctx.Tell("_JOUEUR_INCONNU", Format("%d : %s", ranking, ctx.Translate("_JOUEUR_INCONNU").c_str()), Icon::Warning,
                 Caption(ctx));
    return p;
}

} // namespace

const JOUEUR* PlayerOfRanking(const Tournament& t, int round, int ranking) {
    const auto found = std::find_if(t.joueurs.begin(), t.joueurs.end(),
                                    [&](const JOUEUR& p) { return p.Ranking == ranking && p.HasRound(round - 1); });
    return found == t.joueurs.end() ? nullptr : &*found;
}

ViewStatus CheckSwapPlayer(Context& ctx, const Tournament& t, int round, int ni) {
    const JOUEUR* p = t.joueurs.FindNodeByNi(ni);
    if (!p || !p->HasRound(round - 1)) return ViewStatus::Ignored;
    return RefusesResult(ctx, EntryAt(*p, round)) ? ViewStatus::Refused : ViewStatus::Done;
}

ViewStatus CheckSwapNumber(Context& ctx, const Tournament& t, int round, int ranking) {
    const JOUEUR* p = KnownRanking(ctx, t, round, ranking);
    return p ? CheckSwapPlayer(ctx, t, round, p->Ni) : ViewStatus::Refused;
}

ViewStatus SwapPlayers(Context& ctx, Tournament& t, int round, int niA, int niB) {
    JOUEUR* a = PlayerInRound(t, niA, round);
    JOUEUR* b = PlayerInRound(t, niB, round);
    if (!a || !b) return ViewStatus::Ignored;
    if (RefusesResult(ctx, EntryAt(*a, round)) || RefusesResult(ctx, EntryAt(*b, round))) return ViewStatus::Refused;
    ctx.trace.Trace(kSwapTrace, Format("Swap '%s' and '%s'", a->Nom.c_str(), b->Nom.c_str()));
    if (RefusesPair(ctx, t.hdr, *a, *b)) return ViewStatus::Refused;
    const RONDE& ea = EntryAt(*a, round);
    const RONDE& eb = EntryAt(*b, round);
    if (!ConfirmRepeats(ctx, t, round, NewMeetings(*a, ea, *b, eb)) || !ConfirmByes(ctx, *a, ea, *b, eb, round))
        return ViewStatus::Declined;
    MakeSwap(t, *a, *b, round);
    return ViewStatus::Done;
}

ViewStatus SwapRanks(Context& ctx, Tournament& t, int round, int rankA, int rankB) {
    const JOUEUR* a = KnownRanking(ctx, t, round, rankA);
    const JOUEUR* b = a ? KnownRanking(ctx, t, round, rankB) : nullptr;
    return a && b ? SwapPlayers(ctx, t, round, a->Ni, b->Ni) : ViewStatus::Refused;
}

} // namespace kelo
