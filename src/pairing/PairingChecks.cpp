// The checks that come before any pairing: dates, rounds against players, a finished tournament.

#include "pairing/PairingChecks.h"

#include "base/SafeFormat.h"
#include "model/CategoryName.h"
#include "model/TextUtil.h"
#include "pairing/RoundEntries.h"

namespace kelo {
namespace {

int RoundsToPlay(const TournamentHeader& h) { return IsDouble(h.Type) ? h.NbRondes / 2 : h.NbRondes; }

void Warn(Context& ctx, const char* key, std::string text, const char* captionKey) {
    ctx.Tell(key, std::move(text), Icon::Warning, ctx.Translate(captionKey));
}

} // namespace

bool CheckRoundDates(Context& ctx, const Tournament& t) {
    const auto& dates = t.hdr.Dates;
    if (!dates || dates->empty()) {
        Warn(ctx, "_PAS_DE_DATES_ENTREES", ctx.Translate("_PAS_DE_DATES_ENTREES"), "_DATES");
        return false;
    }
    for (int i = 0; i < t.hdr.NbRondes; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (slot < dates->size() && !Trim((*dates)[slot]).empty()) continue;
        Warn(ctx, "_PAS_ASSEZ_DE_DATES",
             Format("%s\n%s : %d\n%s : %d", ctx.Translate("_PAS_ASSEZ_DE_DATES").c_str(),
                    ctx.Translate("_NB_RONDES").c_str(), t.hdr.NbRondes, ctx.Translate("_NB_DATES").c_str(), i),
             "_DATES");
        return false;
    }
    return true;
}

bool CheckRoundsAgainstPlayers(Context& ctx, const Tournament& t) {
    if (t.hdr.PlusieursRencontres) return true;
    const int rounds = RoundsToPlay(t.hdr);
    for (int group = 1; group <= PairingGroupCount(t.hdr); ++group) {
        int players = 0;
        for (const JOUEUR& p : t.joueurs) players += InPairingGroup(t.hdr, p, group) ? 1 : 0;
        if (players == 0 || players >= rounds) continue;
        std::string text =
            FillFormat(ctx.Translate("_NBR_RONDES_TROP_GRAND"), {std::to_string(rounds), std::to_string(players)});
        if (t.hdr.CatSepares)
            text += "\n" + FillFormat(ctx.Translate("_NBR_RONDES_TROP_GRAND_CAT"), {CategoryName(t.hdr, 100 * group)});
        ctx.Tell("_NBR_RONDES_TROP_GRAND", text, Icon::Warning);
        return false;
    }
    return true;
}

bool AskEnoughPlayers(Context& ctx, const Tournament& t) {
    if (IsRobin(t.hdr.Type) || t.NbJoueurs() >= 3 * t.hdr.NbRondes) return true;
    const std::string text =
        Format("%s\n%s\n%s : %d\n%s : %d\n%s", ctx.Translate("_PAS_ASSEZ_DE_JOUEURS_2").c_str(),
               ctx.Translate("_PAS_ASSEZ_DE_JOUEURS_1").c_str(), ctx.Translate("_NB_JOUEURS").c_str(), t.NbJoueurs(),
               ctx.Translate("_NB_RENCONTRES").c_str(), RoundsToPlay(t.hdr), ctx.Translate("_APPARIER_OUI_NON").c_str());
    return ctx.Ask("_PAS_ASSEZ_DE_JOUEURS", text, Buttons::YesNo, Icon::Question,
                   ctx.Translate("_PAS_ASSEZ_DE_JOUEURS")) == Answer::Yes;
}

} // namespace kelo
