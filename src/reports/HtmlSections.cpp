#include "reports/HtmlSections.h"

#include "base/Translator.h"
#include "model/TextUtil.h"

namespace kelo {
namespace {

struct CheckInfo {
    const char* name;
    const char* tooltip;
};
constexpr std::array<CheckInfo, kHtmlChecks> kChecks = {{
    {"clas", "_TT_CHECK_CLAS"},
    {"resu", "_TT_CHECK_RESU"},
    {"pair", "_TT_CHECK_PAIR"},
    {"fich", "_TT_CHECK_FICH"},
    {"amer", "_TT_CHECK_AMER"},
    {"cat10", "_TT_CHECK_CAT10"},
    {"cat02", "_TT_CHECK_CAT02"},
    {"cat12", "_TT_CHECK_CAT12"},
    {"cat21", "_TT_CHECK_CAT21"},
}};

std::optional<HtmlCheck> CheckNamed(std::string_view name) {
    for (int c = 0; c < kHtmlChecks; ++c)
        if (name == kChecks[static_cast<std::size_t>(c)].name) return static_cast<HtmlCheck>(c);
    return std::nullopt;
}

} // namespace

bool HtmlSections::None() const {
    for (const bool on : checked)
        if (on) return false;
    return true;
}

bool HtmlSections::ParCategorie() const {
    return On(CHECK_CAT10) || On(CHECK_CAT02) || On(CHECK_CAT12) || On(CHECK_CAT21);
}

CategoryGrouping HtmlSections::Grouping() const {
    if (On(CHECK_CAT10)) return CategoryGrouping::First;
    if (On(CHECK_CAT02)) return CategoryGrouping::Second;
    if (On(CHECK_CAT12)) return CategoryGrouping::FirstThenSecond;
    if (On(CHECK_CAT21)) return CategoryGrouping::SecondThenFirst;
    return CategoryGrouping::Off;
}

HtmlSections DefaultSections(const TournamentHeader& h) {
    HtmlSections s;
    for (const HtmlCheck c : {CHECK_CLAS, CHECK_RESU, CHECK_PAIR, CHECK_FICH})
        s.checked[c] = true;
    s.checked[CHECK_AMER] = IsAmerican(h.Type);
    return s;
}

const char* CheckName(HtmlCheck c) { return kChecks[static_cast<std::size_t>(c)].name; }
const char* CheckTooltipKey(HtmlCheck c) { return kChecks[static_cast<std::size_t>(c)].tooltip; }

std::optional<HtmlSections> ParseSections(std::string_view names) {
    HtmlSections s;
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        const auto check = CheckNamed(Trim(names.substr(0, comma)));
        if (!check) return std::nullopt;
        s.checked[*check] = true;
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return s;
}

std::string SectionStates(const HtmlSections& s, const Translator& tr) {
    std::string text;
    for (int c = 0; c < kHtmlChecks; ++c)
        text += Format("Checked=%d %s\n", s.checked[static_cast<std::size_t>(c)] ? 1 : 0,
                       tr.Tooltip(CheckTooltipKey(static_cast<HtmlCheck>(c))).c_str());
    return text;
}

} // namespace kelo
