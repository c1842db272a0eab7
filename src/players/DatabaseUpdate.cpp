#include "players/DatabaseUpdate.h"

#include "base/Checks.h"
#include "model/Format.h"
#include "pairing/InitialOrder.h"
#include "players/Registration.h"

namespace kelo {
namespace {

bool ReadByNationalId(RatingDatabases& db, const JOUEUR& p, RECPLAY& rec) {
    return p.Matricule != 0 && db.sqliteReadMatricule(p.Matricule, rec) != 0;
}

// By national id, or failing that the FIDE half alone.
bool ReadNationalOrFide(RatingDatabases& db, const JOUEUR& p, RECPLAY& rec) {
    if (ReadByNationalId(db, p, rec)) return true;
    rec = RECPLAY{};
    return p.MatFIDE != 0 && db.ReadFideOnly(p.MatFIDE, rec);
}

// By national id, or else in both lists by FIDE id.
bool ReadNationalOrBothByFide(RatingDatabases& db, const JOUEUR& p, RECPLAY& rec) {
    if (ReadByNationalId(db, p, rec)) return true;
    rec = RECPLAY{};
    return p.MatFIDE != 0 && db.ReadFideOnly(p.MatFIDE, rec) && db.ReadNationalByFideId(p.MatFIDE, rec);
}

void UpdateAffiliation(RatingDatabases& db, JOUEUR& p) {
    RECPLAY rec;
    const char status = ReadByNationalId(db, p, rec) ? StatusLetter(rec) : '\0';
    p.Affilie = status == 'A' ? 1 : status == 'G' ? 2 : 0;
}

void UpdateRatings(const TournamentHeader& h, RatingDatabases& db, JOUEUR& p) {
    RECPLAY rec;
    if (!ReadNationalOrFide(db, p, rec)) return;
    if (const int elo = LeadingInt(rec.Elo); elo != 0) p.Elo = elo;
    p.EloFide = FideRatingByRate(h, rec);
}

void UpdateClub(RatingDatabases& db, JOUEUR& p) {
    RECPLAY rec;
    if (ReadByNationalId(db, p, rec)) p.ClubNr = LeadingInt(rec.Club);
}

void UpdateNationality(RatingDatabases& db, JOUEUR& p) {
    RECPLAY rec;
    if (!ReadNationalOrFide(db, p, rec)) return;
    FillNationalFromFide(rec);
    p.Pays = TrimCopy(rec.Country);
}

// The FIDE list knows the year of birth only and writes it as the first of January.
bool IsYearOnly(std::string_view birthday) {
    int year = 0, month = 0, day = 0;
    return ScanThreeNumbers(birthday, year, month, day) == 3 && month <= 1 && day <= 1;
}

void UpdateAll(const Context& ctx, const TournamentHeader& h, RatingDatabases& db, JOUEUR& p) {
    RECPLAY rec;
    if (!ReadNationalOrBothByFide(db, p, rec)) return;
    FillNationalFromFide(rec);
    p.Matricule = LeadingInt(rec.IdNumber);
    p.Nom = TrimCopy(rec.Name);
    if (!IsYearOnly(rec.Birthday)) p.DateNaissance = StripDateSeparators(Trim(rec.Birthday));
    p.Sexe = SexFromText(Trim(rec.Sex));
    p.MatFIDE = LeadingInt(rec.FideId);
    p.Pays = TrimCopy(rec.Country);
    if (const int club = LeadingInt(rec.Club); club != 0) {
        p.ClubNr = club;
        p.Club = ctx.clubs.ClubNameOfNumber(club);
    }
    p.Titre = TitleFromText(rec.Title);
    if (const int elo = LeadingInt(rec.Elo); elo != 0) p.Elo = elo;
    p.EloFide = FideRatingByRate(h, rec);
    const char status = StatusLetter(rec);
    p.Affilie = status == 'N' ? 0 : status == 'G' ? 2 : 1;
    if (!p.AbsentRondes.empty()) p.Absent = ABSENT_ABSENT;
}

void UpdatePlayer(Context& ctx, const TournamentHeader& h, DatabaseUpdate what, JOUEUR& p) {
    RatingDatabases& db = ctx.databases;
    switch (what) {
    case DatabaseUpdate::Affiliation:
        UpdateAffiliation(db, p);
        break;
    case DatabaseUpdate::NationalRating:
        UpdateRatings(h, db, p);
        break;
    case DatabaseUpdate::Club:
        UpdateClub(db, p);
        break;
    case DatabaseUpdate::Nationality:
        UpdateNationality(db, p);
        break;
    case DatabaseUpdate::All:
        UpdateAll(ctx, h, db, p);
        break;
    }
}

} // namespace

CommandResult UpdateFromDatabase(Context& ctx, Tournament& t, DatabaseUpdate what) {
    ctx.trace.TraceNumber("CKeloView::UpdateFromDatabase", static_cast<int>(what));
    if (!CheckTournamentOpen(ctx, t) || !CheckPlayers(ctx, t)) return CommandResult::Refused;
    if (ctx.FiltreActif) {
        ctx.Tell("_SEL_IMPOSSIBLE", Icon::Warning);
        return CommandResult::Refused;
    }
    for (JOUEUR& p : t.joueurs) {
        JOUEUR updated = p;
        UpdatePlayer(ctx, t.hdr, what, updated);
        if (updated == p) continue;
        p = std::move(updated);
        t.Modifie = MODIFIE_USER;
    }
    const bool ratingsMayChange = what == DatabaseUpdate::NationalRating || what == DatabaseUpdate::All;
    if (ratingsMayChange && !IsRobin(t.hdr.Type)) ApplyInitialOrder(ctx, t, InitialOrderMethod::Normal);
    return CommandResult::Done;
}

} // namespace kelo
