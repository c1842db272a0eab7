// The tie-break presets of the settings page.

#include "scoring/TieBreaks.h"

#include <array>

namespace kelo {

namespace {

constexpr std::array<TieBreakPreset, 5> kPresets = {{
    {"_TIEBREAK_FIDE_IRR", true, false, TieBreakList{4, 1, 6, 7, 8}},
    {"_TIEBREAK_FIDE_REG", true, false, TieBreakList{4, 1, 8, 13, 10}},
    {"_TIEBREAK_FIDE_OLD", true, false, TieBreakList{6, 7, 8, 12, 10}},
    {"_TIEBREAK_FIDE_RR", false, true, TieBreakList{8, 10, 6, 9, 14}},
    {"_TIEBREAK_PERSONEL", true, true, std::nullopt},
}};

} // namespace

std::span<const TieBreakPreset> TieBreakPresets() { return kPresets; }

// The remembered lists are kept as the save keeps them: the Swiss one for the Swiss
// family, the round-robin one for every other type.
void ApplyTieBreakPreset(TournamentHeader& h, const TieBreakPreset& preset, const PersonalTieBreaks& personal) {
    if (preset.codes)
        h.Departages = *preset.codes;
    else if (h.Departages[0] == TB_AUCUN)
        h.Departages = IsSwiss(h.Type) ? personal.swiss : personal.robin;
}

} // namespace kelo
