#pragma once
// The nine checks that choose the sections of the complete page: five sections
// and four ways of grouping the standings by category.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/Tournament.h"
#include "reports/ListTable.h"

namespace kelo {

enum HtmlCheck : int {
    CHECK_CLAS,
    CHECK_RESU,
    CHECK_PAIR,
    CHECK_FICH,
    CHECK_AMER,
    CHECK_CAT10,
    CHECK_CAT02,
    CHECK_CAT12,
    CHECK_CAT21,
};
inline constexpr int kHtmlChecks = 9;

struct HtmlSections {
    std::array<bool, kHtmlChecks> checked{};

    [[nodiscard]] bool On(HtmlCheck c) const { return checked[static_cast<std::size_t>(c)]; }
    [[nodiscard]] bool None() const;
    // HtmlParCategorie: any of the four category checks.
    [[nodiscard]] bool ParCategorie() const;
    [[nodiscard]] CategoryGrouping Grouping() const;
    bool operator==(const HtmlSections&) const = default;
};

// The checks on a first run: standings, results, pairings and player cards, and
// the American crosstable in American tournaments.
[[nodiscard]] HtmlSections DefaultSections(const TournamentHeader& h);
// The short name ("clas", "resu", ... "cat21") and the tooltip key of a check.
[[nodiscard]] const char* CheckName(HtmlCheck c);
[[nodiscard]] const char* CheckTooltipKey(HtmlCheck c);
// "clas,resu,fich": exactly the checks named; nullopt for an unknown name.
[[nodiscard]] std::optional<HtmlSections> ParseSections(std::string_view names);
// "Checked=%d %s" per check, in their order: what the HTML command shows when none is set.
[[nodiscard]] std::string SectionStates(const HtmlSections& s, const class Translator& tr);

} // namespace kelo
