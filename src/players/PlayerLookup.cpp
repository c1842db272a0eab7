// The registration form's look-ups: by national id, by FIDE id and by name,
// and the filling of the form from a database or CSV record.

#include "players/Registration.h"

#include <algorithm>

#include "model/Format.h"
#include "players/Categories.h"

namespace kelo {
namespace {

// The rating the categories go by: the one EloUsed names, 0 when that one is missing.
int CategoryRating(const TournamentHeader& h, int national, int fide) {
    switch (h.EloUsed) {
    case 0:
        return national;
    case 1:
        return fide;
    default:
        return std::max(national, fide);
    }
}

// Without a national id a player is not affiliated, whatever the FIDE list says.
AffiliationLabel LabelOfRecord(char status, int nationalId) {
    if (nationalId != 0 && status == 'A') return AffiliationLabel::Hidden;
    if (nationalId != 0 && status == 'G') return AffiliationLabel::LicenceG;
    return AffiliationLabel::NotAffiliated;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

} // namespace

int RegistrationForm::ComputedCategory(const RECPLAY& rec) const {
    JOUEUR p;
    p.DateNaissance = StripDateSeparators(Trim(rec.Birthday));
    p.Elo = p.EloFide = CategoryRating(t_.hdr, LeadingInt(rec.Elo), FideRatingByRate(t_.hdr, rec));
    AssignPlayerCategory(t_.hdr, p);
    return p.CatIndex;
}

void RegistrationForm::SetJoueursRECPLAY(RECPLAY rec) {
    ctx_.trace.Trace("CJoueur::SetJoueursRECPLAY", "");
    FillNationalFromFide(rec);
    const int id = LeadingInt(rec.IdNumber);
    fields.matricule = std::to_string(id);
    fields.nom = TrimCopy(rec.Name);
    LocalDate date;
    if (ScanThreeNumbers(rec.Birthday, date.year, date.month, date.day) == 3 && date.year != 0 && date.month != 0 &&
        date.day != 0)
        fields.birth = date;
    fields.sexe = SexFromText(Trim(rec.Sex));
    fields.club = ctx_.clubs.ClubIndex(Trim(rec.Club));
    fields.country = CountryOrDefault(Trim(rec.Country));
    fields.elo = TrimCopy(rec.Elo);
    fields.titre = TitleFromText(rec.Title);
    fields.matFide = TrimCopy(rec.FideId);
    fields.eloFide = Format("%04d", FideRatingByRate(t_.hdr, rec));
    if (t_.hdr.Categorie != CAT_LIBRE) fields.catIndex = ComputedCategory(rec);
    fields.status = LabelOfRecord(StatusLetter(rec), id);
    rec_ = std::move(rec);
}

void RegistrationForm::SetJoueurCSV(const RECCSV& csv) {
    ctx_.trace.Trace("CJoueur::SetJoueurCSV", "");
    fields.matricule = std::to_string(csv.IdNumber);
    fields.nom = csv.Name;
    fields.sexe = SexFromText(Trim(csv.Sex));
    LocalDate date;
    if (ScanThreeNumbers(csv.Birthday, date.year, date.month, date.day) == 3) fields.birth = date;
    fields.club = ctx_.clubs.ClubIndex(csv.Club);
    fields.country = CountryOrDefault(csv.Country);
    fields.elo = std::to_string(csv.Elo);
    fields.titre = TitleFromText(csv.Title);
    rec_ = RecplayFromCsv(csv);
}

LookupResult RegistrationForm::ReadMatriculeIntoDialog() {
    const int id = LeadingInt(fields.matricule);
    if (id == 0) return LookupResult::Nothing;
    return ctx_.databases.Mode() == BaseMode::Csv ? TakeCsvRecord(id) : TakeNationalRecord(id);
}

LookupResult RegistrationForm::TakeCsvRecord(int id) {
    const RECCSV* csv = ctx_.databases.Csv().FindById(id);
    if (!csv) return TellNotFound(TrimCopy(fields.matricule));
    SetJoueurCSV(*csv);
    if (mode_ == RegistrationMode::NewPlayer && IfMatriculeAlreadyRegistered(ctx_, t_, id, csv->Name))
        return LookupResult::Refused;
    return LookupResult::Taken;
}

LookupResult RegistrationForm::TakeNationalRecord(int id) {
    RECPLAY rec;
    if (ctx_.databases.sqliteReadMatricule(id, rec) == 0) {
        if (ShowSqliteError(ctx_, ctx_.databases, "sqliteReadMatricule()")) return LookupResult::NotFound;
        return TellNotFound(TrimCopy(fields.matricule));
    }
    const std::string name = TrimCopy(rec.Name);
    const char status = StatusLetter(rec);
    if (status == 'D') {
        ctx_.Tell("_JOUEUR_DECEDE", Format("%d %s: %s", id, name.c_str(), ctx_.Translate("_JOUEUR_DECEDE").c_str()),
                  Icon::Warning);
        return LookupResult::Refused;
    }
    if (status == 'N') {
        const std::string question =
            Format("%s (%s): %s\r\n%s", TrimCopy(fields.matricule).c_str(), name.c_str(),
                   ctx_.Translate("_JOUEUR_NON_AFFILIE").c_str(), ctx_.Translate("_VOULEZ_VOUS_AJOUTER").c_str());
        if (ctx_.Ask("_JOUEUR_NON_AFFILIE", question, Buttons::YesNo, Icon::Warning) != Answer::Yes)
            return LookupResult::Refused;
    }
    SetJoueursRECPLAY(std::move(rec));
    if (mode_ == RegistrationMode::NewPlayer && NameRefused()) return LookupResult::Refused;
    return LookupResult::Taken;
}

LookupResult RegistrationForm::TellNotFound(const std::string& idText) {
    ctx_.Tell("_MATRICULE_INEXISTANT",
              Format("%s (%s)", ctx_.Translate("_MATRICULE_INEXISTANT").c_str(), idText.c_str()), Icon::Warning,
              ctx_.Translate("_MATRICULE"));
    return LookupResult::NotFound;
}

LookupResult RegistrationForm::OnKillFocusMatricule() {
    ctx_.trace.Trace("CJoueur::OnKillFocusMatricule", "");
    const LookupResult result = ReadMatriculeIntoDialog();
    if (mode_ != RegistrationMode::Edit || result != LookupResult::Taken || Trim(fields.nom) == Trim(current_.Nom))
        return result;
    const std::string question =
        Format("%s\n%s\n%05d: %s\n%05d: %s", ctx_.Translate("_MODIFICATION_MATRICULE_1").c_str(),
               ctx_.Translate("_MODIFICATION_MATRICULE_2").c_str(), current_.Matricule, current_.Nom.c_str(),
               LeadingInt(fields.matricule), fields.nom.c_str());
    if (ctx_.Ask("_MODIFICATION_MATRICULE_1", question, Buttons::YesNo, Icon::Question) == Answer::Yes) return result;
    SetFromJOUEUR(current_);
    return LookupResult::Refused;
}

LookupResult RegistrationForm::OnKillFocusMatFide() {
    ctx_.trace.Trace("CJoueur::OnKillFocusMatFide", "");
    const int fideId = LeadingInt(fields.matFide);
    if (mode_ != RegistrationMode::NewPlayer || fideId == 0) return LookupResult::Nothing;
    if (ctx_.databases.Mode() == BaseMode::Csv) {
        ctx_.Tell("_BASE_PAS_DE_FIDE", Icon::Warning, ctx_.Translate("_MATRICULE_FIDE"));
        return LookupResult::NotFound;
    }
    RECPLAY rec;
    if (ctx_.databases.sqliteReadFideMat(fideId, rec) == 0) {
        if (ShowSqliteError(ctx_, ctx_.databases, "sqliteReadFideMat()")) return LookupResult::NotFound;
        return TellNotFound(TrimCopy(fields.matFide));
    }
    SetJoueursRECPLAY(std::move(rec));
    if (NameRefused()) return LookupResult::Refused;
    if (t_.RondesJouees > 0 && !IfCanInsertIntoRoundRobin()) return LookupResult::Refused;
    return LookupResult::Taken;
}

LookupResult RegistrationForm::OnRafraichir() {
    ctx_.trace.Trace("CJoueur::OnRafraichir", "");
    const int id = LeadingInt(fields.matricule);
    if (id < 1) return SearchByName();
    ctx_.trace.Trace("CJoueur::OnRafraichir", Format("matricule NATA: %d", id));
    return OnKillFocusMatricule();
}

LookupResult RegistrationForm::SearchByName() {
    const std::string name = TrimCopy(fields.nom);
    ctx_.trace.Trace("CJoueur::OnRafraichir", "Nom:" + name);
    const int count = ctx_.databases.sqliteReadJoueur(name);
    if (ShowSqliteError(ctx_, ctx_.databases, "sqliteReadJoueur()")) return LookupResult::NotFound;
    if (count == 0) {
        ctx_.trace.Trace("CJoueur::OnRafraichir", Format("--> Joueur '%s' inconnu", name.c_str()));
        ctx_.Tell("_JOUEUR_INCONNU", Icon::Warning, name);
        fields.status = AffiliationLabel::NotAffiliated;
        return LookupResult::NotFound;
    }
    if (count > 1) {
        ctx_.trace.Trace("CJoueur::OnRafraichir", Format("--> Trop de joueurs '%s' : %d", name.c_str(), count));
        ctx_.Tell("_TROP_JOUEURS_TROUVES", Format("%s : %d", ctx_.Translate("_TROP_JOUEURS_TROUVES").c_str(), count),
                  Icon::Warning, name);
        return LookupResult::NotFound;
    }
    ctx_.trace.Trace("CJoueur::OnRafraichir", Format("--> Joueur '%s' trouv\xE9", name.c_str()));
    return TakeHit(ctx_.databases.Hits().front());
}

// The hit line's second field is the national id, its sixth the FIDE id.
LookupResult RegistrationForm::TakeHit(const std::string& line) {
    const std::vector<std::string_view> columns = SplitTabs(line);
    const int national = columns.size() > 1 ? LeadingInt(columns[1]) : 0;
    const int fideId = columns.size() > 5 ? LeadingInt(columns[5]) : 0;
    RatingDatabases& db = ctx_.databases;
    RECPLAY rec;
    const bool byFide = national < 1;
    const bool found = byFide ? db.sqliteReadFideMat(fideId, rec) != 0 : db.sqliteReadMatricule(national, rec) != 0;
    if (ShowSqliteError(ctx_, db, byFide ? "sqliteReadFideMat()" : "sqliteReadMatricule()") || !found)
        return LookupResult::NotFound;
    SetJoueursRECPLAY(std::move(rec));
    return LookupResult::Taken;
}

} // namespace kelo
