// kelo-cli new and set: the tournament settings dialog without its window. Each
// option fills a field of the settings form as the dialog's control would, then
// Ok checks and stores everything.

#include <charconv>
#include <filesystem>
#include <span>

#include "commands/FileCommands.h"
#include "base/TextFiles.h"
#include "commands/TournamentFiles.h"
#include "commands/TournamentSettings.h"
#include "cli/Commands.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "pairing/ForbiddenPairs.h"
#include "pairing/InitialOrder.h"

namespace fs = std::filesystem;

namespace kelo::cli {
namespace {

using Form = TournamentSettings;

struct Named {
    const char* name;
    int value;
};

constexpr Named kTypes[] = {{"swiss", SWISS},         {"swiss_dbl", SWISS_DBL},   {"swiss_acc", SWISS_ACCELERE},
                            {"swiss_321", SWISS_321}, {"robin", ROBIN},           {"robin_dbl", ROBIN_DBL},
                            {"robin_ar", ROBIN_AR},   {"american", SW_AMERICAIN}, {"american_dbl", SW_AMERICAIN_DBL}};
constexpr Named kRates[] = {{"standard", 0}, {"rapid", 1}, {"blitz", 2}};
constexpr Named kRatings[] = {{"national", 0}, {"fide", 1}, {"highest", 2}};
constexpr Named kByes[] = {{"1", 0}, {"0.5", 1}, {"0", 2}};
constexpr Named kColourOrders[] = {{"white", 0}, {"black", 1}, {"random", 2}};
constexpr Named kEqualOrders[] = {{"alpha", EQUAL_ALPHA}, {"registration", EQUAL_NI}, {"random", EQUAL_RANDOM}};
constexpr Named kPresences[] = {{"fix0", 0}, {"fix5", 1}, {"fix10", 2}, {"var1", 3},
                                {"var2", 4}, {"pre1", 5}, {"pre2", 6}};
constexpr Named kFederations[] = {{"none", 0}, {"NATA", 1}, {"NATB", 2}, {"REGC", 3},
                                  {"REGE", 4}, {"REGD", 5}, {"FIDE", 6}};
constexpr Named kSchemes[] = {{"none", CAT_NONE},       {"elo", CAT_ELO},         {"age", CAT_AGE},
                              {"age-elo", CAT_AGE_ELO}, {"elo-age", CAT_ELO_AGE}, {"free", CAT_LIBRE}};
constexpr Named kExclusions[] = {{"off", EXCL_NONE},
                                 {"players", EXCL_PLAYERS},
                                 {"clubs", EXCL_CLUBS},
                                 {"countries", EXCL_COUNTRIES},
                                 {"all-clubs", EXCL_ALL_CLUBS},
                                 {"all-countries", EXCL_ALL_COUNTRIES}};
constexpr Named kSwitches[] = {{"off", 0}, {"on", 1}};
struct PresetName {
    const char* name;
    const char* labelKey;
};
constexpr PresetName kPresetNames[] = {{"fide-irr", "_TIEBREAK_FIDE_IRR"},
                                       {"fide-reg", "_TIEBREAK_FIDE_REG"},
                                       {"fide-old", "_TIEBREAK_FIDE_OLD"},
                                       {"fide-rr", "_TIEBREAK_FIDE_RR"},
                                       {"personal", "_TIEBREAK_PERSONEL"}};

// Most of the 3-2-1 and bracket points a page can hold.
constexpr double kMaxPoints = 1000;

// Counts and numbers of the pages are never negative.
std::optional<int> Number(std::string_view text) {
    const auto value = ParseInt(text);
    return value && *value >= 0 ? value : std::nullopt;
}

// Points as typed ("1", "1.5"), in quarter points.
std::optional<int> QuarterPoints(std::string_view text) {
    double points = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), points);
    if (error != std::errc() || end != text.data() + text.size() || !(points >= 0 && points <= kMaxPoints))
        return std::nullopt;
    return static_cast<int>(points * 4);
}

std::optional<int> Lookup(std::span<const Named> names, std::string_view text) {
    for (const Named& n : names)
        if (text == n.name) return n.value;
    return std::nullopt;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const auto end = text.find(separator, start);
        pieces.emplace_back(Trim(text.substr(start, end - start)));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// ---- Options that only fill a field ----

template <typename Field> struct FieldOption {
    const char* option;
    Field& (*field)(Form&);
};

const FieldOption<std::string> kTextOptions[] = {
    {"--name", [](Form& f) -> std::string& { return f.tournoi.tournoi; }},
    {"--organiser", [](Form& f) -> std::string& { return f.tournoi.organisateur; }},
    {"--place", [](Form& f) -> std::string& { return f.tournoi.lieu; }},
    {"--arbiter", [](Form& f) -> std::string& { return f.tournoi.arbitre1; }},
    {"--deputy-arbiter", [](Form& f) -> std::string& { return f.tournoi.arbitre2; }},
    {"--time-control-text", [](Form& f) -> std::string& { return f.tournoi.cadenceAutre; }},
    {"--forbidden-groups", [](Form& f) -> std::string& { return f.options.exclGroups; }},
    {"--forbidden-players", [](Form& f) -> std::string& { return f.options.exclPlayers; }},
    {"--fide-arbiter1", [](Form& f) -> std::string& { return f.fide.arbitre1; }},
    {"--fide-arbiter2", [](Form& f) -> std::string& { return f.fide.arbitre2; }},
    {"--fide-email", [](Form& f) -> std::string& { return f.fide.email; }},
    {"--fide-remarks", [](Form& f) -> std::string& { return f.fide.remarques; }},
};

struct ChoiceOption {
    const char* option;
    std::span<const Named> names;
    int& (*field)(Form&);
};

const ChoiceOption kChoiceOptions[] = {
    {"--federation", kFederations, [](Form& f) -> int& { return f.tournoi.federation; }},
    {"--rating", kRatings, [](Form& f) -> int& { return f.options.eloUsed; }},
    {"--bye", kByes, [](Form& f) -> int& { return f.options.byeValue; }},
    {"--equal-order", kEqualOrders, [](Form& f) -> int& { return f.options.eloEqual; }},
    {"--american-presence", kPresences, [](Form& f) -> int& { return f.options.amerPresence; }},
    {"--categories", kSchemes, [](Form& f) -> int& { return f.categories.scheme; }},
};

const FieldOption<bool> kSwitchOptions[] = {
    {"--meet-again", [](Form& f) -> bool& { return f.options.plusieursRencontres; }},
    {"--american-rating-stakes", [](Form& f) -> bool& { return f.options.eloR1; }},
    {"--321-presence-bye", [](Form& f) -> bool& { return f.options.sw321PreBye; }},
    {"--separate-categories", [](Form& f) -> bool& { return f.categories.catSepares; }},
    {"--fide", [](Form& f) -> bool& { return f.fide.homolog; }},
};

const FieldOption<int> kNumberOptions[] = {
    {"--rounds", [](Form& f) -> int& { return f.tournoi.nbRondes; }},
    {"--first-table", [](Form& f) -> int& { return f.options.firstTable; }},
};

const FieldOption<int> kPointOptions[] = {
    {"--321-win", [](Form& f) -> int& { return f.options.sw321Win; }},
    {"--321-draw", [](Form& f) -> int& { return f.options.sw321Nul; }},
    {"--321-loss", [](Form& f) -> int& { return f.options.sw321Los; }},
    {"--321-bye", [](Form& f) -> int& { return f.options.sw321Bye; }},
    {"--321-presence", [](Form& f) -> int& { return f.options.sw321Pre; }},
};

// The texts of the command line are UTF-8; the model holds code page 1252.
int ApplyTexts(Session& s, const ParsedArgs& args, Form& f) {
    for (const auto& o : kTextOptions)
        if (const auto value = args.Value(o.option)) {
            const auto text = Utf8ToCp1252(*value);
            if (!text) return Usage(s, std::string(o.option) + " " + *value);
            o.field(f) = *text;
        }
    return kExitDone;
}

int ApplyChoices(Session& s, const ParsedArgs& args, Form& f) {
    for (const ChoiceOption& o : kChoiceOptions)
        if (const auto value = args.Value(o.option)) {
            const auto code = Lookup(o.names, *value);
            if (!code) return Usage(s, std::string(o.option) + " " + *value);
            o.field(f) = *code;
        }
    return kExitDone;
}

int ApplySwitches(Session& s, const ParsedArgs& args, Form& f) {
    for (const auto& o : kSwitchOptions)
        if (const auto value = args.Value(o.option)) {
            const auto on = Lookup(kSwitches, *value);
            if (!on) return Usage(s, std::string(o.option) + " " + *value);
            o.field(f) = *on != 0;
        }
    return kExitDone;
}

int ApplyNumbers(Session& s, const ParsedArgs& args, Form& f) {
    for (const auto& o : kNumberOptions)
        if (const auto value = args.Value(o.option)) {
            const auto number = Number(*value);
            if (!number) return Usage(s, std::string(o.option) + " " + *value);
            o.field(f) = *number;
        }
    for (const auto& o : kPointOptions)
        if (const auto value = args.Value(o.option)) {
            const auto quarters = QuarterPoints(*value);
            if (!quarters) return Usage(s, std::string(o.option) + " " + *value);
            o.field(f) = *quarters;
        }
    return kExitDone;
}

// ---- Options that go through the form's operations ----

// Choosing the type again would put the family's tie-breaks back: only a change counts.
int ApplyType(Session& s, const ParsedArgs& args, Form& f) {
    const auto value = args.Value("--type");
    if (!value) return kExitDone;
    const auto type = Lookup(kTypes, *value);
    if (!type) return Usage(s, "--type " + *value);
    if (*type != f.tournoi.type) f.ChooseType(s.t, *type);
    return kExitDone;
}

int ApplyLogo(Session& s, const ParsedArgs& args, Form& f) {
    const auto value = args.Value("--logo");
    if (!value) return kExitDone;
    const auto text = Utf8ToCp1252(*value);
    if (!text) return Usage(s, "--logo " + *value);
    return f.SetLogo(s.ctx, *text) ? kExitDone : kExitRefused;
}

int ApplyTimeControl(Session& s, const ParsedArgs& args, Form& f) {
    if (const auto value = args.Value("--rate")) {
        const auto rate = Lookup(kRates, *value);
        if (!rate) return Usage(s, "--rate " + *value);
        f.ChooseRate(s.ctx, *rate);
    }
    const auto value = args.Value("--time-control");
    if (!value) return kExitDone;
    const auto number = Number(*value);
    const std::size_t choices = f.CadenceChoices(s.ctx).size();
    if (!number || *number < 1 || static_cast<std::size_t>(*number) > choices)
        return Usage(s, "--time-control " + *value);
    f.tournoi.cadence = *number - 1;
    return kExitDone;
}

// The order buttons are disabled for round robins.
int ApplyColourOrder(Session& s, const ParsedArgs& args, Form& f) {
    const auto value = args.Value("--colour-order");
    if (!value) return kExitDone;
    const auto order = Lookup(kColourOrders, *value);
    if (!order || !f.ApparOrderEnabled()) return Usage(s, "--colour-order " + *value);
    f.options.apparOrder = *order;
    return kExitDone;
}

// A preset's name, or the user's own list of up to five codes.
int ApplyTieBreaks(Session& s, const ParsedArgs& args, Form& f) {
    const auto value = args.Value("--tie-breaks");
    if (!value) return kExitDone;
    for (const PresetName& p : kPresetNames)
        if (*value == p.name)
            return f.ChoosePreset(*PresetIndex(p.labelKey)) ? kExitDone : Usage(s, "--tie-breaks " + *value);
    const std::vector<std::string> codes = Split(*value, ',');
    if (codes.size() > kTieBreakSlots || !f.ChoosePreset(*PresetIndex("_TIEBREAK_PERSONEL")))
        return Usage(s, "--tie-breaks " + *value);
    for (std::size_t slot = 0; slot < kTieBreakSlots; ++slot) {
        const auto code = slot < codes.size() ? Number(codes[slot]) : std::optional<int>(TB_AUCUN);
        if (!code || !f.SetTieBreak(slot, *code)) return Usage(s, "--tie-breaks " + *value);
    }
    return kExitDone;
}

int ApplyDays(Session& s, const ParsedArgs& args, Form& f) {
    for (const auto& [option, day] :
         {std::pair{"--start", &f.tournoi.dateDebut}, std::pair{"--end", &f.tournoi.dateFin}})
        if (const auto value = args.Value(option)) {
            const auto date = NormaliseDate(*value);
            if (!date) return Usage(s, std::string(option) + " " + *value);
            *day = *date;
        }
    return kExitDone;
}

// The limits are checked as the dialog checks them when their edits are left.
int ApplyAbsences(Session& s, const ParsedArgs& args, Form& f) {
    if (const auto value = args.Value("--absence-half")) {
        const auto on = Lookup(kSwitches, *value);
        if (!on) return Usage(s, "--absence-half " + *value);
        f.SetAbsenceHalfPoint(*on != 0);
    }
    using Edit = bool (Form::*)(Context&, std::string_view);
    for (const auto& [option, edit] : {std::pair<const char*, Edit>{"--absence-count", &Form::OnKillFocusAbsNbFois},
                                       std::pair<const char*, Edit>{"--absence-until", &Form::OnKillFocusAbsJusque}})
        if (const auto value = args.Value(option)) {
            if (!Number(*value)) return Usage(s, std::string(option) + " " + *value);
            if (!(f.*edit)(s.ctx, *value)) return kExitRefused;
        }
    return kExitDone;
}

int ApplyForbiddenPairs(Session& s, const ParsedArgs& args, Form& f) {
    const auto value = args.Value("--forbidden");
    if (!value) return kExitDone;
    const auto mode = Lookup(kExclusions, *value);
    if (!mode) return Usage(s, "--forbidden " + *value);
    f.options.forbiddenPairs = *mode != EXCL_NONE;
    if (f.options.forbiddenPairs) f.options.exclusionMode = *mode;
    return kExitDone;
}

// Limits fill entries 1, 2, ... of a rating or age column; the free scheme's names start at entry 0.
int ApplyCategoryTexts(Session& s, const ParsedArgs& args, Form& f) {
    const std::size_t first = f.categories.scheme == CAT_LIBRE ? 0 : kFirstLimit;
    for (const auto& [option, column] :
         {std::pair{"--category-limits", &f.categories.col1}, std::pair{"--category-limits2", &f.categories.col2}})
        if (const auto value = args.Value(option)) {
            const auto text = Utf8ToCp1252(*value);
            const std::vector<std::string> items = text ? Split(*text, ',') : std::vector<std::string>{};
            if (!text || first + items.size() > kLastLimit + 1) return Usage(s, std::string(option) + " " + *value);
            column->fill({});
            std::copy(items.begin(), items.end(), column->begin() + static_cast<std::ptrdiff_t>(first));
        }
    return kExitDone;
}

// "ELO:POINTS,...": up to four brackets, the others emptied.
int ApplyBrackets(Session& s, const ParsedArgs& args, Form& f) {
    const auto value = args.Value("--extra-points");
    if (!value) return kExitDone;
    const std::vector<std::string> items = value->empty() ? std::vector<std::string>{} : Split(*value, ',');
    if (items.size() > f.brackets.size()) return Usage(s, "--extra-points " + *value);
    f.brackets.fill({});
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto colon = items[i].find(':');
        const auto elo = Number(std::string_view(items[i]).substr(0, colon));
        const auto points =
            colon == std::string::npos ? std::nullopt : QuarterPoints(std::string_view(items[i]).substr(colon + 1));
        if (!elo || !points) return Usage(s, "--extra-points " + *value);
        f.brackets[i] = {*points, *elo};
    }
    return kExitDone;
}

// "ID:FIRST-LAST,...": the FIDE tournament ids, the last round may be left out.
int ApplyFideIds(Session& s, const ParsedArgs& args, Form& f) {
    const auto value = args.Value("--fide-ids");
    if (!value) return kExitDone;
    const std::vector<std::string> items = value->empty() ? std::vector<std::string>{} : Split(*value, ',');
    if (items.size() > f.fide.ids.size()) return Usage(s, "--fide-ids " + *value);
    f.fide.ids.fill({});
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view item = items[i];
        const auto colon = item.find(':');
        const auto dash = item.find('-', colon == std::string_view::npos ? 0 : colon);
        if (colon == std::string_view::npos || dash == std::string_view::npos) return Usage(s, "--fide-ids " + *value);
        const auto id = Number(item.substr(0, colon));
        const auto from = Number(item.substr(colon + 1, dash - colon - 1));
        const auto to = dash + 1 == item.size() ? std::optional<int>(0) : Number(item.substr(dash + 1));
        if (!id || !from || !to) return Usage(s, "--fide-ids " + *value);
        f.fide.ids[i] = {*from, *to, *id};
    }
    return kExitDone;
}

// Dates typed one by one; without them, a change of the days, rounds or type
// empties the list, which Ok then computes again.
int ApplyDates(Session& s, const ParsedArgs& args, Form& f) {
    if (const auto value = args.Value("--dates")) {
        f.ClearDates();
        for (const std::string& date : Split(*value, ','))
            if (!f.AddDate(s.ctx, date)) return kExitRefused;
        return kExitDone;
    }
    for (const char* option : {"--start", "--end", "--rounds", "--type"})
        if (args.Value(option)) f.ClearDates();
    return kExitDone;
}

int ApplyOptions(Session& s, const ParsedArgs& args, Form& f) {
    using Step = int (*)(Session&, const ParsedArgs&, Form&);
    // The type first (it sets the tie-breaks and a round robin's rounds), the
    // rounds before the absence limits, the days before the dates.
    for (Step step : {ApplyType, ApplyNumbers, ApplyTexts, ApplyLogo, ApplyChoices, ApplySwitches, ApplyTimeControl,
                      ApplyColourOrder, ApplyTieBreaks, ApplyDays, ApplyAbsences, ApplyForbiddenPairs,
                      ApplyCategoryTexts, ApplyBrackets, ApplyFideIds, ApplyDates})
        if (const int status = step(s, args, f); status != kExitDone) return status;
    if (args.Has("--assign-extra-points")) f.AssignExtraPoints(s.t);
    return kExitDone;
}

} // namespace

OptionSpec SettingsOptions() {
    OptionSpec spec;
    spec.flags = {"--assign-extra-points"};
    const auto add = [&spec](const auto& options) {
        for (const auto& o : options)
            spec.withValue.insert(o.option);
    };
    add(kTextOptions);
    add(kChoiceOptions);
    add(kSwitchOptions);
    add(kNumberOptions);
    add(kPointOptions);
    spec.withValue.insert({"--type", "--logo", "--rate", "--time-control", "--colour-order", "--tie-breaks", "--start",
                           "--end", "--absence-half", "--absence-count", "--absence-until", "--forbidden",
                           "--category-limits", "--category-limits2", "--extra-points", "--fide-ids", "--dates"});
    return spec;
}

int RunNew(Session& s, const ParsedArgs& args) {
    const fs::path file = TournamentFile(args.positional.front());
    Form form = Form::ForNewTournament(s.ctx, s.t.hdr);
    if (const int status = ApplyOptions(s, args, form); status != kExitDone) return status;
    if (!s.lock.Acquire(s.ctx, file) || !form.Ok(s.ctx, s.t, true) || !MayWrite(s, file)) return kExitRefused;
    s.t.FichierCourant = file.string();
    return SaveTournament(s.ctx, s.t, file) ? kExitDone : kExitRefused;
}

int RunSet(Session& s, const ParsedArgs& args) {
    if (!OpenFileForChange(s, args.positional.front())) return kExitRefused;
    Form form(s.ctx, s.t.hdr);
    if (const int status = ApplyOptions(s, args, form); status != kExitDone) return status;
    if (!form.Ok(s.ctx, s.t, false)) return kExitRefused;
    return SaveCommand(s.ctx, s.t) == CommandResult::Done ? kExitDone : kExitRefused;
}

} // namespace kelo::cli
