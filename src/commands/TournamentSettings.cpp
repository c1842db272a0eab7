// The tournament settings: filling the pages, the first and the options page, Ok.

#include "commands/TournamentSettings.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "commands/FileCommands.h"
#include "model/NewTournament.h"
#include "model/TextUtil.h"
#include "pairing/ForbiddenPairs.h"
#include "pairing/InitialOrder.h"
#include "pairing/RoundRobin.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

constexpr std::size_t kLogoChars = 10;

bool Offered(const TieBreakPreset& preset, int type) { return IsRobin(type) ? preset.forRobin : preset.forSwiss; }

std::size_t PersonalPreset() {
    const auto presets = TieBreakPresets();
    const auto found = std::find_if(presets.begin(), presets.end(), [](const TieBreakPreset& p) { return !p.codes; });
    return static_cast<std::size_t>(found - presets.begin());
}

// The radio button a list shows: the family's FIDE preset holding exactly that
// list, unless the user chose his own.
std::size_t PresetShown(int type, int tbPersonel, const TieBreakList& departages) {
    const auto presets = TieBreakPresets();
    if (tbPersonel != TB_PERSO_USER)
        for (std::size_t i = 0; i < presets.size(); ++i)
            if (Offered(presets[i], type) && presets[i].codes == departages) return i;
    return PersonalPreset();
}

bool LogoAccepted(std::string_view logo) {
    return logo.size() <= kLogoChars && std::all_of(logo.begin(), logo.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0;
           });
}

TournoiPage FillTournoiPage(const TournamentHeader& h) {
    TournoiPage p;
    p.tournoi = h.Tournoi;
    p.organisateur = h.Organisateur;
    p.logo = h.Logo;
    p.lieu = h.Lieu;
    p.arbitre1 = h.Arbitre1;
    p.arbitre2 = h.Arbitre2;
    p.dateDebut = h.DateDebut;
    p.dateFin = h.DateFin;
    p.nbRondes = h.NbRondes;
    p.type = h.Type;
    p.stdTournoi = h.StdTournoi;
    p.cadence = h.Cadence;
    p.cadenceAutre = h.CadenceAutre;
    p.federation = h.Federation;
    p.preset = PresetShown(h.Type, h.TbPersonel, h.Departages);
    p.departages = h.Departages;
    return p;
}

OptionsPage FillOptionsPage(const TournamentHeader& h) {
    OptionsPage p;
    p.eloUsed = h.EloUsed;
    p.byeValue = h.ByeValue;
    p.apparOrder = h.ApparOrder;
    p.firstTable = h.FirstTable;
    p.sw321Win = h.Sw321Win;
    p.sw321Nul = h.Sw321Nul;
    p.sw321Los = h.Sw321Los;
    p.sw321Bye = h.Sw321Bye;
    p.sw321Pre = h.Sw321Pre;
    p.sw321PreBye = h.Sw321PreBye != 0;
    p.eloEqual = h.EloEqual;
    p.amerPresence = h.SW_AmerPresence;
    p.plusieursRencontres = h.PlusieursRencontres != 0;
    p.eloR1 = h.SW_EloR1 != 0;
    p.absValue = h.AbsValue;
    p.absNbFois = h.AbsNbFois;
    p.absJusque = h.AbsJusque;
    p.forbiddenPairs = h.Exclusions >= EXCL_PLAYERS;
    p.exclusionMode = std::max(h.Exclusions, static_cast<int>(EXCL_PLAYERS));
    if (h.Exclusions == EXCL_PLAYERS) p.exclPlayers = h.ExclValues;
    if (h.Exclusions == EXCL_CLUBS || h.Exclusions == EXCL_COUNTRIES) p.exclGroups = h.ExclValues;
    return p;
}

FidePage FillFidePage(const Context& ctx, const TournamentHeader& h) {
    FidePage p;
    p.homolog = h.FideHomolog != 0;
    p.arbitre1 = h.FideArbitre1;
    p.arbitre2 = h.FideArbitre2;
    p.email = ctx.config.FideEmail;
    p.remarques = h.FideRemarques;
    p.ids = h.Fide;
    return p;
}

// A round without a date is no row of the dates page: a list of blank slots
// (a round robin's rounds counted again) is an empty list, which Ok computes.
std::vector<std::string> DatedRounds(const TournamentHeader& h) {
    std::vector<std::string> dates;
    if (h.Dates)
        std::copy_if(h.Dates->begin(), h.Dates->end(), std::back_inserter(dates),
                     [](const std::string& date) { return !Trim(date).empty(); });
    return dates;
}

// Plain Swiss, doubled Swiss and accelerated Swiss keep their bye value; the
// other families pair byes worth nothing.
int StoredByeValue(int type, int byeValue) { return IsSwiss(type) && !Is321(type) ? byeValue : 2; }

} // namespace

TournamentSettings::TournamentSettings(const Context& ctx, const TournamentHeader& h)
    : tournoi(FillTournoiPage(h)), options(FillOptionsPage(h)), dates(DatedRounds(h)),
      categories(CategoriesSetValues(h)), brackets(h.Xtra),
      fide(FillFidePage(ctx, h)), personal_{ctx.config.TB_PersoSW, ctx.config.TB_PersoRR} {}

TournamentSettings TournamentSettings::ForNewTournament(const Context& ctx, const TournamentHeader& kept) {
    TournamentHeader h = kept;
    ResetHeader(h, Today(ctx.clock));
    ApplyDefaultTieBreaks(h);
    return TournamentSettings(ctx, h);
}

std::optional<std::size_t> PresetIndex(std::string_view labelKey) {
    const auto presets = TieBreakPresets();
    for (std::size_t i = 0; i < presets.size(); ++i)
        if (labelKey == presets[i].labelKey) return i;
    return std::nullopt;
}

// ---- The first page ----

bool TournamentSettings::InitFrom(Context& ctx) {
    Tournament source;
    if (ReadTemplate(ctx, source, "CKeloView::OnBnClickedTInitFrom") != CommandResult::Done) return false;
    const std::string name = tournoi.tournoi;
    *this = TournamentSettings(ctx, source.hdr);
    if (!Trim(name).empty()) tournoi.tournoi = name;
    return true;
}

bool TournamentSettings::SetLogo(Context& ctx, std::string_view typed) {
    if (!LogoAccepted(typed)) {
        ctx.Tell("_ONLY_10_ALPHANUM", Icon::Warning);
        return false;
    }
    tournoi.logo = typed;
    return true;
}

void TournamentSettings::ChooseType(Tournament& t, int type) {
    TournamentHeader h;
    h.Type = type;
    ApplyDefaultTieBreaks(h);
    tournoi.type = type;
    tournoi.departages = h.Departages;
    tournoi.preset = PresetShown(type, h.TbPersonel, h.Departages);
    if (IsRobin(type)) SetRobinRounds(t);
}

// RoundRobinSize reads the type from the header: it gets the form's for the call.
void TournamentSettings::SetRobinRounds(Tournament& t) {
    const int storedType = t.hdr.Type;
    const int storedRounds = t.hdr.NbRondes;
    t.hdr.Type = tournoi.type;
    RoundRobinSize(t);
    tournoi.nbRondes = t.hdr.NbRondes;
    t.hdr.Type = storedType;
    t.hdr.NbRondes = storedRounds;
}

bool TournamentSettings::PresetOffered(std::size_t preset) const {
    const auto presets = TieBreakPresets();
    return preset < presets.size() && Offered(presets[preset], tournoi.type);
}

bool TournamentSettings::ChoosePreset(std::size_t preset) {
    if (!PresetOffered(preset)) return false;
    TournamentHeader h;
    h.Type = tournoi.type;
    h.Departages = tournoi.departages;
    ApplyTieBreakPreset(h, TieBreakPresets()[preset], personal_);
    tournoi.departages = h.Departages;
    tournoi.preset = preset;
    return true;
}

bool TournamentSettings::TieBreaksEditable() const { return tournoi.preset == PersonalPreset(); }

bool TournamentSettings::SetTieBreak(std::size_t slot, int code) {
    if (!TieBreaksEditable() || slot >= tournoi.departages.size() || code < TB_AUCUN || code >= kTieBreakCount)
        return false;
    tournoi.departages[slot] = code;
    return true;
}

std::vector<std::string> TournamentSettings::CadenceChoices(const Context& ctx) const {
    static constexpr const char* kKinds[] = {"_STD_CADENCE_%02d", "_RAP_CADENCE_%02d", "_BLI_CADENCE_%02d"};
    const char* kind = kKinds[tournoi.stdTournoi >= 0 && tournoi.stdTournoi < 3 ? tournoi.stdTournoi : 0];
    std::vector<std::string> choices;
    for (int n = 1;; ++n) {
        const std::string key = Format(kind, n);
        if (!ctx.translator.texts().Has(key)) return choices;
        choices.push_back(ctx.Translate(key));
    }
}

void TournamentSettings::ChooseRate(const Context& ctx, int stdTournoi) {
    tournoi.stdTournoi = stdTournoi;
    if (static_cast<std::size_t>(tournoi.cadence) >= CadenceChoices(ctx).size()) tournoi.cadence = 0;
}

// ---- The options page ----

bool TournamentSettings::ApparOrderEnabled() const { return !IsRobin(tournoi.type); }

std::vector<const char*> TournamentSettings::ApparOrderLabelKeys() const {
    if (IsRobin(tournoi.type)) return {"_ORDRE_ELO", "_ORDRE_ENTREE"};
    return {"_ORDRE_BLANC", "_ORDRE_NOIR", "_ORDRE_RANDOM"};
}

void TournamentSettings::SetAbsenceHalfPoint(bool checked) {
    options.absValue = checked ? 1 : 0;
    if (!checked) options.absNbFois = options.absJusque = 0;
}

bool TournamentSettings::OnKillFocusAbsNbFois(Context& ctx, std::string_view typed) {
    if (!CheckAbsenceLimit(ctx, typed, "_ABS_NBFOIS_ERROR", "_ABS_NBFOIS")) return false;
    options.absNbFois = static_cast<std::uint8_t>(LeadingInt(Trim(typed)));
    return true;
}

bool TournamentSettings::OnKillFocusAbsJusque(Context& ctx, std::string_view typed) {
    if (!CheckAbsenceLimit(ctx, typed, "_ABS_JUSQUE_ERROR", "_ABS_JUSQUE")) return false;
    options.absJusque = static_cast<std::uint8_t>(LeadingInt(Trim(typed)));
    return true;
}

// A negative value is refused as well: the field holds a byte.
bool TournamentSettings::CheckAbsenceLimit(Context& ctx, std::string_view typed, const char* errorKey,
                                           const char* fieldKey) {
    const int value = LeadingInt(Trim(typed));
    if (value >= 0 && value < tournoi.nbRondes) return true;
    ctx.Tell(errorKey,
             Format("%s\n%s=%d %s=%s", ctx.Translate(errorKey).c_str(), ctx.Translate("_NB_RONDES").c_str(),
                    tournoi.nbRondes, ctx.Translate(fieldKey).c_str(), std::string(typed).c_str()),
             Icon::Warning, ctx.Translate("_ABSENT"));
    return false;
}

// ---- Ok ----

bool TournamentSettings::Ok(Context& ctx, Tournament& t, bool isNew) {
    if (Trim(tournoi.tournoi).empty()) {
        ctx.Tell("_PAS_DE_NOM_DE_TOURNOI", Icon::Warning);
        return false;
    }
    if (Trim(tournoi.logo).empty()) {
        ctx.Tell("_PAS_DE_CLUB", Icon::Warning);
        return false;
    }
    if (IsRobin(tournoi.type)) SetRobinRounds(t);
    if (!RoundsFitType(ctx) || !TestCategorieValues(ctx, categories) || !DatesMatchRounds(ctx, t) ||
        !ForbiddenPairsAllowed(ctx) || !CheckFidePage(ctx))
        return false;
    Store(ctx, t);
    t.Modifie = MODIFIE_USER;
    if (isNew) {
        t.TournoiOuvert = 1;
        t.RondesJouees = 0;
        t.AppariementFait = 0;
    } else {
        ComputeStandings(ctx, t, true);
    }
    return true;
}

bool TournamentSettings::RoundsFitType(Context& ctx) const {
    if (!IsDouble(tournoi.type) || tournoi.nbRondes % 2 == 0) return true;
    ctx.Tell("_DOUBLE_RONDE",
             Format("%s\n%s", ctx.Translate("_DOUBLE_RONDE").c_str(), ctx.Translate("_DOUBLE_PAIRE").c_str()),
             Icon::Warning);
    return false;
}

bool TournamentSettings::DatesMatchRounds(Context& ctx, Tournament& t) {
    if (dates.empty() && !ComputeDates(ctx, t)) return false;
    if (tournoi.nbRondes == 0 || dates.size() == static_cast<std::size_t>(tournoi.nbRondes)) return true;
    ctx.Tell("_NOMBRE_DE_DATES_DIFFERENT", Icon::Warning);
    return false;
}

bool TournamentSettings::ForbiddenPairsAllowed(Context& ctx) const {
    if (!options.forbiddenPairs || tournoi.type == SWISS) return true;
    ctx.Tell("_EXCLUSIONS_NO_01",
             Format("%s\r\n%s", ctx.Translate("_EXCLUSIONS_NO_01").c_str(), ctx.Translate("_EXCLUSIONS_NO_02").c_str()),
             Icon::Warning, ctx.Translate("_OPTION_APPARIEMENTS"));
    return false;
}

void TournamentSettings::Store(Context& ctx, Tournament& t) const {
    TournamentHeader& h = t.hdr;
    StoreTournoiPage(h);
    StoreOptionsPage(h);
    h.Dates = dates;
    CategoriesGetValues(categories, h);
    h.Xtra = brackets;
    StoreFidePage(ctx, h);
    // The rating used and the order of equal ratings may have changed; a round
    // robin keeps the seats it was paired with.
    if (!IsRobin(h.Type)) ApplyInitialOrder(ctx, t, InitialOrderMethod::Normal);
}

void TournamentSettings::StoreTournoiPage(TournamentHeader& h) const {
    h.Tournoi = tournoi.tournoi;
    h.Organisateur = tournoi.organisateur;
    h.Logo = tournoi.logo;
    h.Lieu = tournoi.lieu;
    h.Arbitre1 = tournoi.arbitre1;
    h.Arbitre2 = tournoi.arbitre2;
    h.DateDebut = tournoi.dateDebut;
    h.DateFin = tournoi.dateFin;
    h.NbRondes = tournoi.nbRondes;
    h.Type = tournoi.type;
    h.StdTournoi = tournoi.stdTournoi;
    h.Cadence = tournoi.cadence;
    h.CadenceAutre = tournoi.cadenceAutre;
    h.Federation = tournoi.federation;
    h.Departages = tournoi.departages;
    // A FIDE list is the family's default; only the user's own list is remembered at saving.
    h.TbPersonel = TieBreaksEditable() ? TB_PERSO_USER : IsRobin(tournoi.type) ? TB_PERSO_ROBIN : TB_PERSO_SWISS;
}

void TournamentSettings::StoreOptionsPage(TournamentHeader& h) const {
    h.EloUsed = options.eloUsed;
    h.ByeValue = StoredByeValue(tournoi.type, options.byeValue);
    h.ApparOrder = options.apparOrder;
    h.FirstTable = options.firstTable;
    h.Sw321Win = options.sw321Win;
    h.Sw321Nul = options.sw321Nul;
    h.Sw321Los = options.sw321Los;
    h.Sw321Bye = options.sw321Bye;
    h.Sw321Pre = options.sw321Pre;
    h.Sw321PreBye = options.sw321PreBye ? 1 : 0;
    h.EloEqual = options.eloEqual;
    h.SW_AmerPresence = options.amerPresence;
    h.PlusieursRencontres = options.plusieursRencontres ? 1 : 0;
    h.SW_EloR1 = options.eloR1 ? 1 : 0;
    h.AbsValue = options.absValue;
    h.AbsNbFois = options.absNbFois;
    h.AbsJusque = options.absJusque;
    // Every club or country is a group made at pairing time: no text is kept for them.
    h.Exclusions = options.forbiddenPairs ? options.exclusionMode : EXCL_NONE;
    h.ExclValues = h.Exclusions == EXCL_PLAYERS                                   ? options.exclPlayers
                   : h.Exclusions == EXCL_CLUBS || h.Exclusions == EXCL_COUNTRIES ? options.exclGroups
                                                                                  : std::string();
}

} // namespace kelo
