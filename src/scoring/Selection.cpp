#include "scoring/Selection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <climits>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Context.h"
#include "model/CategoryName.h"
#include "model/TextUtil.h"
#include "scoring/Points.h"
#include "scoring/Standings.h"
#include "scoring/TieBreaks.h"

namespace kelo {
namespace {

using enum CriterionKind;

constexpr std::array<SelectionCriterionInfo, kSelectionCriteria> kCriteria{{
    {"_SEL_SEXE", Radio, {"_SEL_SEXE_MALE", "_SEL_SEXE_FEM", nullptr}, -1},
    {"_SEL_ABS_PRE_FF", Radio, {"_SEL_ABS", "_SEL_PRE", "_SEL_FF"}, -1},
    {"_SEL_PAY_NON_GRA", Radio, {"_SEL_PAY", "_SEL_NON", "_SEL_GRA"}, -1},
    {"_SEL_EXCL_FORFAITS", Box, {}, -1},
    {"_SEL_EXCL_NON_AFFILIES", Box, {}, SEL_INCL_NON_AFFILIES},
    {"_SEL_INCL_NON_AFFILIES", Box, {}, SEL_EXCL_NON_AFFILIES},
    {"_SEL_EXCL_LICENCEG", Box, {}, SEL_INCL_LICENCEG},
    {"_SEL_INCL_LICENCEG", Box, {}, SEL_EXCL_LICENCEG},
    {"_SEL_EXCL_NON_TITRES", Box, {}, SEL_INCL_NON_TITRES},
    {"_SEL_INCL_NON_TITRES", Box, {}, SEL_EXCL_NON_TITRES},
    {"_SEL_EXCL_TITRES", Box, {}, SEL_INCL_TITRES},
    {"_SEL_INCL_TITRES", Box, {}, SEL_EXCL_TITRES},
    {"_SEL_INCL_XTRAPTS", Box, {}, -1},
    {"_SEL_INCL_ELONAT", Box, {}, -1},
    {"_SEL_INCL_ELOFIDE", Box, {}, -1},
    {"_SEL_CATEGORIE", Text, {}, -1},
    {"_SEL_CLUBNR", Text, {}, -1},
    {"_SEL_PAYS", Text, {}, -1},
    {"_SEL_PERF", Range, {}, -1},
    {"_SEL_PARTIES", Range, {}, -1},
    {"_SEL_ELO_USED", Range, {}, -1},
    {"_SEL_POINTS", Range, {}, -1},
    {"_SEL_AGE", Range, {}, -1},
    {"_HANDICAP", Box, {}, -1},
}};

constexpr SelCriterion Criterion(int index) { return static_cast<SelCriterion>(index); }

// A decimal number as atof reads it, in quarter points, the fraction truncated.
int ReadQuarterPoints(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp(std::trunc(value * 4), double{INT_MIN}, double{INT_MAX}));
}

// Range texts read in the unit the criterion compares.
int ReadBound(SelCriterion c, std::string_view text) {
    return c == SEL_POINTS ? ReadQuarterPoints(text) : LeadingInt(text);
}

// A single value in the lower text selects exactly that value.
bool UpperFollowsLower(SelCriterion c, const SelectionCriterion& item) {
    return ReadBound(c, item.upper) == 0 && ReadBound(c, item.text) > 0;
}

// Categories are listed as "(12)": one character, a number, one character.
std::optional<int> BracketedNumber(const std::string& text) {
    char open = 0;
    char close = 0;
    int number = 0;
    if (std::sscanf(text.c_str(), "%c%d%c", &open, &number, &close) != 3) return std::nullopt;
    return number;
}

// A group without a choice asks for nothing.
bool RadioPasses(int choice, int value, std::initializer_list<int> wanted) {
    if (choice < 0 || choice >= static_cast<int>(wanted.size())) return true;
    return value == wanted.begin()[choice];
}

bool IsTwoCriteriaScheme(int scheme) { return scheme == 3 || scheme == 4; }

int YearOf(std::string_view date, std::size_t from) {
    return date.size() > from ? LeadingInt(date.substr(from, 4)) : 0;
}

void ToUpperAscii(std::string& text) {
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
}

// The command line names criteria and radio buttons by their label keys.
std::optional<SelCriterion> CriterionByKey(std::string_view key) {
    for (int c = 0; c < kSelectionCriteria; ++c)
        if (key == kCriteria[static_cast<std::size_t>(c)].labelKey) return Criterion(c);
    return std::nullopt;
}

std::optional<int> ChoiceByKey(const SelectionCriterionInfo& info, std::string_view key) {
    for (std::size_t i = 0; i < info.choiceKeys.size(); ++i)
        if (info.choiceKeys[i] && key == info.choiceKeys[i]) return static_cast<int>(i);
    return std::nullopt;
}

bool ApplyValue(SelectionCriteria& s, SelCriterion c, std::optional<std::string_view> value) {
    const CriterionKind kind = kCriteria[static_cast<std::size_t>(c)].kind;
    if (!value) {
        if (kind == Text) return false;
        SetChecked(s, c, true);
        return true;
    }
    switch (kind) {
    case Box: return false;
    case Radio: {
        const std::optional<int> choice = ChoiceByKey(kCriteria[static_cast<std::size_t>(c)], *value);
        if (choice) ChooseRadio(s, c, *choice);
        return choice.has_value();
    }
    case Text:
        if (value->empty()) return false;
        SetText(s, c, std::string(*value));
        return true;
    case Range: {
        if (value->empty() || *value == "..") return false;
        const std::size_t dots = value->find("..");
        // Checked first: an upper bound alone ("..2000") keeps the box as it is.
        SetChecked(s, c, true);
        if (dots != std::string_view::npos) SetUpperText(s, c, std::string(value->substr(dots + 2)));
        SetText(s, c, std::string(value->substr(0, dots)));
        return true;
    }
    }
    return false;
}

} // namespace

const SelectionCriterionInfo& CriterionInfo(SelCriterion c) { return kCriteria[static_cast<std::size_t>(c)]; }

void SetChecked(SelectionCriteria& s, SelCriterion c, bool checked) {
    const SelectionCriterionInfo& info = CriterionInfo(c);
    SelectionCriterion& item = s[c];
    item.active = checked;
    if (info.kind == Radio) item.choice = checked ? 0 : kNoChoice;
    if (checked && info.partner >= 0) s[Criterion(info.partner)].active = false;
    if (!checked) {
        item.text.clear();
        item.upper.clear();
    }
}

void ChooseRadio(SelectionCriteria& s, SelCriterion c, int choice) {
    s[c].choice = choice;
    s[c].active = true;
}

void SetText(SelectionCriteria& s, SelCriterion c, std::string text) {
    const CriterionKind kind = CriterionInfo(c).kind;
    if (kind != Text && kind != Range) return;
    SelectionCriterion& item = s[c];
    if (c == SEL_PAYS) ToUpperAscii(text);
    item.text = std::move(text);
    if (!item.text.empty())
        item.active = true;
    else if (kind == Text || item.upper.empty())
        SetChecked(s, c, false);
}

void SetUpperText(SelectionCriteria& s, SelCriterion c, std::string text) {
    if (CriterionInfo(c).kind == Range) s[c].upper = std::move(text);
}

bool ApplyCriterionText(SelectionCriteria& s, std::string_view text) {
    const std::size_t equals = text.find('=');
    const std::optional<SelCriterion> c = CriterionByKey(text.substr(0, equals));
    if (!c) return false;
    if (equals == std::string_view::npos) return ApplyValue(s, *c, std::nullopt);
    return ApplyValue(s, *c, text.substr(equals + 1));
}

SelectionFilter::SelectionFilter(const SelectionCriteria& criteria, const TournamentHeader& hdr)
    : criteria_(criteria), hdr_(hdr), clubNr_(LeadingInt(criteria[SEL_CLUBNR].text)),
      tournamentYear_(YearOf(hdr.DateDebut, 6)) {
    for (int c = SEL_PERF; c <= SEL_AGE; ++c) {
        const SelectionCriterion& item = criteria[Criterion(c)];
        Bounds& b = ranges_[static_cast<std::size_t>(c - SEL_PERF)];
        b.lower = ReadBound(Criterion(c), item.text);
        b.upper = UpperFollowsLower(Criterion(c), item) ? b.lower : ReadBound(Criterion(c), item.upper);
    }
    const std::string& category = criteria[SEL_CATEGORIE].text;
    const std::optional<int> number = BracketedNumber(category);
    categoryIsNumber_ = number.has_value();
    category_ = number ? *number : CategoryCode(hdr, category);
}

bool SelectionFilter::operator()(const JOUEUR& p) const {
    for (int c = 0; c < kSelectionCriteria; ++c)
        if (criteria_[Criterion(c)].active && !Passes(Criterion(c), p)) return false;
    return true;
}

bool SelectionFilter::Passes(SelCriterion c, const JOUEUR& p) const {
    const int choice = criteria_[c].choice;
    switch (c) {
    case SEL_SEXE: return RadioPasses(choice, p.Sexe, {1, 2});
    case SEL_ABS_PRE_FF: return RadioPasses(choice, p.Absent, {ABSENT_ABSENT, ABSENT_PRESENT, ABSENT_FORFEIT});
    case SEL_PAY_NON_GRA: return RadioPasses(choice, p.Paye, {PAYE_OUI, PAYE_NON, PAYE_GRATUIT});
    case SEL_EXCL_FORFAITS: return p.Absent != ABSENT_FORFEIT;
    case SEL_EXCL_NON_AFFILIES: return p.Affilie != 0;
    case SEL_INCL_NON_AFFILIES: return p.Affilie == 0;
    case SEL_EXCL_LICENCEG: return p.Affilie != 2;
    case SEL_INCL_LICENCEG: return p.Affilie == 2;
    case SEL_EXCL_NON_TITRES:
    case SEL_INCL_TITRES: return p.Titre != 0;
    case SEL_INCL_NON_TITRES:
    case SEL_EXCL_TITRES: return p.Titre == 0;
    case SEL_INCL_XTRAPTS: return p.ExtraPts >= 1;
    case SEL_INCL_ELONAT: return p.Elo == 0;
    case SEL_INCL_ELOFIDE: return p.EloFide == 0;
    case SEL_CATEGORIE: return CategoryPasses(p.CatIndex);
    case SEL_CLUBNR: return p.ClubNr == clubNr_;
    case SEL_PAYS: return p.Pays == criteria_[c].text;
    case SEL_PERF: return InRange(c, p.Performance);
    case SEL_PARTIES: return InRange(c, p.NbParties);
    case SEL_ELO_USED: return InRange(c, UsedRating(hdr_, p));
    case SEL_POINTS: return InRange(c, p.Points + p.ExtraPts);
    case SEL_AGE: return InRange(c, Age(p));
    case SEL_HANDICAP: return p.HandyTable != 0;
    }
    return true;
}

bool SelectionFilter::InRange(SelCriterion c, int value) const {
    const Bounds& b = ranges_[static_cast<std::size_t>(c - SEL_PERF)];
    return b.lower <= value && value <= b.upper;
}

// In the two-criteria schemes a code may name one category, every category of
// a first-criterion band, or a band of either criterion by its name.
bool SelectionFilter::CategoryPasses(int catIndex) const {
    if (!IsTwoCriteriaScheme(hdr_.Categorie)) return category_ == catIndex;
    const int band = catIndex / 100 * 100;
    if (!categoryIsNumber_) return category_ == catIndex % 100 || category_ == band;
    if (category_ % 100 != 0) return category_ == catIndex;
    if (category_ != 0) return category_ == band;
    return catIndex % 100 == 0;
}

int SelectionFilter::Age(const JOUEUR& p) const { return tournamentYear_ - YearOf(p.DateNaissance, 0); }

bool IsSelected(const TournamentHeader& hdr, const SelectionCriteria& criteria, const JOUEUR& p) {
    return SelectionFilter(criteria, hdr)(p);
}

std::function<bool(const JOUEUR&)> SelectionPredicate(const Context& ctx, const Tournament& t) {
    if (!ctx.FiltreActif) return nullptr;
    return SelectionFilter(ctx.selection, t.hdr);
}

namespace {

struct SelectionRow {
    JOUEUR* player;
    int score;
};

std::vector<SelectionRow> SelectedRows(const Context& ctx, Tournament& t) {
    const SelectionFilter selected(ctx.selection, t.hdr);
    std::vector<SelectionRow> rows;
    for (JOUEUR& p : t.joueurs)
        if (selected(p)) rows.push_back({&p, 0});
    return rows;
}

std::optional<int> DirectEncounterSlot(const TieBreakList& departages) {
    const auto* found = std::ranges::find(departages, TB_BETWEEN);
    if (found == departages.end()) return std::nullopt;
    return static_cast<int>(found - departages.begin());
}

// The group of tied players is formed among the selected players only.
void RecomputeDirectEncounter(const Context& ctx, Tournament& t, std::vector<SelectionRow>& rows) {
    const std::optional<int> slot = DirectEncounterSlot(t.hdr.Departages);
    if (!slot) return;
    const TieBreakRun run(t, t.DerniereRonde, SelectionPredicate(ctx, t));
    for (SelectionRow& row : rows)
        row.player->TieBreak[static_cast<std::size_t>(*slot)] = run.TieBreakValue(*row.player, *slot);
}

bool RanksBefore(const SelectionRow& a, const SelectionRow& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.player->TieBreak != b.player->TieBreak) return a.player->TieBreak > b.player->TieBreak;
    return a.player->Ranking < b.player->Ranking;
}

void CopyLowerIntoEmptyUpper(SelectionCriteria& form) {
    for (int c = SEL_PERF; c <= SEL_POINTS; ++c) {
        SelectionCriterion& item = form[Criterion(c)];
        if (UpperFollowsLower(Criterion(c), item)) item.upper = item.text;
    }
}

} // namespace

void RankSelection(const Context& ctx, Tournament& t) {
    std::vector<SelectionRow> rows = SelectedRows(ctx, t);
    if (rows.empty()) return;
    RecomputeDirectEncounter(ctx, t, rows);
    for (SelectionRow& row : rows)
        row.score = StandingScore(t.hdr, *row.player);
    std::ranges::stable_sort(rows, RanksBefore);
    int place = 1;
    for (SelectionRow& row : rows)
        row.player->Classement = place++;
}

void ExecuteSelection(Context& ctx, Tournament& t, SelectionCriteria& form) {
    CopyLowerIntoEmptyUpper(form);
    ctx.selection = form;
    ctx.FiltreActif = ctx.selection.AnyActive();
    RankSelection(ctx, t);
}

void ResetSelection(Context& ctx, Tournament& t, SelectionCriteria& form) {
    form = SelectionCriteria{};
    ctx.FiltreActif = false;
    ComputeStandings(ctx, t, true);
}

void CloseSelection(Context& ctx, Tournament& t, SelectionCriteria& form) { ResetSelection(ctx, t, form); }

} // namespace kelo
