#include "commands/FileCommands.h"

#include <system_error>

#include "base/Checks.h"
#include "base/TournamentLock.h"
#include "base/TextFiles.h"
#include "commands/TournamentFiles.h"
#include "model/Encoding.h"
#include "model/NewTournament.h"
#include "model/TextUtil.h"
#include "scoring/Standings.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

const FileChoice kTournamentFiles{{}, {}, "Kelo Files", "*.kelo;*.kbak"};

bool EqualsIgnoringCase(std::string a, std::string b) {
    ToLower(a);
    ToLower(b);
    return a == b;
}

bool CommonRefusals(Context& ctx, const Tournament& t) {
    if (!CheckTournamentOpen(ctx, t) || !CheckTournamentName(ctx, t)) return false;
    if (ctx.FiltreActif) {
        ctx.Tell("_SEL_IMPOSSIBLE", Icon::Warning);
        return false;
    }
    return true;
}

// The chosen folder becomes the tournaments folder; the configuration keeps it.
void RememberTournamentsFolder(Context& ctx, const fs::path& file, bool writeConfig) {
    std::string folder = file.parent_path().string();
    if (folder.empty()) return;
    if (folder.back() != '/') folder += '/';
    if (folder == ctx.config.KeloPathDir) return;
    ctx.config.KeloPathDir = folder;
    if (writeConfig) WriteKeloIni(ctx);
    ctx.ApplyFolders();
}


FileChoice TournamentChoice(const Context& ctx, std::string proposed) {
    FileChoice choice = kTournamentFiles;
    choice.folder = ctx.TournamentsFolder().string();
    choice.proposed = std::move(proposed);
    return choice;
}

// Someone else wrote the file since this program read or wrote it.
bool ChangedSinceRead(const Tournament& t, const fs::path& path) {
    return t.diskIdentity && IdentityOfFile(path) != t.diskIdentity;
}

// Yes: overwrite the other change; No: save under another name; Cancel: keep both as they are.
Answer AskAboutChangedFile(Context& ctx, const fs::path& path) {
    return ctx.Ask("_FICHIER_MODIFIE_AILLEURS",
                   Format("%s\n%s", Utf8ToCp1252ForDisplay(path.string()).c_str(),
                          ctx.Translate("_FICHIER_MODIFIE_AILLEURS").c_str()),
                   Buttons::YesNoCancel, Icon::Warning);
}

// Save As after its refusals: the user chooses the file.
CommandResult SaveUnderAnotherName(Context& ctx, Tournament& t) {
    std::string proposed = t.Modifie == MODIFIE_USER ? DefaultTournamentPath(ctx, t).string() : t.FichierCourant;
    if (t.ModeSauvegarde) {
        fs::path kelo = WithoutExtension(t.FichierCourant);
        kelo += ".kelo";
        proposed = kelo.string();
    } else {
        BackupCurrentFile(ctx, t);
    }
    const auto chosen = ctx.prompter.ChooseSaveFile(TournamentChoice(ctx, proposed));
    if (!chosen || chosen->empty()) return CommandResult::Cancelled;
    fs::path path = WithoutExtension(*chosen);
    path += ".kelo";
    if (FileExists(path) &&
        ctx.Ask("_SAUVER_CONFIRMER",
                Format("%s\n%s", Utf8ToCp1252ForDisplay(path.string()).c_str(), ctx.Translate("_SAUVER_CONFIRMER").c_str()),
                Buttons::YesNo, Icon::Warning) != Answer::Yes)
        return CommandResult::Cancelled;
    RememberTournamentsFolder(ctx, path, true);
    ctx.trace.Trace("CKeloView::OnTournoiSaveAs", path.string());
    t.FichierCourant = path.string();
    if (!SaveTournament(ctx, t, path)) return CommandResult::Refused;
    t.ModeSauvegarde = 0;
    return CommandResult::Done;
}

} // namespace

bool AskToSave(Context& ctx, Tournament& t) {
    if (t.ModeSauvegarde) {
        t.Modifie = MODIFIE_NON;
        return true;
    }
    if (t.Modifie == MODIFIE_NON) return true;
    if (t.Modifie == MODIFIE_USER) {
        switch (ctx.Ask("_SAUVER_VOTRE_TOURNOI", ctx.Translate("_SAUVER_VOTRE_TOURNOI"), Buttons::YesNoCancel,
                        Icon::Warning)) {
        case Answer::Cancel: return false;
        case Answer::No: return true;
        default: break;
        }
    }
    // Going on after a refused or failed save would lose the changes.
    return SaveCommand(ctx, t) == CommandResult::Done;
}

CommandResult SaveCommand(Context& ctx, Tournament& t) {
    if (!CommonRefusals(ctx, t)) return CommandResult::Refused;
    if (t.ModeSauvegarde) {
        ctx.Tell("_SAUVER_IMPOSSIBLE_KBAK", Icon::Warning);
        return CommandResult::Refused;
    }
    fs::path path = DefaultTournamentPath(ctx, t);
    const bool overCurrent = !t.FichierCourant.empty() && FileExists(t.FichierCourant) &&
                             EqualsIgnoringCase(ExtensionOf(t.FichierCourant), ".kelo");
    if (overCurrent) path = t.FichierCourant;
    // The backup, the check and the write form one change of the file.
    TournamentLock lock;
    if (!lock.Acquire(ctx, path)) return CommandResult::Refused;
    if (overCurrent) {
        if (ChangedSinceRead(t, path)) {
            switch (AskAboutChangedFile(ctx, path)) {
            case Answer::Yes: break;
            case Answer::No: return SaveUnderAnotherName(ctx, t);
            default: return CommandResult::Cancelled;
            }
        }
        BackupCurrentFile(ctx, t);
    }
    ctx.trace.Trace("CKeloView::OnTournoiSave", path.string());
    if (!SaveTournament(ctx, t, path)) return CommandResult::Refused;
    // The next save of a new tournament goes to the same file, with its backup.
    t.FichierCourant = path.string();
    return CommandResult::Done;
}

bool SaveBeforePairing(Context& ctx, Tournament& t) { return SaveCommand(ctx, t) == CommandResult::Done; }

CommandResult SaveAsCommand(Context& ctx, Tournament& t) {
    if (!CommonRefusals(ctx, t)) return CommandResult::Refused;
    if (t.Modifie == MODIFIE_PROGRAM) return SaveCommand(ctx, t);
    return SaveUnderAnotherName(ctx, t);
}

CommandResult ReloadAfterOutsideChange(Context& ctx, Tournament& t) {
    if (t.FichierCourant.empty() || !FileExists(t.FichierCourant) || !ChangedSinceRead(t, t.FichierCourant))
        return CommandResult::Refused;
    const std::string question = Format("%s\n%s", Utf8ToCp1252ForDisplay(t.FichierCourant).c_str(),
                                        ctx.Translate("_FICHIER_MODIFIE_RECHARGER").c_str());
    // Kept as it is, the tournament still knows the file it read: its next save asks again.
    if (ctx.Ask("_FICHIER_MODIFIE_RECHARGER", question, Buttons::YesNo, Icon::Warning) != Answer::Yes)
        return CommandResult::Cancelled;
    const int modifie = t.Modifie;
    t.Modifie = MODIFIE_NON; // the user chose the file's version over his own
    const CommandResult opened = OpenCommand(ctx, t, t.FichierCourant);
    if (opened != CommandResult::Done) t.Modifie = modifie;
    return opened;
}

std::string WithTournamentExtension(std::string path) {
    if (path.find('.') == std::string::npos) path += ".kelo";
    return path;
}

CommandResult OpenCommand(Context& ctx, Tournament& t, std::optional<std::string> path) {
    const int modifie = t.Modifie;
    if (!AskToSave(ctx, t)) return CommandResult::Cancelled;
    if (!path) path = ctx.prompter.ChooseOpenFile(TournamentChoice(ctx, {}));
    if (!path || path->empty()) return CommandResult::Cancelled;
    *path = WithTournamentExtension(std::move(*path));

    Tournament loaded;
    loaded.hdr = t.hdr; // fields that older files lack keep the program's values
    if (LoadTournament(ctx, loaded, *path, true) != LoadResult::Loaded) {
        // A refused file changes nothing: the open tournament stays as it was.
        t.Modifie = modifie;
        return CommandResult::Refused;
    }
    ctx.trace.CloseLog(t.NomMemorise.empty() ? t.hdr.Tournoi : t.NomMemorise);
    loaded.ModeSauvegarde = ExtensionOf(*path) == ".kbak" ? 1 : 0;
    loaded.FichierCourant = *path;
    loaded.TournoiOuvert = 1;
    loaded.AppariementFait = loaded.RondesJouees != 0 ? 1 : 0;
    loaded.Modifie = MODIFIE_NON;
    loaded.NomMemorise = loaded.hdr.Tournoi;
    t = std::move(loaded);
    RememberTournamentsFolder(ctx, *path, false);
    if (!t.joueurs.empty()) ComputeStandings(ctx, t, true);
    return CommandResult::Done;
}

CommandResult ReadTemplate(Context& ctx, Tournament& t, std::string_view trace) {
    const auto path = ctx.prompter.ChooseOpenFile(TournamentChoice(ctx, {}));
    if (!path || path->empty()) return CommandResult::Cancelled;
    ctx.trace.Trace(trace, *path);
    if (LoadTournament(ctx, t, *path, false) != LoadResult::Loaded) return CommandResult::Refused;
    // The template's file is not the new tournament's: the first save must not overwrite it.
    t.FichierCourant.clear();
    t.hdr.DateDebut.clear();
    t.hdr.DateFin.clear();
    t.hdr.Dates.reset();
    for (auto* vals : {&t.hdr.Val1, &t.hdr.Val2}) vals->fill("");
    return CommandResult::Done;
}

CommandResult NewAsCommand(Context& ctx, Tournament& t, const std::function<bool(Tournament&)>& settings) {
    if (!AskToSave(ctx, t)) return CommandResult::Cancelled;
    ctx.trace.CloseLog(t.NomMemorise.empty() ? t.hdr.Tournoi : t.NomMemorise);
    CloseTournament(t, Today(ctx.clock));
    if (const CommandResult r = ReadTemplate(ctx, t, "CKeloView::OnTournoiNewAs"); r != CommandResult::Done) return r;
    t.Modifie = MODIFIE_USER;
    if (!settings(t)) return CommandResult::Cancelled;
    t.TournoiOuvert = 1;
    return CommandResult::Done;
}

} // namespace kelo
