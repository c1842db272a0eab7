// The FIDE page of the tournament settings: arbiters, e-mail, remarks and the
// FIDE tournament ids with their rounds.

#include "commands/TournamentSettings.h"
#include "model/TextUtil.h"

namespace kelo {
namespace {

constexpr const char* kFideCaption = "FIDE ID";

// The fault of one line of ids, nullptr when it has none. previousLast is the
// last round of the line before (0 for the first line).
const char* FideLineFault(const FideRegistration& line, int previousLast, int nbRondes) {
    if (line.De > nbRondes || line.AA > nbRondes) return "_FIDE_DE_A_TROP_GRAND";
    if (line.AA == 0) return "_FIDE_A_OBLIGATOIRE";
    if (line.De > line.AA || (previousLast != 0 && line.De != previousLast + 1)) return "_FIDE_DE_A_ERREUR";
    return nullptr;
}

} // namespace

// A line without a FIDE tournament id is empty and not checked.
bool TournamentSettings::CheckFidePage(Context& ctx) const {
    if (!fide.homolog) return true;
    if (Trim(fide.arbitre1).empty() && Trim(fide.arbitre2).empty()) {
        ctx.Tell("_MATRICULE_FIDE_OBLIGATOIRE", Icon::Warning, kFideCaption);
        return false;
    }
    if (Trim(fide.email).empty()) {
        ctx.Tell("_FIDE_EMAIL",
                 Format("%s %s", ctx.Translate("_FIDE_EMAIL").c_str(), ctx.Translate("_OBLIGATOIRE").c_str()),
                 Icon::Warning);
        return false;
    }
    int previousLast = 0;
    for (std::size_t k = 0; k < fide.ids.size(); ++k) {
        const FideRegistration& line = fide.ids[k];
        if (line.Id == 0) continue;
        if (const char* fault = FideLineFault(line, previousLast, tournoi.nbRondes)) {
            ctx.Tell(fault,
                     Format("%02zu-%s : %s", k + 1, ctx.Translate("_RONDE").c_str(), ctx.Translate(fault).c_str()),
                     Icon::Warning, kFideCaption);
            return false;
        }
        previousLast = line.AA;
    }
    return true;
}

// The e-mail is the user's, kept in the configuration for every tournament.
void TournamentSettings::StoreFidePage(Context& ctx, TournamentHeader& h) const {
    h.FideHomolog = fide.homolog ? 1 : 0;
    h.FideArbitre1 = fide.arbitre1;
    h.FideArbitre2 = fide.arbitre2;
    h.FideRemarques = fide.remarques;
    h.Fide = fide.ids;
    if (ctx.config.FideEmail == fide.email) return;
    ctx.config.FideEmail = fide.email;
    WriteKeloIni(ctx);
}

std::string TournamentSettings::FideArbiterNames(Context& ctx, std::string_view ids) {
    RatingDatabases& db = ctx.databases;
    std::string names = db.sqliteReadFideMatricule(ids, ctx.translator);
    if (ShowSqliteError(ctx, db, "sqliteReadFideMatricule()")) return {};
    if (names.empty() && !Trim(ids).empty()) ctx.Tell("_MATRICULE_FIDE_INEXISTANT", Icon::Warning, kFideCaption);
    return names;
}

} // namespace kelo
