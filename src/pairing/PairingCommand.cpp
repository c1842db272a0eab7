#include "pairing/PairingCommand.h"

#include "base/Checks.h"
#include "pairing/EngineExchange.h"
#include "pairing/ForbiddenPairs.h"
#include "pairing/PairingChecks.h"
#include "pairing/RoundEntries.h"
#include "pairing/RoundRobin.h"
#include "pairing/TeamPairing.h"
#include "scoring/CategoryIndex.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

void Warn(Context& ctx, const char* key, const char* captionKey) {
    ctx.Tell(key, ctx.Translate(key), Icon::Warning, ctx.Translate(captionKey));
}

bool AskYes(Context& ctx, const char* key, std::string text, const char* captionKey) {
    return ctx.Ask(key, std::move(text), Buttons::YesNo, Icon::Question, ctx.Translate(captionKey)) == Answer::Yes;
}

// Steps 1 to 4: the standard refusals.
bool StandardRefusals(Context& ctx, const Tournament& t) {
    if (!CheckTournamentOpen(ctx, t) || !CheckPlayers(ctx, t)) return false;
    if (ctx.FiltreActif) {
        ctx.Tell("_SEL_IMPOSSIBLE", Icon::Warning);
        return false;
    }
    if (t.ModeSauvegarde) {
        ctx.Tell("_PAIRING_KBAK", Icon::Warning);
        return false;
    }
    return true;
}

// Step 9: a round robin is paired once; while no game has a result it may be paired again.
bool AllowRobinRepairing(Context& ctx, Tournament& t) {
    if (!IsRobin(t.hdr.Type) || t.RondesJouees == 0) return true;
    if (AllRoundsCounts(t).decided > 0) {
        ctx.Tell("_TOURNOI_ROBIN_ALL_PAIRED", Icon::Warning);
        return false;
    }
    if (!AskYes(ctx, "_PAIRING_REAPPARIER", ctx.Translate("_PAIRING_REAPPARIER"), "_PAIRING")) return false;
    t.RondesJouees = 0;
    return true;
}

bool IsTeamTournament(const Tournament& t) {
    const auto after = [](const std::string& text, const char* mark) {
        const auto at = text.find(mark);
        return at != std::string::npos && at > 0;
    };
    return after(t.hdr.Tournoi, " - team") || after(t.FichierCourant, " - team.kelo");
}

bool RobinRoute(Context& ctx, Tournament& t, const PairingRequest& request) {
    RoundRobinSize(t);
    if (t.hdr.CatSepares && !RobinGroupsEven(t)) {
        Warn(ctx, "_BAD_ROBIN_PLAYERS", "_PAIRING");
        return false;
    }
    if (t.RondesJouees == 0) {
        const auto method = request.chooseOrder ? request.chooseOrder() : std::optional(InitialOrderMethod::Normal);
        if (!method || !ApplyInitialOrder(ctx, t, *method, request.manualOrder)) return false;
    }
    t.Modifie = MODIFIE_USER;
    PairRoundRobin(t);
    t.AppariementFait = 1;
    return true;
}

bool EngineRoute(Context& ctx, Tournament& t, const PairingRequest& request, int playingCount) {
    if (!PrepareRoundToPair(ctx, t, playingCount, request)) return false;
    const bool returnRound = (t.hdr.Type == SWISS_DBL || t.hdr.Type == SW_AMERICAIN_DBL) && t.RondesJouees % 2 == 0;
    if (returnRound) {
        CopyReturnRound(t);
    } else {
        switch (RunSwissEngine(ctx, t, request.engineOverride)) {
        case EngineOutcome::NotRun:
            return false;
        case EngineOutcome::Paired:
            t.ApparSecours = 0;
            break;
        case EngineOutcome::NoPairing:
            for (int group = 1; group <= PairingGroupCount(t.hdr); ++group)
                if (!GroupPlayers(t, group).empty()) FallbackPairGroup(t, group);
            t.ApparSecours = 1;
            break;
        }
    }
    t.AppariementFait = 1;
    t.Modifie = MODIFIE_USER;
    return true;
}

bool SwissRoute(Context& ctx, Tournament& t, const PairingRequest& request, int playingCount) {
    if (t.hdr.Type == SWISS) {
        if (!CheckExclusionPlayers(ctx, t)) return false;
        if (IsTeamTournament(t)) return ImportTeamPairing(ctx, t, request);
    }
    return EngineRoute(ctx, t, request, playingCount);
}

} // namespace

PairingResult OnTournoiPairing(Context& ctx, Tournament& t, const PairingRequest& request) {
    ctx.trace.Trace("CKeloView::OnTournoiPairing", "");
    if (!StandardRefusals(ctx, t) || !CheckRoundDates(ctx, t) || !CheckRoundsAgainstPlayers(ctx, t) ||
        IsTournamentFinished(ctx, t) || !AllowRobinRepairing(ctx, t) || !AskEnoughPlayers(ctx, t))
        return PairingResult::Refused;
    int playingCount = 0;
    if (!IsRobin(t.hdr.Type)) {
        ComputeStandings(ctx, t, false);
        playingCount = PlayingCount(t);
    }
    const bool paired = IsRobin(t.hdr.Type) ? RobinRoute(ctx, t, request) : SwissRoute(ctx, t, request, playingCount);
    if (!paired) return PairingResult::Refused;
    t.Modifie = MODIFIE_USER;
    return PairingResult::Paired;
}

bool IsTournamentFinished(Context& ctx, const Tournament& t) {
    bool finished = false;
    if (IsRobin(t.hdr.Type)) {
        finished = t.RondesJouees > 0 && AllRoundsCounts(t).undecided == 0;
    } else if (t.RondesJouees == t.hdr.NbRondes && t.RondesJouees > 0) {
        const RoundGameCounts last = CountRoundGames(t, t.RondesJouees - 1);
        finished = last.decided > 0 && last.undecided == 0;
    }
    if (finished) Warn(ctx, "_TOURNOI_TERMINE", "_INSCRIPTION_JOUEUR");
    return finished;
}

bool PrepareRoundToPair(Context& ctx, Tournament& t, int playingCount, const PairingRequest& request) {
    PurgeEngineFolder(ctx);
    if (PrepareSwissRound(ctx, t, playingCount) == 0) return false;
    if (t.hdr.Categorie != 0 && t.hdr.Categorie != 5) AssignMissingCategories(t);
    return t.FichierCourant.empty() || !request.saveRound || request.saveRound(ctx, t);
}

int PrepareSwissRound(Context& ctx, Tournament& t, int playingCount) {
    if (t.RondesJouees == 0) return NewRound(t) ? 1 : 0;
    const RoundGameCounts c = CountRoundGames(t, t.RondesJouees - 1);
    const int players = t.NbJoueurs();
    if (c.undecided + c.outside == players) {
        const std::string text = Format("%s (%d)", ctx.Translate("_PAIRING_REAPPARIER").c_str(), t.RondesJouees);
        if (!AskYes(ctx, "_PAIRING_REAPPARIER", text, "_PAIRING")) return 0;
        ClearRound(t);
        --t.RondesJouees;
        return NewRound(t) ? 2 : 0;
    }
    if (c.decided + c.outside == players) return NewRound(t) ? 1 : 0;
    if (c.undecided + c.outside == playingCount) {
        --t.RondesJouees;
        return NewRound(t) ? 1 : 0;
    }
    Warn(ctx, "_PAIRING_DEJA_FAIT", "_PAIRING");
    return 0;
}

void CopyReturnRound(Tournament& t) {
    const int n = t.RondesJouees;
    for (JOUEUR& p : t.joueurs) {
        if (!p.HasRound(n - 2)) continue;
        RONDE entry = p.Rondes[static_cast<std::size_t>(n - 2)];
        entry.Ronde = n;
        if (entry.Advers > 0) {
            entry.Result = RES_NONE;
            entry.Color = entry.Color == -1 ? 1 : -1;
        }
        WriteEntry(p, n, entry);
    }
}

void FallbackPairGroup(Tournament& t, int group) {
    MarkAbsentees(t);
    const int r = t.RondesJouees;
    std::vector<JOUEUR*> playing;
    for (JOUEUR* p : GroupPlayers(t, group))
        if (Plays(PlayerRoundStatus(*p, r))) playing.push_back(p);
    // The order the engine would receive: the current places.
    std::stable_sort(playing.begin(), playing.end(),
                     [](const JOUEUR* a, const JOUEUR* b) { return a->Classement < b->Classement; });
    if (playing.size() % 2 == 1) {
        const auto byes = [r](const JOUEUR* p) {
            int count = 0;
            for (int i = 0; i < r - 1 && i < p->NbRound(); ++i)
                count += p->Rondes[static_cast<std::size_t>(i)].Table == TABLE_BYE ? 1 : 0;
            return count;
        };
        auto chosen = playing.begin();
        for (auto it = playing.begin(); it != playing.end(); ++it)
            if (byes(*it) <= byes(*chosen)) chosen = it; // the last of the fewest
        WriteEntry(**chosen, r, RONDE{r, TABLE_BYE, -1, ByeResult(t.hdr), 0, 0, 0});
        playing.erase(chosen);
    }
    for (std::size_t i = 0; i + 1 < playing.size(); i += 2) {
        JOUEUR& a = *playing[i];
        JOUEUR& b = *playing[i + 1];
        int aWhite = 0, bWhite = 0;
        for (int k = 0; k < r - 1; ++k) {
            if (a.HasRound(k) && a.Rondes[static_cast<std::size_t>(k)].Advers == b.Ni) {
                const int color = a.Rondes[static_cast<std::size_t>(k)].Color;
                aWhite += color == 1 ? 1 : 0;
                bWhite += color == -1 ? 1 : 0;
            }
        }
        const int aColor = bWhite < aWhite ? -1 : 1;
        const int table = static_cast<int>(i / 2) + 1;
        WriteEntry(a, r, RONDE{r, table, b.Ni, RES_NONE, aColor, 0, a.ExtraPts});
        WriteEntry(b, r, RONDE{r, table, a.Ni, RES_NONE, -aColor, 0, b.ExtraPts});
    }
}

} // namespace kelo
