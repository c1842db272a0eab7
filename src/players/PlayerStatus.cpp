#include "players/PlayerStatus.h"

#include <algorithm>

#include "base/Checks.h"
#include "players/Registration.h"

namespace kelo {
namespace {

// Open tournament, players, no selection filter; presence commands also no round robin.
bool StatusAllowed(Context& ctx, const Tournament& t, bool presence) {
    if (!CheckTournamentOpen(ctx, t) || !CheckPlayers(ctx, t)) return false;
    if (ctx.FiltreActif) {
        ctx.Tell("_SEL_IMPOSSIBLE", Icon::Warning);
        return false;
    }
    if (presence && IsRobin(t.hdr.Type)) {
        ctx.Tell("_NON_AUTORISE_ROBIN", Icon::Warning);
        return false;
    }
    return true;
}

bool SelectionAllowed(Context& ctx, const Tournament& t, const std::vector<int>& selected, bool presence) {
    return StatusAllowed(ctx, t, presence) &&
           std::all_of(selected.begin(), selected.end(), [&](int ni) { return CheckPlayerExists(ctx, t, ni); });
}

bool PresenceMayChange(Context& ctx, const JOUEUR& p) {
    if (p.Absent == ABSENT_FORFEIT) {
        ctx.Tell("_JOUEUR_DEJA_FORFAIT", Icon::Warning);
        return false;
    }
    if (!p.AbsentRondes.empty()) {
        ctx.Tell("_JOUEUR_DEJA_ABSENT",
                 Format("%d (%s) : %s", p.Matricule, p.Nom.c_str(), ctx.Translate("_JOUEUR_DEJA_ABSENT").c_str()),
                 Icon::Warning);
        return false;
    }
    return true;
}

int NewPresence(const JOUEUR& p, PresenceKind kind) {
    if (kind == PresenceKind::Forfeit) return ABSENT_FORFEIT;
    return p.Absent == ABSENT_ABSENT ? ABSENT_PRESENT : ABSENT_ABSENT;
}

int NewFee(const JOUEUR& p, FeeKind kind) {
    if (kind == FeeKind::Paid) return p.Paye == PAYE_NON ? PAYE_OUI : PAYE_NON;
    return p.Paye == PAYE_GRATUIT ? PAYE_NON : PAYE_GRATUIT;
}

} // namespace

CommandResult SetPresent(Context& ctx, Tournament& t, const std::vector<int>& selected, PresenceKind kind) {
    ctx.trace.Trace("CKeloView::SetPresent", "");
    if (!SelectionAllowed(ctx, t, selected, true)) return CommandResult::Refused;
    if (kind == PresenceKind::Forfeit && ctx.Ask("_FORFAIT_IRREVERSIBLE", ctx.Translate("_FORFAIT_IRREVERSIBLE"),
                                                 Buttons::YesNo, Icon::Warning) != Answer::Yes)
        return CommandResult::Cancelled;
    for (int ni : selected) {
        JOUEUR& p = *t.joueurs.FindNodeByNi(ni);
        if (!PresenceMayChange(ctx, p)) return CommandResult::Refused;
        p.Absent = NewPresence(p, kind);
        t.Modifie = MODIFIE_USER;
    }
    return CommandResult::Done;
}

CommandResult SetPaye(Context& ctx, Tournament& t, const std::vector<int>& selected, FeeKind kind) {
    ctx.trace.Trace("CKeloView::SetPaye", "");
    if (!SelectionAllowed(ctx, t, selected, false)) return CommandResult::Refused;
    for (int ni : selected) {
        JOUEUR& p = *t.joueurs.FindNodeByNi(ni);
        p.Paye = NewFee(p, kind);
        t.Modifie = MODIFIE_USER;
    }
    return CommandResult::Done;
}

CommandResult SetAllPresent(Context& ctx, Tournament& t, Presence presence) {
    ctx.trace.Trace("CKeloView::SetAllPresent", "");
    if (!StatusAllowed(ctx, t, true)) return CommandResult::Refused;
    for (JOUEUR& p : t.joueurs)
        if (p.Absent != ABSENT_FORFEIT && p.AbsentRondes.empty()) p.Absent = presence;
    t.Modifie = MODIFIE_USER;
    return CommandResult::Done;
}

CommandResult SetAllPaye(Context& ctx, Tournament& t, Fee fee) {
    ctx.trace.Trace("CKeloView::SetAllPaye", "");
    if (!StatusAllowed(ctx, t, false)) return CommandResult::Refused;
    for (JOUEUR& p : t.joueurs)
        p.Paye = fee;
    t.Modifie = MODIFIE_USER;
    return CommandResult::Done;
}

} // namespace kelo
