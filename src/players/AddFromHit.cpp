#include "players/AddFromHit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/Format.h"
#include "model/TextUtil.h"
#include "pairing/InitialOrder.h"
#include "pairing/RoundEntries.h"
#include "pairing/RoundRobin.h"
#include "players/Categories.h"
#include "base/RatingDatabase.h"
#include "players/Registration.h"
#include "scoring/Points.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

// The columns of a hit line the player is taken by: name, national id, FIDE id.
struct HitRow {
    std::string name;
    int nationalId = 0;
    int fideId = 0;
};

HitRow ReadRow(std::string_view line) {
    std::vector<std::string_view> cells;
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t end = std::min(line.find('\t', start), line.size());
        cells.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    const auto cell = [&](std::size_t i) { return i < cells.size() ? cells[i] : std::string_view(); };
    return HitRow{TrimCopy(cell(0)), LeadingInt(cell(1)), LeadingInt(cell(5))};
}

bool CsvMode(const Context& ctx) { return ctx.databases.Mode() == BaseMode::Csv; }

// The record behind the row; nullopt when the CSV base lost it or the database failed (told).
std::optional<RECPLAY> ReadRecord(Context& ctx, const HitRow& row) {
    RatingDatabases& db = ctx.databases;
    if (CsvMode(ctx)) {
        const RECCSV* csv = db.Csv().FindByName(row.name);
        return csv ? std::optional(RecplayFromCsv(*csv)) : std::nullopt;
    }
    RECPLAY rec;
    if (row.nationalId < 1) {
        db.sqliteReadFideMat(row.fideId, rec);
        if (ShowSqliteError(ctx, db, "sqliteReadFideMat()")) return std::nullopt;
    } else {
        db.sqliteReadMatricule(row.nationalId, rec);
        if (ShowSqliteError(ctx, db, "sqliteReadMatricule()")) return std::nullopt;
    }
    return rec;
}

// Affilie from the status letter; false when the director declines a player
// who is not affiliated. A player known to the FIDE list only takes his FIDE half.
bool TakeAffiliation(Context& ctx, const HitRow& row, RECPLAY& rec, JOUEUR& p) {
    if (row.nationalId < 1) {
        // The CSV base has no FIDE half to take.
        if (!CsvMode(ctx)) rec.CopyFideOverNational();
        return true;
    }
    if (rec.Status == "G" || rec.Status == "A") {
        p.Affilie = rec.Status == "G" ? 2 : 1;
        return true;
    }
    if (CsvMode(ctx)) return true;
    const std::string question =
        Format("%d %s: %s\r\n%s", row.nationalId, row.name.c_str(), ctx.Translate("_JOUEUR_NON_AFFILIE").c_str(),
               ctx.Translate("_VOULEZ_VOUS_AJOUTER").c_str());
    return ctx.Ask("_JOUEUR_NON_AFFILIE", question, Buttons::YesNo, Icon::Warning) == Answer::Yes;
}

void CopyRecord(const Context& ctx, const Tournament& t, const HitRow& row, const RECPLAY& rec, JOUEUR& p) {
    p.Ni = t.MaxNi + 1;
    p.Nom = row.name;
    p.DateNaissance = StripDateSeparators(rec.Birthday);
    p.Sexe = SexFromText(rec.Sex);
    p.Matricule = row.nationalId;
    p.Pays = TrimCopy(rec.Country);
    p.Titre = TitleFromText(rec.Title);
    p.Elo = LeadingInt(rec.Elo);
    if (CsvMode(ctx)) {
        p.MatFIDE = 0;
        p.Club = rec.Club;
        p.EloFide = p.Elo;
    } else {
        p.MatFIDE = row.fideId;
        p.ClubNr = LeadingInt(rec.Club);
        p.Club = ctx.clubs.ClubNameOfNumber(p.ClubNr);
        p.EloFide = FideRatingByRate(t.hdr, rec);
    }
}

void Append(Context& ctx, Tournament& t, const JOUEUR& p, RobinAdmission admission) {
    t.MaxNi = p.Ni;
    t.joueurs.AddPlayer(p);
    if (admission == RobinAdmission::InPlaceOfBye) InsertLatePlayer(t, p.Ni);
    if (!IsRobin(t.hdr.Type) || !AnyGameDecided(t)) ApplyInitialOrder(ctx, t, InitialOrderMethod::Normal);
    ApplyExtraPoints(t);
    ComputeStandings(ctx, t, true);
    t.Modifie = MODIFIE_USER;
}

} // namespace

RobinAdmission CanInsert(Context& ctx, const Tournament& t, JOUEUR& p) {
    ctx.trace.Trace("Base.cpp::CanInsert", "");
    if (!IsRobin(t.hdr.Type)) return RobinAdmission::Allowed;
    if (!AnyGameDecided(t)) {
        const int outside = CountRoundGames(t, t.RondesJouees - 1).outside;
        if (outside == 0) return RobinAdmission::Allowed;
        if (outside == 1)
            ctx.Tell("_TOURNOI_ROUND_ROBIN_REPAIRING", Icon::Information, ctx.Translate("_INSCRIPTION_JOUEUR"));
    }
    const auto inGroup = [&](const JOUEUR& q) { return !t.hdr.CatSepares || q.CatIndex == p.CatIndex; };
    // An odd group has a bye for the newcomer to take over.
    if (std::count_if(t.joueurs.begin(), t.joueurs.end(), inGroup) % 2 == 0) {
        ctx.Tell("_TOURNOI_ROBIN_EN_COURS", Icon::Warning, ctx.Translate("_INSCRIPTION_JOUEUR"));
        return RobinAdmission::Refused;
    }
    p.Ranking = p.Ni;
    return RobinAdmission::InPlaceOfBye;
}

std::optional<int> AddFromHit(Context& ctx, Tournament& t, std::string_view hitLine) {
    const HitRow row = ReadRow(hitLine);
    if (IfNameAlreadyRegistered(ctx, t, row.name, row.nationalId)) return std::nullopt;
    std::optional<RECPLAY> rec = ReadRecord(ctx, row);
    if (!rec) return std::nullopt;
    if (t.joueurs.empty()) t.MaxNi = 0;
    JOUEUR p = NewPlayerRecord(t);
    if (!TakeAffiliation(ctx, row, *rec, p)) return std::nullopt;
    CopyRecord(ctx, t, row, *rec, p);
    AssignPlayerCategory(t.hdr, p);
    const RobinAdmission admission = CanInsert(ctx, t, p);
    if (admission == RobinAdmission::Refused) return std::nullopt;
    Append(ctx, t, p, admission);
    return p.Ni;
}

} // namespace kelo
