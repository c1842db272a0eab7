#include "commands/TournamentFiles.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "base/SafeWrite.h"
#include "base/TournamentLock.h"
#include "base/TextFiles.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "model/TournamentFile.h"
#include "pairing/RoundRobin.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

// No tournament comes near this; a larger file is not one of ours.
constexpr std::uintmax_t kMaxTournamentFile = 256u * 1024u * 1024u;

std::string ForDisplay(const fs::path& path) { return Utf8ToCp1252ForDisplay(path.string()); }

void ReportTooOld(Context& ctx, const std::string& version) {
    ctx.Tell("_VERSION_TOO_OLD",
             Format("%s : %s\nMinimum %s", ctx.Translate("_VERSION_TOO_OLD").c_str(), version.c_str(),
                    kOldestReadableVersion),
             Icon::Warning);
}

void ReportDamaged(Context& ctx, const fs::path& path) {
    ctx.Tell("_FICHIER_ENDOMMAGE", ctx.Translate("_FICHIER_ENDOMMAGE") + "\n" + ForDisplay(path), Icon::Error);
}

// The user's own tie-break list becomes the default of its family.
void RememberUserTieBreaks(Context& ctx, const TournamentHeader& hdr) {
    if (hdr.TbPersonel != TB_PERSO_USER) return;
    (IsSwiss(hdr.Type) ? ctx.config.TB_PersoSW : ctx.config.TB_PersoRR) = hdr.Departages;
    ctx.config.writeTieBreaks = true;
    WriteKeloIni(ctx);
}

} // namespace

LoadResult LoadTournament(Context& ctx, Tournament& t, const fs::path& path, bool full) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open() || ec) {
        ReportOpenError(ctx, path, ec ? ec.value() : errno);
        return LoadResult::NotOpened;
    }
    if (size > kMaxTournamentFile) {
        ReportDamaged(ctx, path);
        return LoadResult::Damaged;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        ReportOpenError(ctx, path, errno);
        return LoadResult::NotOpened;
    }
    ReadOptions options;
    options.full = full;
    // The label is trimmed in the language file: a blank keeps it apart from the old name.
    options.templatePrefix = ctx.Translate("_MENU_01.02") + " ";
    // An affiliated player's club is the list's name for his number, "" when the list lacks it.
    options.clubName = [&ctx](int number) {
        const int index = number == 0 ? -1 : ctx.clubs.ClubIndex(Format("%d", number));
        return index < 0 ? std::string() : ctx.clubs.entries()[static_cast<std::size_t>(index)].name;
    };
    const ReadOutcome outcome = ReadTournament(bytes, t, options);
    switch (outcome.status) {
    case ReadStatus::TooOld: ReportTooOld(ctx, outcome.version); return LoadResult::TooOld;
    case ReadStatus::Damaged: ReportDamaged(ctx, path); return LoadResult::Damaged;
    case ReadStatus::Ok: break;
    }
    if (full)
        t.diskIdentity = IdentityOfBytes(bytes);
    else
        t.diskIdentity.reset();
    return LoadResult::Loaded;
}

bool SaveTournament(Context& ctx, Tournament& t, const fs::path& path) {
    TournamentLock lock;
    if (!lock.Acquire(ctx, path)) return false;
    RemoveLeftTemporaries(path);
    // A round robin's number of rounds always follows its players.
    if (IsRobin(t.hdr.Type)) RoundRobinSize(t);
    TrimInPlace(t.hdr.Guid);
    if (t.hdr.MacAdress.empty() && !t.hdr.Guid.empty()) t.hdr.MacAdress = MachineAddress();
    const std::string bytes = WriteTournament(t);
    if (const WriteError error = ReplaceFile(path, bytes); error.code != 0) {
        ctx.Tell("_SAUVER_ERREUR",
                 Format("%s\n%s\n%s", ctx.Translate("_SAUVER_ERREUR").c_str(), ForDisplay(path).c_str(),
                        error.description.c_str()),
                 Icon::Error);
        return false;
    }
    RememberUserTieBreaks(ctx, t.hdr);
    t.Modifie = MODIFIE_NON;
    t.diskIdentity = IdentityOfBytes(bytes);
    return true;
}

fs::path WithoutExtension(const fs::path& file) {
    const std::string name = file.filename().string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return file;
    return file.parent_path() / name.substr(0, dot);
}

std::string ExtensionOf(const fs::path& file) {
    const std::string name = file.filename().string();
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

fs::path BackupPath(const fs::path& file, int rounds) {
    fs::path backup = WithoutExtension(file);
    backup += Format(".R%02d.kbak", rounds);
    return backup;
}

bool BackupCurrentFile(Context& ctx, const Tournament& t) {
    if (t.FichierCourant.empty()) return false;
    const fs::path target = BackupPath(t.FichierCourant, t.RondesJouees);
    TournamentLock lock;
    if (!lock.Acquire(ctx, t.FichierCourant)) return false;
    // A backup is replaced whole or not at all, like the tournament itself.
    const WriteError error = ReplaceFileWithCopy(target, t.FichierCourant);
    if (error.code != 0) ctx.trace.Trace("BackupCurrentFile", error.description);
    return error.code == 0;
}

fs::path DefaultTournamentPath(const Context& ctx, const Tournament& t) {
    // The name is the user's text: cleaned, it can never leave the folder.
    std::string name = CleanFileName(Trim(t.hdr.Tournoi));
    if (name.empty()) name = "Kelo";
    return ctx.TournamentsFolder() / (Cp1252ToUtf8(name) + ".kelo");
}

} // namespace kelo
