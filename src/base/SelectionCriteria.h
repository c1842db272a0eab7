#pragma once
// The twenty-four criteria of the player selection as its window holds them.
// The context keeps the last executed set; the rules are in scoring/Selection.h.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

namespace kelo {

// The criteria in evaluation order.
enum SelCriterion : int {
    SEL_SEXE,
    SEL_ABS_PRE_FF,
    SEL_PAY_NON_GRA,
    SEL_EXCL_FORFAITS,
    SEL_EXCL_NON_AFFILIES,
    SEL_INCL_NON_AFFILIES,
    SEL_EXCL_LICENCEG,
    SEL_INCL_LICENCEG,
    SEL_EXCL_NON_TITRES,
    SEL_INCL_NON_TITRES,
    SEL_EXCL_TITRES,
    SEL_INCL_TITRES,
    SEL_INCL_XTRAPTS,
    SEL_INCL_ELONAT,
    SEL_INCL_ELOFIDE,
    SEL_CATEGORIE,
    SEL_CLUBNR,
    SEL_PAYS,
    SEL_PERF,
    SEL_PARTIES,
    SEL_ELO_USED,
    SEL_POINTS,
    SEL_AGE,
    SEL_HANDICAP,
};
inline constexpr int kSelectionCriteria = 24;

// Radio choices, in the order of their buttons.
inline constexpr int kNoChoice = -1;
enum SexChoice : int { SEL_SEXE_MALE, SEL_SEXE_FEM };
enum PresenceChoice : int { SEL_ABS, SEL_PRE, SEL_FF };
enum FeeChoice : int { SEL_PAY, SEL_NON, SEL_GRA };

struct SelectionCriterion {
    bool active = false;
    int choice = kNoChoice; // radio groups
    std::string text;       // a text criterion's value; a range's lower bound
    std::string upper;      // a range's upper bound

    bool operator==(const SelectionCriterion&) const = default;
};

// The criteria as the window's controls hold them, and as the last execution
// left them (the context keeps that copy between openings of the window).
struct SelectionCriteria {
    std::array<SelectionCriterion, kSelectionCriteria> items{};

    SelectionCriterion& operator[](SelCriterion c) { return items[static_cast<std::size_t>(c)]; }
    const SelectionCriterion& operator[](SelCriterion c) const { return items[static_cast<std::size_t>(c)]; }
    [[nodiscard]] bool AnyActive() const {
        return std::ranges::any_of(items, [](const SelectionCriterion& item) { return item.active; });
    }

    bool operator==(const SelectionCriteria&) const = default;
};

} // namespace kelo
