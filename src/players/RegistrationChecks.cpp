// The checks of registration, the deletion of a player and the tables of
// handicapped players in a round robin.

#include <algorithm>
#include <map>

#include "base/Checks.h"
#include "pairing/InitialOrder.h"
#include "pairing/PairingCommand.h"
#include "pairing/RoundEntries.h"
#include "players/Registration.h"

namespace kelo {
namespace {

void Warn(Context& ctx, const char* key, const char* captionKey) {
    ctx.Tell(key, ctx.Translate(key), Icon::Warning, ctx.Translate(captionKey));
}

// An entry on a real table: the player took part in the round.
bool HoldsPlacedEntry(const JOUEUR& p) {
    return std::any_of(p.Rondes.begin(), p.Rondes.end(),
                       [](const RONDE& e) { return e.Table != TABLE_ABSENT && e.Table != TABLE_FORFEIT; });
}

} // namespace

bool CheckPlayerExists(Context& ctx, const Tournament& t, int ni) {
    if (t.joueurs.PlayerExists(ni)) return true;
    ctx.Tell("_JOUEUR_INCONNU", Format("%s (%d)", ctx.Translate("_JOUEUR_INCONNU").c_str(), ni), Icon::Warning,
             ctx.Translate("_JOUEUR"));
    return false;
}

bool IfNameAlreadyRegistered(Context& ctx, const Tournament& t, std::string_view name, int recordId) {
    const std::string trimmed = TrimCopy(name);
    if (t.joueurs.FindByName(trimmed).Ni < 0) return false;
    ctx.Tell("_JOUEUR_DEJA_ENREGISTRE",
             Format("%s '%s' (%d)", ctx.Translate("_JOUEUR_DEJA_ENREGISTRE").c_str(), trimmed.c_str(), recordId),
             Icon::Warning, ctx.Translate("_MATRICULE"));
    return true;
}

bool IfMatriculeAlreadyRegistered(Context& ctx, const Tournament& t, int id, std::string_view name) {
    const bool registered =
        id != 0 && std::any_of(t.joueurs.begin(), t.joueurs.end(), [id](const JOUEUR& p) { return p.Matricule == id; });
    if (!registered) return false;
    ctx.Tell("_JOUEUR_DEJA_ENREGISTRE",
             Format("%s '%d' (%s)", ctx.Translate("_JOUEUR_DEJA_ENREGISTRE").c_str(), id, std::string(name).c_str()),
             Icon::Warning, ctx.Translate("_MATRICULE"));
    return true;
}

bool AnyGameDecided(const Tournament& t) { return AllRoundsCounts(t).decided > 0; }

bool AllCategoriesEven(const Tournament& t) {
    if (!t.hdr.CatSepares) return t.NbJoueurs() % 2 == 0;
    std::map<int, int> counts;
    for (const JOUEUR& p : t.joueurs)
        ++counts[p.CatIndex];
    return std::all_of(counts.begin(), counts.end(), [](const auto& c) { return c.second % 2 == 0; });
}

bool IfCanAddPlayer(Context& ctx, const Tournament& t) {
    if (IsTournamentFinished(ctx, t)) return false;
    if (IsRobin(t.hdr.Type) && t.RondesJouees > 0 && AnyGameDecided(t) && AllCategoriesEven(t)) {
        Warn(ctx, "_TOURNOI_ROBIN_EN_COURS", "_INSCRIPTION_JOUEUR");
        return false;
    }
    return true;
}

bool AddPlayerAllowed(Context& ctx, const Tournament& t) {
    if (!CheckTournamentOpen(ctx, t)) return false;
    if (ctx.FiltreActif) {
        ctx.Tell("_SEL_IMPOSSIBLE", Icon::Warning);
        return false;
    }
    return IfCanAddPlayer(ctx, t);
}

bool RegistrationForm::IfCanInsertIntoRoundRobin() {
    mayInsert_ = !IsRobin(t_.hdr.Type) || mode_ == RegistrationMode::Edit || !AnyGameDecided(t_);
    if (mayInsert_) return true;
    const auto inGroup = [this](const JOUEUR& p) { return !t_.hdr.CatSepares || p.CatIndex == fields.catIndex; };
    // An odd group has a bye for the newcomer to take over.
    mayInsert_ = std::count_if(t_.joueurs.begin(), t_.joueurs.end(), inGroup) % 2 == 1;
    if (!mayInsert_) {
        Warn(ctx_, "_TOURNOI_ROBIN_EN_COURS", "_INSCRIPTION_JOUEUR");
        ctx_.trace.Trace("CJoueur::IfCanInsertIntoRoundRobin", "--> Interdiction");
        saveEnabled_ = false;
    }
    return mayInsert_;
}

CommandResult JoueurDelete(Context& ctx, Tournament& t, int ni) {
    ctx.trace.Trace("Joueur.cpp::JoueurDelete", "");
    if (!CheckPlayerExists(ctx, t, ni)) return CommandResult::Refused;
    const JOUEUR& p = *t.joueurs.FindNodeByNi(ni);
    if (AnyGameDecided(t) && HoldsPlacedEntry(p)) {
        Warn(ctx, "_TOURNOI_EN_COURS", "_SUPPRESSION");
        return CommandResult::Refused;
    }
    const std::string name = p.Nom;
    const std::string question = Format("%s '%s' ?", ctx.Translate("_SUPPRIMER_JOUEUR").c_str(), name.c_str());
    if (ctx.Ask("_SUPPRIMER_JOUEUR", question, Buttons::YesNo, Icon::Question, ctx.Translate("_SUPPRESSION")) !=
        Answer::Yes) {
        ctx.trace.Trace("Joueur.cpp::JoueurDelete", Format("--> exit. %s not deleted", name.c_str()));
        return CommandResult::Cancelled;
    }
    ctx.trace.Trace("Joueur.cpp::JoueurDelete", Format("--> exit. %s deleted", name.c_str()));
    t.Modifie = MODIFIE_USER;
    t.joueurs.RemovePlayer(ni);
    if (IsRobin(t.hdr.Type))
        Warn(ctx, "_TOURNOI_ROUND_ROBIN_REPAIRING", "_SUPPRESSION");
    else
        ApplyInitialOrder(ctx, t, InitialOrderMethod::Normal);
    return CommandResult::Done;
}

void ApplyHandyTable(Tournament& t, JOUEUR& p, bool handy) {
    if (t.RondesJouees == 0 || p.Rondes.empty() || (p.HandyTable != 0) == handy) return;
    const int shift = handy ? HANDY_TABLE_SET : -HANDY_TABLE_SET;
    for (std::size_t i = 0; i < p.Rondes.size(); ++i) {
        RONDE& mine = p.Rondes[i];
        if (mine.Advers <= 0 || mine.Result != RES_NONE) continue;
        JOUEUR* opponent = t.joueurs.FindNodeByNi(mine.Advers);
        // A game with a handicapped opponent is on his tables already.
        if (!opponent || opponent->HandyTable != 0 || !opponent->HasRound(static_cast<int>(i))) continue;
        mine.Table += shift;
        opponent->Rondes[i].Table += shift;
    }
}

} // namespace kelo
