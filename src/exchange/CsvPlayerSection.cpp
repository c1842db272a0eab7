// The player section of the CSV import: nine fields a line, each player checked
// against the rating databases, then registered (or, already registered, marked present).

#include <array>

#include "exchange/CsvReader.h"
#include "exchange/ExchangeText.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "players/Registration.h"
#include "scoring/CategoryIndex.h"

namespace kelo {
namespace {

constexpr int kFirstFideId = 100000;
constexpr int kMaxCategory = 12;
constexpr std::size_t kPlayerFields = 9;
constexpr std::array<std::string_view, 8> kTitles = {"GM", "IM", "FM", "CM", "WGM", "WIM", "WFM", "WCM"};

// The nine fields of a line as the import keeps them.
struct FilePlayer {
    int id = 0;
    std::string name, sex, birth, title, country;
    int club = 0;
    int elo = 0;
    std::optional<int> category;
};

// What will be stored, from the file, the databases or both.
struct Candidate {
    std::string name, sex, birth, title, country, status;
    int club = 0, elo = 0, nationalId = 0, fideId = 0;
    RECPLAY rec; // the FIDE ratings by rate
};

std::string_view FieldAt(const std::vector<std::string_view>& fields, std::size_t i) {
    return i < fields.size() ? Trim(fields[i]) : std::string_view();
}

std::string SexField(std::string_view text) {
    const std::string upper = UpperText(text);
    return upper == "F" || upper == "W" || upper == "V" || upper == "M" ? upper : "M";
}

std::string TitleField(std::string_view text) {
    const std::string upper = UpperText(text);
    for (std::string_view title : kTitles)
        if (upper == title) return upper;
    return "";
}

// A birth date as "yyyy-mm-dd"; blanks and separators alone are no date; a year
// alone is kept as the year. False after abandoning on a date that cannot be read.
bool BirthField(CsvReader& r, std::string_view text, std::string& birth) {
    const std::string_view digits = Trim(text.substr(0, text.find_last_not_of(" /-") + 1));
    if (text.find_first_not_of(" /-") == std::string_view::npos) return true;
    if (digits.size() == 4 && WholeNumber(digits) && *WholeNumber(digits) >= 1000) {
        birth = std::string(digits);
        return true;
    }
    CsvDate date;
    switch (ReadCsvDate(text, date)) {
    case DateRead::Date:
        birth = Format("%04d-%02d-%02d", date.year, date.month, date.day);
        return true;
    case DateRead::NotInCalendar:
        return true;
    case DateRead::Refused:
        r.Abandon("_CSV_MAUVAISE_DATE");
        return false;
    }
    return true;
}

// A field line on field 1 whose first text is the message of key.
void Note(CsvReader& r, const char* label, int id, const char* key, std::string_view text, const char* action) {
    r.result.report.Field(r.LineNumber(), 1, label, id, r.ctx.Translate(key), text, key, r.Action(action));
}

bool IsFemale(std::string_view sex) { return sex == "F" || sex == "W" || sex == "V"; }

Candidate FromFile(const FilePlayer& f) {
    Candidate c;
    c.name = f.name, c.sex = f.sex, c.birth = f.birth, c.title = f.title, c.country = f.country;
    c.club = f.club, c.elo = f.elo;
    return c;
}

Candidate FromRecord(const RECPLAY& rec) {
    Candidate c;
    c.name = TrimCopy(rec.Name);
    c.sex = TrimCopy(rec.Sex);
    c.birth = TrimCopy(rec.Birthday);
    c.title = TrimCopy(rec.Title);
    c.country = TrimCopy(rec.Country);
    c.status = TrimCopy(rec.Status);
    c.club = LeadingInt(rec.Club);
    c.elo = LeadingInt(rec.Elo);
    c.nationalId = LeadingInt(rec.IdNumber);
    c.fideId = LeadingInt(rec.FideId);
    c.rec = rec;
    return c;
}

// Field lines for what the file gives that differs from the database; the
// database keeps the identity, the file the club, the rating and the birth date.
void Compare(CsvReader& r, const FilePlayer& f, Candidate& c) {
    const auto line = [&](int field, const char* label, std::string_view file, std::string_view base,
                          const char* action) {
        r.result.report.Field(r.LineNumber(), field, label, f.id, file, base, label, r.Action(action));
    };
    if (!f.name.empty() && f.name != c.name) line(2, "_NOM", f.name, c.name, "players");
    if (!f.sex.empty() && !c.sex.empty() && IsFemale(f.sex) != IsFemale(c.sex))
        line(3, "_SEXE", f.sex, c.sex, "players");
    if (f.club != 0 && f.club != c.club) {
        line(4, "_CLUB", std::to_string(f.club), std::to_string(c.club), "csv");
        c.club = f.club;
    }
    if (f.elo != 0 && f.elo != c.elo) {
        line(6, "_ELO", std::to_string(f.elo), std::to_string(c.elo), "csv");
        c.elo = f.elo;
    }
    if (!f.birth.empty() && StripDateSeparators(f.birth) != StripDateSeparators(c.birth)) {
        line(5, "_DATE_NAISS", f.birth, c.birth, "csv");
        c.birth = f.birth;
    }
    if (!f.title.empty() && TitleFromText(f.title) != TitleFromText(c.title))
        line(7, "_TITRE", f.title, c.title, "players");
    if (!f.country.empty() && f.country != c.country) line(8, "_NATIONALITE", f.country, c.country, "players");
}

// A FIDE id: the FIDE list, and the national list for the same player.
std::optional<Candidate> ByFideId(CsvReader& r, const FilePlayer& f) {
    RatingDatabases& db = r.ctx.databases;
    RECPLAY rec;
    const int found = db.sqliteReadFideMat(f.id, rec);
    if (ShowSqliteError(r.ctx, db, "sqliteReadFideMat()")) return std::nullopt;
    if (found == 0) {
        Note(r, "_MATRICULE_FIDE", f.id, "_MATRICULE_FIDE_INEXISTANT", "", "csv");
        Candidate c = FromFile(f);
        if (c.name.empty()) c.name = Format("__FID_%08d", f.id);
        c.fideId = f.id;
        c.status = "N";
        return c;
    }
    FillNationalFromFide(rec);
    Candidate c = FromRecord(rec);
    c.fideId = f.id;
    c.status = found == kFideAndNationalAffiliated ? "A" : "N";
    if (c.elo == 0) c.elo = LeadingInt(rec.Ratings[0]);
    Compare(r, f, c);
    return c;
}

std::optional<Candidate> ByNationalId(CsvReader& r, const FilePlayer& f) {
    RatingDatabases& db = r.ctx.databases;
    RECPLAY rec;
    const int found = db.sqliteReadMatricule(f.id, rec);
    if (ShowSqliteError(r.ctx, db, "sqliteReadMatricule()")) return std::nullopt;
    if (found == 0) {
        // The file's own fields stay: the id may simply be newer than the list.
        Candidate c = FromFile(f);
        if (c.name.empty()) c.name = Format("__MAT_%05d", f.id);
        c.nationalId = f.id;
        c.status = "N";
        Note(r, "_MATRICULE", f.id, "_MATRICULE_INEXISTANT", c.name, "csv");
        return c;
    }
    Candidate c = FromRecord(rec);
    if (StatusLetter(rec) == 'D') Note(r, "_MATRICULE", f.id, "_JOUEUR_DECEDE", c.name, "csv");
    if (found == 2) Note(r, "_MATRICULE", LeadingInt(rec.FideId), "_MATRICULE_FIDE_INEXISTANT", "", "csv");
    Compare(r, f, c);
    return c;
}

std::optional<Candidate> Resolve(CsvReader& r, const FilePlayer& f) {
    if (f.id == 0) {
        Candidate c = FromFile(f);
        c.elo = f.elo;
        return c;
    }
    return f.id >= kFirstFideId ? ByFideId(r, f) : ByNationalId(r, f);
}

int AffiliationOf(std::string_view status) { return status == "A" ? 1 : status == "G" ? 2 : 0; }

void Register(CsvReader& r, const FilePlayer& f, const Candidate& c) {
    Tournament& t = r.t;
    if (t.joueurs.empty()) t.MaxNi = 0;
    JOUEUR p = NewPlayerRecord(t);
    p.Ni = t.MaxNi + 1;
    p.Nom = FieldText(c.name);
    const int category = f.category.value_or(0);
    p.CatIndex = t.hdr.Categorie == CAT_LIBRE ? category * 100 : (category + 1) * 100;
    p.DateNaissance = StripDateSeparators(c.birth);
    if (!c.sex.empty()) p.Sexe = c.sex == "M" ? 1 : 2;
    p.Pays = c.country.size() == 3 ? c.country : "";
    p.Matricule = c.nationalId;
    p.MatFIDE = c.fideId;
    p.Elo = c.elo;
    p.EloFide = FideRatingByRate(t.hdr, c.rec);
    p.Titre = TitleFromText(c.title);
    p.ClubNr = c.club;
    p.Club = r.ctx.clubs.ClubNameOfNumber(c.club);
    p.Affilie = AffiliationOf(c.status);
    t.MaxNi = p.Ni;
    t.joueurs.AddPlayer(std::move(p));
    ++r.result.imported;
    t.Modifie = MODIFIE_USER;
}

void Store(CsvReader& r, const FilePlayer& f, const Candidate& c) {
    const std::string name = TrimCopy(c.name);
    for (JOUEUR& p : r.t.joueurs) {
        if (TrimCopy(p.Nom) != name) continue;
        Note(r, "_MATRICULE", f.id, "_JOUEUR_DEJA_ENREGISTRE", name, "_CSV_MIS_PRESENT");
        if (r.markPresent) {
            p.Absent = ABSENT_PRESENT;
            p.AbsentRondes.clear();
        }
        return;
    }
    Register(r, f, c);
}

// The id of the first field: 0 for a line that starts with the separator;
// nullopt when the field is no number.
std::optional<int> IdField(const CsvReader& r, std::string_view line, std::string_view field) {
    if (line.front() == r.separator || Trim(field).empty()) return 0;
    const auto id = WholeNumber(field);
    return id && *id >= 0 ? id : std::nullopt;
}

std::optional<FilePlayer> ReadFields(CsvReader& r, const std::vector<std::string_view>& fields) {
    FilePlayer f;
    f.name = FieldText(FieldAt(fields, 1));
    const std::string sex = FieldText(FieldAt(fields, 2));
    f.sex = sex.empty() ? "" : SexField(sex);
    f.club = LeadingInt(FieldAt(fields, 3));
    if (!BirthField(r, FieldAt(fields, 4), f.birth)) return std::nullopt;
    f.elo = LeadingInt(FieldAt(fields, 5));
    f.title = TitleField(FieldAt(fields, 6));
    const std::string country = FieldText(FieldAt(fields, 7));
    f.country = country.size() == 3 ? country : "";
    const int category = LeadingInt(FieldAt(fields, 8));
    if (category < 0 || category > kMaxCategory) {
        r.Warn("_CSV_CATEGORIE_HORS_LIMITE");
        r.result.finished = false;
    } else {
        f.category = category;
    }
    return f;
}

bool ExtraFieldsGiven(const std::vector<std::string_view>& fields) {
    for (std::size_t i = kPlayerFields; i < fields.size(); ++i)
        if (!Trim(fields[i]).empty()) return true;
    return false;
}

} // namespace

void ReadPlayerSection(CsvReader& r) {
    while (!r.result.abandoned) {
        const auto line = r.NextDataLine();
        if (!line) return;
        const auto fields = r.Fields(*line);
        const auto id = IdField(r, *line, fields.front());
        if (!id) {
            r.result.report.Field(r.LineNumber(), 1, "_MATRICULE", 0, *line, "", "_MATRICULE",
                                  r.Action("_CSV_IGNORER"));
            r.result.finished = false;
            return;
        }
        if (ExtraFieldsGiven(fields)) r.Warn("_CSV_CHAMPS_EN_TROP");
        auto file = ReadFields(r, fields);
        if (!file) return;
        file->id = *id;
        const auto candidate = Resolve(r, *file);
        if (!candidate) return r.Abandon("_SQLITE_ERROR");
        Store(r, *file, *candidate);
    }
}

} // namespace kelo
