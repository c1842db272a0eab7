#include "exchange/TrfImport.h"

#include <algorithm>
#include <array>

#include "base/Clock.h"
#include "exchange/ExchangeText.h"
#include "exchange/TrfReading.h"
#include "model/Encoding.h"
#include "model/NewTournament.h"
#include "model/TextUtil.h"
#include "players/Registration.h"
#include "scoring/Standings.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

constexpr int kKindLines = 15;
constexpr int kKindRecords = 5;

struct TypeName {
    std::string_view name;
    int type;
};
constexpr std::array<TypeName, 9> kTypeNames = {{{"SWISS", SWISS},
                                                 {"SWISS_DBL", SWISS_DBL},
                                                 {"SWISS_ACCELERE", SWISS_ACCELERE},
                                                 {"SWISS_321", SWISS_321},
                                                 {"ROBIN", ROBIN},
                                                 {"ROBIN_DBL", ROBIN_DBL},
                                                 {"ROBIN_AR", ROBIN_AR},
                                                 {"SW_AMERICAIN", SW_AMERICAIN},
                                                 {"SW_AMERICAIN_DBL", SW_AMERICAIN_DBL}}};

// The records that make a file a TRF: the header codes, the TRF-2026 records,
// the XX lines and the player lines.
bool IsKnownRecord(std::string_view code) {
    static constexpr std::array<std::string_view, 21> kCodes = {"012", "022", "032", "042", "052", "062", "072",
                                                                "082", "092", "102", "112", "122", "132", "142",
                                                                "152", "162", "172", "240", "250", "260", "001"};
    return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end() || code.starts_with("XX");
}

std::vector<std::string> FileNameParts(const fs::path& path) {
    const std::string stem = Utf8ToCp1252ForDisplay(path.stem().string());
    std::vector<std::string> parts;
    for (std::string_view part : SplitFields(stem, '_'))
        parts.emplace_back(part);
    return parts;
}

bool NamedByRate(const std::vector<std::string>& parts) {
    return parts.size() >= 2 && parts[0].size() == 1 &&
           std::string_view("BRS").find(parts[0][0]) != std::string_view::npos;
}

// The rate and, for the national kind, the type the file name gives.
void ApplyFileName(const fs::path& path, TournamentHeader& h) {
    const auto parts = FileNameParts(path);
    if (!NamedByRate(parts)) return;
    h.StdTournoi = parts[0] == "B" ? 2 : parts[0] == "R" ? 1 : 0;
    if (parts[1] != "KELO" || parts.size() < 3) return;
    // The type's name holds "_" itself: the rest of the name is tried longest first.
    for (std::size_t end = parts.size(); end > 2; --end) {
        std::string name = parts[2];
        for (std::size_t i = 3; i < end; ++i)
            name += "_" + parts[i];
        for (const TypeName& t : kTypeNames)
            if (UpperText(name) == t.name) {
                h.Type = t.type;
                ApplyDefaultTieBreaks(h);
                return;
            }
    }
}

void ReadHeader(TrfReader& r, const std::vector<std::string_view>& lines) {
    r.lineNumber = 0;
    for (std::string_view line : lines) {
        ++r.lineNumber;
        if (!ReadHeaderRecord(r, line)) ReadSettingsRecord(r, line);
    }
}

void ReadPlayers(TrfReader& r, const std::vector<std::string_view>& lines) {
    r.lineNumber = 0;
    for (std::string_view line : lines) {
        ++r.lineNumber;
        if (line.starts_with("001")) ReadPlayerLine(r, line);
    }
}

// A FIDE round robin holding two cycles is a double one; with return games when
// the first player's first two opponents differ.
void DoubleRoundRobin(Tournament& t) {
    if (t.joueurs.empty() || !IsRobin(t.hdr.Type)) return;
    const JOUEUR& first = *t.joueurs.begin();
    if (first.NbRound() != 2 * t.NbJoueurs() - 2 || first.NbRound() < 2) return;
    t.hdr.Type = first.Rondes[0].Advers != first.Rondes[1].Advers ? ROBIN_AR : ROBIN_DBL;
}

// Games are numbered by round in the order of their white players.
void NumberTables(Tournament& t) {
    for (int round = 0; round < t.RondesJouees; ++round) {
        int table = 0;
        for (JOUEUR& p : t.joueurs) {
            if (!p.HasRound(round)) continue;
            RONDE& e = p.Rondes[static_cast<std::size_t>(round)];
            if (e.Advers <= 0 || e.Color != 1) continue;
            e.Table = ++table;
            JOUEUR* q = t.joueurs.FindNodeByNi(e.Advers);
            if (q && q->HasRound(round) && q->Rondes[static_cast<std::size_t>(round)].Advers == p.Ni)
                q->Rondes[static_cast<std::size_t>(round)].Table = table;
        }
    }
}

void TakeRecord(Context& ctx, TrfKind kind, const RECPLAY& rec, JOUEUR& p) {
    if (const std::string birth = StripDateSeparators(TrimCopy(rec.Birthday)); !birth.empty()) p.DateNaissance = birth;
    p.Sexe = TrimCopy(rec.Sex) == "F" ? 2 : 1;
    if (const std::string country = TrimCopy(rec.Country); !country.empty()) p.Pays = country;
    if (const int club = LeadingInt(rec.Club); club != 0) {
        p.ClubNr = club;
        p.Club = ctx.clubs.ClubNameOfNumber(club);
    }
    p.Matricule = LeadingInt(rec.IdNumber);
    if (const int fideId = LeadingInt(rec.FideId); fideId != 0) p.MatFIDE = fideId;
    if (kind == TrfKind::Fide) p.Elo = LeadingInt(rec.Elo);
    if (kind == TrfKind::National) p.EloFide = LeadingInt(rec.Ratings[0]);
    const std::string status = TrimCopy(rec.Status);
    p.Affilie = status == "A" ? 1 : status == "G" ? 2 : 0;
}

// A database that cannot be read leaves the players as the file gives them.
void Complete(Context& ctx, TrfKind kind, Tournament& t, std::string& messages) {
    RatingDatabases& db = ctx.databases;
    for (JOUEUR& p : t.joueurs) {
        const int id = kind == TrfKind::Fide ? p.MatFIDE : p.Matricule;
        if (id <= 0) continue;
        RECPLAY rec;
        const int found = kind == TrfKind::Fide ? db.sqliteReadFideMat(id, rec) : db.sqliteReadMatricule(id, rec);
        if (!db.LastError().empty()) return;
        if (found != 0) {
            if (kind == TrfKind::Fide && LeadingInt(rec.IdNumber) == 0) rec.CopyFideOverNational();
            TakeRecord(ctx, kind, rec, p);
            continue;
        }
        p.Affilie = 0;
        messages += Format("%s (%d %s)\r\n", ctx.Translate("_JOUEUR_INCONNU").c_str(), id, p.Nom.c_str());
    }
}

// The points the file states against the points the import gives.
void ComparePoints(Context& ctx, const TrfReader& r, Tournament& t, std::string& messages) {
    for (const JOUEUR& p : t.joueurs) {
        const auto found = r.filePoints.find(p.Ni);
        const int stated = found == r.filePoints.end() ? -1 : found->second;
        const int computed = (p.Points + p.SpecialPts) * 10 / 4;
        if (stated < 0 || stated == computed) continue;
        messages += Format("%s %d %s: %.1f / %.1f\r\n", ctx.Translate("_TRF_POINTS_DIFFERENTS").c_str(), p.Ni,
                           p.Nom.c_str(), stated / 10.0, computed / 10.0);
    }
}

} // namespace

TrfKind KindByFileName(const fs::path& path) {
    const auto parts = FileNameParts(path);
    if (!NamedByRate(parts)) return TrfKind::None;
    if (parts[1] == "FIDE") return TrfKind::Fide;
    if (parts[1] == "KELO") return TrfKind::National;
    return TrfKind::None;
}

TrfKind KindByContent(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    int known = 0;
    bool national = false;
    for (std::size_t i = 0; i < lines.size() && i < kKindLines; ++i) {
        const std::string_view code = lines[i].substr(0, 3);
        national = national || code == "00A";
        if (IsKnownRecord(code)) ++known;
    }
    if (known < kKindRecords) return TrfKind::None;
    return national ? TrfKind::National : TrfKind::Fide;
}

TrfImportResult ReadTrfText(Context& ctx, Tournament& t, std::string_view text, const fs::path& path,
                            TrfDialect dialect) {
    ctx.trace.Trace("ImportTrf.cpp::ReadTrfFile", path.string());
    CloseTournament(t, Today(ctx.clock));
    TrfImportResult result;
    result.kind = NamedByRate(FileNameParts(path)) ? KindByFileName(path) : KindByContent(text);
    if (result.kind == TrfKind::None) {
        ctx.Tell("_TRF_BAD_TRF", Icon::Warning, Utf8ToCp1252ForDisplay(path.string()));
        return result;
    }
    ApplyFileName(path, t.hdr);
    if (result.kind == TrfKind::Fide) t.hdr.EloUsed = 1;
    TrfReader r{ctx, t, result.kind, dialect, {}, result, {}};
    const std::vector<std::string_view> lines = SplitLines(text);
    ReadHeader(r, lines);
    ReadPlayers(r, lines);
    MakeRoundsConsistent(r);
    ApplySettings(r);
    if (result.kind == TrfKind::Fide) DoubleRoundRobin(t);
    NumberTables(t);
    Complete(ctx, result.kind, t, result.messages);
    result.players = t.NbJoueurs();
    t.TournoiOuvert = 1;
    t.AppariementFait = t.RondesJouees != 0 ? 1 : 0;
    t.Modifie = MODIFIE_USER;
    if (!t.joueurs.empty()) {
        ComputeStandings(ctx, t, true);
        ComparePoints(ctx, r, t, result.messages);
    }
    return result;
}

CommandResult ImportTrf(Context& ctx, Tournament& t, const fs::path& path, TrfDialect dialect) {
    ctx.trace.Trace("CKeloView::OnTournoiImportTrf", path.string());
    const auto bytes = ReadImportFile(ctx, path);
    if (!bytes) return CommandResult::Refused;
    Tournament imported;
    const TrfImportResult result = ReadTrfText(ctx, imported, ImportedText(*bytes), path, dialect);
    if (result.kind == TrfKind::None) return CommandResult::Refused;
    if (!result.messages.empty()) ctx.Tell("_TRF_IMPORT", result.messages, Icon::Warning, ctx.Translate("_TRF_IMPORT"));
    ctx.trace.CloseLog(t.NomMemorise.empty() ? t.hdr.Tournoi : t.NomMemorise);
    imported.FichierCourant = path.string();
    imported.NomMemorise = imported.hdr.Tournoi;
    t = std::move(imported);
    return CommandResult::Done;
}

} // namespace kelo
