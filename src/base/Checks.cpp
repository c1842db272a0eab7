#include "base/Checks.h"

namespace kelo {
namespace {

bool Refuse(Context& ctx, const char* key) {
    ctx.Tell(key, Icon::Warning);
    return false;
}

} // namespace

bool CheckTournamentOpen(Context& ctx, const Tournament& t) {
    return t.TournoiOuvert != 0 || Refuse(ctx, "_PAS_DE_TOURNOI");
}

bool CheckTournamentName(Context& ctx, const Tournament& t) {
    return !t.hdr.Tournoi.empty() || Refuse(ctx, "_PAS_DE_NOM_DE_TOURNOI");
}

bool CheckPlayers(Context& ctx, const Tournament& t) { return t.NbJoueurs() != 0 || Refuse(ctx, "_PAS_DE_JOUEURS"); }

bool CheckOrganiser(Context& ctx, const Tournament& t) {
    return !t.hdr.Organisateur.empty() || Refuse(ctx, "_ORGANISATEUR_MANQUANT");
}

} // namespace kelo
