// The choosers and conversions of the registration form, the new-player record,
// and registration without a window.

#include "players/Registration.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/CategoryName.h"
#include "model/Format.h"
#include "players/Categories.h"

namespace kelo {
namespace {

constexpr int kTitleCount = 11;
constexpr int kCategoriesPerCriterion = 12;
// Keeps absurd typed values inside an int.
constexpr double kExtraPointsLimit = 1e6;

} // namespace

const char* AffiliationLabelKey(AffiliationLabel label) {
    switch (label) {
    case AffiliationLabel::LicenceG:
        return "_JOUEUR_LICENCEG";
    case AffiliationLabel::NotAffiliated:
        return "_JOUEUR_NON_AFFILIE";
    case AffiliationLabel::Hidden:
        break;
    }
    return nullptr;
}

std::vector<std::string> TitleChoices() {
    std::vector<std::string> titles;
    for (int code = 0; code < kTitleCount; ++code)
        titles.emplace_back(TitleText(code));
    return titles;
}

std::vector<std::string> ClubChoices(const ClubList& clubs) {
    std::vector<std::string> lines;
    for (const ClubEntry& c : clubs.entries())
        lines.push_back(Format("%s - %s", c.number.c_str(), c.name.c_str()));
    return lines;
}

std::vector<std::string> CountryChoices(const CountryList& countries) {
    std::vector<std::string> lines;
    for (const CountryEntry& c : countries.entries())
        lines.push_back(Format("%s - %s", c.code.c_str(), c.name.c_str()));
    return lines;
}

std::vector<CategoryChoice> CategoryChoices(const TournamentHeader& h) {
    std::vector<CategoryChoice> lines{{0, "---"}};
    if (h.Categorie == CAT_NONE) return lines;
    const bool twoCriteria = SecondColumnEnabled(h.Categorie);
    for (int first = 1; first <= kCategoriesPerCriterion && CategoryHasName(h, 100 * first); ++first) {
        if (!twoCriteria) {
            lines.push_back({100 * first, CategoryName(h, 100 * first)});
            continue;
        }
        for (int second = 1; second <= kCategoriesPerCriterion; ++second) {
            if (Trim(h.Val2[static_cast<std::size_t>(second - 1)]).empty()) break;
            const int code = 100 * first + second;
            lines.push_back({code, Format("(%d) %s", code, CategoryName(h, code).c_str())});
        }
    }
    return lines;
}

// Read without the locale: a window may run under one that writes "1,5".
int ExtraPointsFromText(std::string_view text) {
    std::string_view number = Trim(text);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double points = 0;
    std::from_chars(number.data(), number.data() + number.size(), points);
    if (!std::isfinite(points)) return 0;
    return static_cast<int>(std::clamp(points, -kExtraPointsLimit, kExtraPointsLimit) * 4);
}

std::string ExtraPointsText(int quarters) {
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, quarters * 0.25, std::chars_format::fixed, 1);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

JOUEUR NewPlayerRecord(const Tournament& t) {
    JOUEUR p;
    p.Affilie = 0;
    p.Paye = PAYE_OUI;
    p.Absent = ABSENT_PRESENT;
    p.AmericainPts = IsAmerican(t.hdr.Type) ? kAmericanStartPoints : 0;
    for (int round = 1; round <= t.RondesJouees; ++round)
        p.Rondes.push_back(RONDE{round, TABLE_ABSENT, -1, RES_NONE, 0, 0, 0});
    return p;
}

int FideRatingByRate(const TournamentHeader& h, const RECPLAY& rec) {
    const int standard = LeadingInt(rec.Ratings[0]);
    int byRate = 0;
    if (h.StdTournoi == 1) byRate = LeadingInt(rec.Ratings[1]);
    if (h.StdTournoi == 2) byRate = LeadingInt(rec.Ratings[2]);
    return byRate != 0 ? byRate : standard;
}

void FillNationalFromFide(RECPLAY& rec) {
    if (LeadingInt(rec.IdNumber) == 0 || Trim(rec.Name).empty()) rec.CopyFideOverNational();
}

char StatusLetter(const RECPLAY& rec) {
    const std::string_view status = Trim(rec.Status);
    return status.empty() ? '\0' : status.front();
}

// ---- Registration without a window ----

namespace {

// Positions in the form's lists of what the options name.
struct Choices {
    std::optional<int> country, club, titre, catIndex;
};

bool TellBadValue(Context& ctx, const char* labelKey, const std::string& value) {
    ctx.Tell(labelKey, Format("%s : %s", ctx.Translate(labelKey).c_str(), value.c_str()), Icon::Warning,
             ctx.Translate("_INSCRIPTION_JOUEUR"));
    return false;
}

bool IsCategoryChoice(const TournamentHeader& h, int code) {
    const std::vector<CategoryChoice> lines = CategoryChoices(h);
    return std::any_of(lines.begin(), lines.end(), [code](const CategoryChoice& c) { return c.code == code; });
}

std::optional<int> CategoryOption(const TournamentHeader& h, const std::string& text) {
    if (text.empty() || text == "---") return 0;
    const int code = CategoryCode(h, text);
    if (code == 0 || !IsCategoryChoice(h, code)) return std::nullopt;
    return code;
}

bool ResolveChoices(Context& ctx, const Tournament& t, const RegistrationOptions& o, Choices& c) {
    if (o.country) {
        c.country = ctx.countries.CountryIndex(*o.country);
        if (*c.country < 0) return TellBadValue(ctx, "_PAYS", *o.country);
    }
    if (o.clubNr) {
        c.club = ctx.clubs.ClubIndexOfNumber(*o.clubNr);
        if (*c.club < 0) return TellBadValue(ctx, "_CLUB", std::to_string(*o.clubNr));
    }
    if (o.title) {
        c.titre = TitleFromText(*o.title);
        if (*c.titre == 0 && !Trim(*o.title).empty()) return TellBadValue(ctx, "_TITRE", *o.title);
    }
    if (o.category) {
        c.catIndex = CategoryOption(t.hdr, *o.category);
        if (!c.catIndex) return TellBadValue(ctx, "_CATEGORIE", *o.category);
    }
    return true;
}

bool ControlsOffered(Context& ctx, const RegistrationForm& form, const RegistrationOptions& o) {
    if (!form.PresenceShown() && (o.absent || o.forfeit || o.absentRounds)) {
        ctx.Tell("_NON_AUTORISE_ROBIN", Icon::Warning);
        return false;
    }
    if (!form.ExtraPointsEnabled() && o.extraPoints) return TellBadValue(ctx, "_XTRA_POINTS", *o.extraPoints);
    return true;
}

bool LookUp(RegistrationForm& form, const RegistrationOptions& o) {
    if (o.nationalId) {
        form.fields.matricule = std::to_string(*o.nationalId);
        if (form.OnKillFocusMatricule() == LookupResult::Refused) return false;
    }
    if (o.fideId) {
        form.fields.matFide = std::to_string(*o.fideId);
        if (form.OnKillFocusMatFide() == LookupResult::Refused) return false;
    }
    return true;
}

template <typename T> void SetIf(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

void SetPresence(RegistrationForm& form, const RegistrationOptions& o) {
    if (o.absent) form.OnClickedAbsent(true);
    if (o.forfeit) form.OnClickedForfait(true);
    if (o.absentRounds) {
        form.fields.absentRondes = *o.absentRounds;
        form.OnEnKillfocusJRondes();
    }
}

void SetFields(RegistrationForm& form, const RegistrationOptions& o, const Choices& c) {
    RegistrationFields& f = form.fields;
    SetIf(f.nom, o.name);
    SetIf(f.elo, o.elo);
    SetIf(f.eloFide, o.fideElo);
    SetIf(f.sexe, o.sexe);
    if (o.birth) f.birth = o.birth;
    SetIf(f.country, c.country);
    SetIf(f.club, c.club);
    SetIf(f.titre, c.titre);
    SetIf(f.catIndex, c.catIndex);
    SetIf(f.handy, o.handy);
    SetIf(f.extraPts, o.extraPoints);
    SetIf(f.paye, o.paye);
    SetPresence(form, o);
}

} // namespace

bool ApplyRegistrationOptions(Context& ctx, const Tournament& t, RegistrationForm& form,
                              const RegistrationOptions& options) {
    Choices choices;
    if (!ResolveChoices(ctx, t, options, choices) || !ControlsOffered(ctx, form, options) || !LookUp(form, options))
        return false;
    SetFields(form, options, choices);
    return true;
}

} // namespace kelo
