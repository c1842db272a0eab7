// The registration form: opening, filling from a player, the presence boxes,
// and Save.

#include "players/Registration.h"

#include "model/CategoryName.h"
#include "pairing/InitialOrder.h"
#include "pairing/RoundRobin.h"
#include "scoring/Points.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

constexpr const char* kDefaultCountry = "BEL";
constexpr std::size_t kShortcutMinimum = 5;

AffiliationLabel LabelOfAffilie(int affilie) {
    if (affilie == 1) return AffiliationLabel::Hidden;
    return affilie == 2 ? AffiliationLabel::LicenceG : AffiliationLabel::NotAffiliated;
}

int AffilieOfLabel(AffiliationLabel label) {
    switch (label) {
    case AffiliationLabel::Hidden:
        return 1;
    case AffiliationLabel::NotAffiliated:
        return 0;
    case AffiliationLabel::LicenceG:
        break;
    }
    return 2;
}

// Absent, then forfeit, then announced absences: the last that applies wins.
int PresenceOf(const RegistrationFields& f) {
    int absent = ABSENT_PRESENT;
    if (f.absent) absent = ABSENT_ABSENT;
    if (f.forfait) absent = ABSENT_FORFEIT;
    if (!Trim(f.absentRondes).empty()) absent = ABSENT_ABSENT;
    return absent;
}

std::string CompactDate(const std::optional<LocalDate>& date) {
    return date ? Format("%04d%02d%02d", date->year, date->month, date->day) : std::string();
}

} // namespace

RegistrationForm::RegistrationForm(Context& ctx, Tournament& t)
    : RegistrationForm(ctx, t, RegistrationMode::NewPlayer) {}

RegistrationForm::RegistrationForm(Context& ctx, Tournament& t, RegistrationMode mode)
    : ctx_(ctx), t_(t), mode_(mode), current_(NewPlayerRecord(t)) {
    ctx_.trace.Trace("CJoueur::OnInitDialog", "");
    fields.country = CountryOrDefault(kDefaultCountry);
}

std::optional<RegistrationForm> RegistrationForm::Edit(Context& ctx, Tournament& t, int ni) {
    if (!CheckPlayerExists(ctx, t, ni)) return std::nullopt;
    RegistrationForm form(ctx, t, RegistrationMode::Edit);
    form.current_ = *t.joueurs.FindNodeByNi(ni);
    form.SetFromJOUEUR(form.current_);
    if (!form.ExtraPointsEnabled()) form.fields.extraPts = ExtraPointsText(0);
    return form;
}

bool RegistrationForm::PresenceShown() const { return !IsRobin(t_.hdr.Type); }

bool RegistrationForm::ExtraPointsEnabled() const {
    const int type = t_.hdr.Type;
    return !IsRobin(type) && !Is321(type) && !IsAmerican(type);
}

int RegistrationForm::CountryOrDefault(std::string_view code) const {
    const int index = ctx_.countries.CountryIndex(code);
    return index >= 0 ? index : ctx_.countries.CountryIndex(kDefaultCountry);
}

void RegistrationForm::SetFromJOUEUR(const JOUEUR& p) {
    ctx_.trace.Trace("CJoueur::SetFromJOUEUR", "");
    fields.matricule = std::to_string(p.Matricule);
    fields.nom = p.Nom;
    LocalDate date;
    if (ScanThreeNumbers(CompactToIso(p.DateNaissance), date.year, date.month, date.day) == 3) fields.birth = date;
    fields.sexe = p.Sexe;
    fields.paye = p.Paye;
    fields.club = ctx_.clubs.ClubIndexOfNumber(p.ClubNr);
    fields.country = CountryOrDefault(p.Pays);
    fields.titre = p.Titre;
    fields.elo = std::to_string(p.Elo);
    fields.matFide = std::to_string(p.MatFIDE);
    fields.eloFide = std::to_string(p.EloFide);
    fields.extraPts = ExtraPointsText(p.ExtraPts);
    fields.catIndex = p.CatIndex;
    fields.absent = p.Absent == ABSENT_ABSENT;
    fields.forfait = p.Absent == ABSENT_FORFEIT;
    fields.handy = p.HandyTable >= HANDY_TABLE_SET;
    fields.absentRondes = p.AbsentRondes;
    fields.status = LabelOfAffilie(p.Affilie);
}

std::optional<std::string> RegistrationForm::OnEnChangeJNom(std::string_view name) {
    ctx_.trace.Trace("CJoueur::OnEnChangeJNom", "");
    fields.nom = std::string(name);
    if (fields.nom.size() < kShortcutMinimum || fields.nom.back() != '*') return std::nullopt;
    fields.nom.pop_back();
    if (mode_ != RegistrationMode::NewPlayer) return std::nullopt;
    return fields.nom;
}

void RegistrationForm::OnClickedAbsent(bool checked) {
    ctx_.trace.Trace("CJoueur::OnClickedAbsent", "");
    fields.absent = checked;
    fields.forfait = false;
}

void RegistrationForm::OnClickedForfait(bool checked) {
    ctx_.trace.Trace("CJoueur::OnClickedForfait", "");
    fields.forfait = checked;
    fields.absent = false;
    fields.absentRondes.clear();
}

void RegistrationForm::OnEnKillfocusJRondes() {
    ctx_.trace.Trace("CJoueur::OnEnKillfocusJRondes", "");
    if (current_.Absent == ABSENT_FORFEIT) {
        fields.absentRondes.clear();
        ctx_.Tell("_JOUEUR_DEJA_FORFAIT", Icon::Warning);
    }
    fields.absent = true;
    fields.forfait = false;
}

void RegistrationForm::OnBnClickedCancel() {
    ctx_.trace.Trace("CJoueur::OnBnClickedCancel", "");
    saveEnabled_ = true;
}

CommandResult RegistrationForm::OnSave() {
    ctx_.trace.Trace("CJoueur::OnSave", "");
    if (!saveEnabled_ || !ReadChecks()) return CommandResult::Refused;
    if (mode_ == RegistrationMode::NewPlayer)
        StoreNewPlayer();
    else if (!StoreEditedPlayer())
        return CommandResult::Refused;
    AfterSave();
    return CommandResult::Done;
}

bool RegistrationForm::ReadChecks() {
    if (mode_ == RegistrationMode::NewPlayer) {
        if (Trim(fields.nom).empty()) {
            ctx_.Tell("_NOM", Icon::Warning, ctx_.Translate("_OBLIGATOIRE"));
            return false;
        }
        if (NameRefused()) return false;
    }
    const bool categoryMissing =
        t_.RondesJouees > 0 && t_.hdr.CatSepares && CategoryHasName(t_.hdr, 100) && fields.catIndex == 0;
    if (categoryMissing) {
        ctx_.Tell("_CATEGORIE",
                  Format("%s %s", ctx_.Translate("_CATEGORIE").c_str(), ctx_.Translate("_OBLIGATOIRE").c_str()),
                  Icon::Warning);
        return false;
    }
    return IfCanInsertIntoRoundRobin();
}

bool RegistrationForm::NameRefused() {
    return IfNameAlreadyRegistered(ctx_, t_, fields.nom, LeadingInt(rec_.IdNumber));
}

void RegistrationForm::CopyControls(JOUEUR& p) const {
    p.Nom = TrimCopy(fields.nom);
    p.CatIndex = fields.catIndex;
    p.DateNaissance = CompactDate(fields.birth);
    p.Sexe = fields.sexe;
    p.Paye = fields.paye;
    p.Matricule = LeadingInt(fields.matricule);
    p.MatFIDE = LeadingInt(fields.matFide);
    p.Elo = LeadingInt(fields.elo);
    p.EloFide = LeadingInt(fields.eloFide);
    p.ExtraPts = ExtraPointsFromText(fields.extraPts);
    const std::string country = ctx_.countries.CountryCode(fields.country).substr(0, 3);
    p.Pays = country.empty() ? kDefaultCountry : country;
    const auto& clubs = ctx_.clubs.entries();
    const bool clubChosen = fields.club >= 0 && static_cast<std::size_t>(fields.club) < clubs.size();
    p.ClubNr = clubChosen ? LeadingInt(clubs[static_cast<std::size_t>(fields.club)].number) : 0;
    p.Club = ctx_.clubs.ClubNameOfNumber(p.ClubNr);
    if (fields.titre >= 0) p.Titre = fields.titre;
    p.Absent = PresenceOf(fields);
    p.AbsentRondes = TrimCopy(fields.absentRondes);
    p.AmericainPts = IsAmerican(t_.hdr.Type) ? kAmericanStartPoints : 0;
    p.Affilie = AffilieOfLabel(fields.status);
}

void RegistrationForm::StoreNewPlayer() {
    current_ = NewPlayerRecord(t_);
    current_.Ni = ++t_.MaxNi;
    CopyControls(current_);
    current_.HandyTable = fields.handy ? HANDY_TABLE_SET : 0;
    current_.Ranking = current_.Ni;
    t_.joueurs.AddPlayer(current_);
    // In place of the bye, when his group has one.
    if (IsRobin(t_.hdr.Type) && t_.RondesJouees > 0 && mayInsert_) InsertLatePlayer(t_, current_.Ni);
}

bool RegistrationForm::StoreEditedPlayer() {
    if (!CheckPlayerExists(ctx_, t_, current_.Ni)) return false;
    CopyControls(current_);
    if (IsRobin(t_.hdr.Type)) ApplyHandyTable(t_, current_, fields.handy);
    current_.HandyTable = fields.handy ? HANDY_TABLE_SET : 0;
    t_.joueurs.WriteBack(current_);
    return true;
}

void RegistrationForm::AfterSave() {
    if (!IsRobin(t_.hdr.Type)) ApplyInitialOrder(ctx_, t_, InitialOrderMethod::Normal);
    if (!AnyGameDecided(t_)) ApplyExtraPoints(t_);
    ComputeStandings(ctx_, t_, true);
    t_.Modifie = MODIFIE_USER;
    current_ = t_.joueurs.FindByNi(current_.Ni);
}

} // namespace kelo
