#include <algorithm>
#include <ostream>
#include <vector>

#include "base/ModelTexts.h"
#include "cli/Commands.h"
#include "model/Format.h"
#include "model/Encoding.h"
#include "scoring/Points.h"
#include "scoring/Selection.h"
#include "scoring/Standings.h"

namespace kelo::cli {
namespace {

void PrintHeader(Session& s) {
    const Translator& tr = s.ctx.translator;
    s.out << Terminal(tr.Translate("_CLA_COL02")) << '\t' << Terminal(tr.Translate("_CLA_COL07")) << '\t'
          << Terminal(tr.Translate("_CLA_COL06")) << '\t'
          << Terminal(tr.Translate(IsAmerican(s.t.hdr.Type) ? "_CLA_CO24A" : "_CLA_COL24"));
    for (int code : s.t.hdr.Departages) s.out << '\t' << Terminal(TieBreakShort(tr, code));
    s.out << '\t' << Terminal(tr.Translate("_CLA_COL25")) << '\n';
}

void PrintRow(Session& s, const JOUEUR& p) {
    const TournamentHeader& h = s.t.hdr;
    const int score = StandingScore(h, p);
    s.out << p.Classement << '\t' << p.Ni << '\t' << Terminal(p.Nom) << '\t'
          << (IsAmerican(h.Type) ? std::to_string(score) : FormatPoints(score));
    for (int slot = 0; slot < kTieBreakSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        s.out << '\t' << Trim(FormatTieBreak(p.TieBreak[i], h.Departages[i]));
    }
    s.out << '\t' << p.Performance << '\n';
}

} // namespace

void PrintStandings(Session& s, const std::function<bool(const JOUEUR&)>& shown) {
    std::vector<const JOUEUR*> rows;
    for (const JOUEUR& p : s.t.joueurs)
        if (!shown || shown(p)) rows.push_back(&p);
    // Partial standings number the selected players straight through, whatever their category.
    const bool byCategory = s.t.hdr.CatSepares != 0 && !shown;
    std::stable_sort(rows.begin(), rows.end(), [byCategory](const JOUEUR* a, const JOUEUR* b) {
        if (byCategory && std::max(a->CatIndex, 1) != std::max(b->CatIndex, 1))
            return std::max(a->CatIndex, 1) < std::max(b->CatIndex, 1);
        return a->Classement < b->Classement;
    });
    PrintHeader(s);
    for (const JOUEUR* p : rows) PrintRow(s, *p);
}

namespace {

// Each option of the command line and the criterion it sets, as the selection
// window would (values are mapped to the criterion's own choices).
struct CriterionOption {
    const char* option;
    const char* key;
    std::vector<std::pair<const char*, const char*>> choices; // typed value -> choice key; empty: the value as typed
};

const std::vector<CriterionOption>& CriterionOptions() {
    static const std::vector<CriterionOption> options = {
        {"--sex", "_SEL_SEXE", {{"M", "_SEL_SEXE_MALE"}, {"F", "_SEL_SEXE_FEM"}}},
        {"--presence", "_SEL_ABS_PRE_FF", {{"absent", "_SEL_ABS"}, {"present", "_SEL_PRE"}, {"forfeit", "_SEL_FF"}}},
        {"--fee", "_SEL_PAY_NON_GRA", {{"paid", "_SEL_PAY"}, {"unpaid", "_SEL_NON"}, {"free", "_SEL_GRA"}}},
        {"--category", "_SEL_CATEGORIE", {}},
        {"--club", "_SEL_CLUBNR", {}},
        {"--country", "_SEL_PAYS", {}},
        {"--performance", "_SEL_PERF", {}},
        {"--games", "_SEL_PARTIES", {}},
        {"--rating", "_SEL_ELO_USED", {}},
        {"--points", "_SEL_POINTS", {}},
        {"--age", "_SEL_AGE", {}},
    };
    return options;
}

const std::vector<std::pair<const char*, const char*>>& CriterionFlags() {
    static const std::vector<std::pair<const char*, const char*>> flags = {
        {"--no-forfeits", "_SEL_EXCL_FORFAITS"},   {"--affiliated", "_SEL_EXCL_NON_AFFILIES"},
        {"--unaffiliated", "_SEL_INCL_NON_AFFILIES"}, {"--no-licence-g", "_SEL_EXCL_LICENCEG"},
        {"--licence-g", "_SEL_INCL_LICENCEG"},     {"--untitled", "_SEL_INCL_NON_TITRES"},
        {"--titled", "_SEL_INCL_TITRES"},          {"--extra-points", "_SEL_INCL_XTRAPTS"},
        {"--no-national-rating", "_SEL_INCL_ELONAT"}, {"--no-fide-rating", "_SEL_INCL_ELOFIDE"},
        {"--handicapped", "_HANDICAP"},
    };
    return flags;
}

// The criterion text of one option, "" when its value is not one it takes.
std::string CriterionText(const CriterionOption& o, const std::string& value) {
    if (o.choices.empty()) return std::string(o.key) + "=" + value;
    for (const auto& [typed, choice] : o.choices)
        if (value == typed) return std::string(o.key) + "=" + choice;
    return {};
}

// False (after a usage message) when a value is not one its criterion takes.
bool ReadCriteria(Session& s, const ParsedArgs& args, SelectionCriteria& form) {
    for (const auto& [flag, key] : CriterionFlags())
        if (args.Has(flag) && !ApplyCriterionText(form, key)) return false;
    for (const CriterionOption& o : CriterionOptions()) {
        const auto value = args.Value(o.option);
        if (!value) continue;
        const auto text = Utf8ToCp1252(CriterionText(o, *value));
        if (!text || text->empty() || !ApplyCriterionText(form, *text)) {
            s.ctx.Tell("_CLI_USAGE", s.ctx.Translate("_CLI_USAGE") + " " + o.option + " " + Utf8ToCp1252ForDisplay(*value),
                       Icon::Warning);
            return false;
        }
    }
    return true;
}

} // namespace

OptionSpec StandingsOptions() {
    OptionSpec spec;
    spec.flags.insert("--selection");
    for (const auto& [flag, key] : CriterionFlags()) spec.flags.insert(flag);
    for (const CriterionOption& o : CriterionOptions()) spec.withValue.insert(o.option);
    return spec;
}

int RunStandings(Session& s, const ParsedArgs& args) {
    SelectionCriteria form;
    if (!ReadCriteria(s, args, form)) return kExitUsage;
    if (!OpenFileArgument(s, args)) return kExitRefused;
    ComputeStandings(s.t, true);
    if (!form.AnyActive()) {
        PrintStandings(s, nullptr);
        return kExitDone;
    }
    ExecuteSelection(s.ctx, s.t, form);
    PrintStandings(s, SelectionPredicate(s.ctx, s.t));
    return kExitDone;
}

} // namespace kelo::cli
