#pragma once
// The player selection: twenty-four criteria that restrict the tournament to a
// subset of its players, the rules its window follows when a control changes,
// and the partial standings of the selected players.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "base/SelectionCriteria.h"
#include "model/Tournament.h"

namespace kelo {

class Context;

enum class CriterionKind { Box, Radio, Text, Range };

// What the window shows for a criterion.
struct SelectionCriterionInfo {
    const char* labelKey;
    CriterionKind kind;
    std::array<const char*, 3> choiceKeys; // radio groups only
    int partner;                           // the include/exclude box checking this one clears, or -1
};
[[nodiscard]] const SelectionCriterionInfo& CriterionInfo(SelCriterion c);

inline constexpr const char* kSelectionTitleKey = "_SELECTION";
inline constexpr const char* kSelectionFromKey = "_SEL_DE";
inline constexpr const char* kSelectionToKey = "_SEL_A";
inline constexpr const char* kSelectionExecuteKey = "_SEL_EXEC";
inline constexpr const char* kSelectionResetKey = "_SEL_RESET";
inline constexpr const char* kSelectionExitKey = "_SEL_EXIT";

// Window behaviour: every change of a control goes through one of these, and the
// window then shows the whole table again.
void SetChecked(SelectionCriteria& s, SelCriterion c, bool checked);
void ChooseRadio(SelectionCriteria& s, SelCriterion c, int choice);
// The text of criteria 16 to 18, or the lower text of a range.
void SetText(SelectionCriteria& s, SelCriterion c, std::string text);
void SetUpperText(SelectionCriteria& s, SelCriterion c, std::string text);

// One criterion as the command line gives it, by its label key: "_HANDICAP" (a box),
// "_SEL_SEXE=_SEL_SEXE_FEM" (a radio button), "_SEL_PAYS=BEL" (a text),
// "_SEL_POINTS=3.5..5" or "_SEL_PERF=1800" (a range). The window's rules apply.
// False, with nothing changed, for an unknown key or a value the criterion does not take.
[[nodiscard]] bool ApplyCriterionText(SelectionCriteria& s, std::string_view text);

// The membership test with the texts read once. It views the criteria and the
// header: they must outlive it and stay unchanged while it is used.
class SelectionFilter {
public:
    SelectionFilter(const SelectionCriteria& criteria, const TournamentHeader& hdr);
    // True when every active criterion passes.
    [[nodiscard]] bool operator()(const JOUEUR& p) const;

private:
    struct Bounds {
        int lower = 0;
        int upper = 0;
    };
    [[nodiscard]] bool Passes(SelCriterion c, const JOUEUR& p) const;
    [[nodiscard]] bool InRange(SelCriterion c, int value) const;
    [[nodiscard]] bool CategoryPasses(int catIndex) const;
    [[nodiscard]] int Age(const JOUEUR& p) const;

    const SelectionCriteria& criteria_;
    const TournamentHeader& hdr_;
    std::array<Bounds, SEL_AGE - SEL_PERF + 1> ranges_{};
    int clubNr_ = 0;
    bool categoryIsNumber_ = false;
    int category_ = 0;
    int tournamentYear_ = 0;
};

// One player against the criteria; to test many, build one SelectionFilter.
[[nodiscard]] bool IsSelected(const TournamentHeader& hdr, const SelectionCriteria& criteria, const JOUEUR& p);
// The test for code that honours the executed selection; null while none is active.
[[nodiscard]] std::function<bool(const JOUEUR&)> SelectionPredicate(const Context& ctx, const Tournament& t);

// "_SEL_EXEC": the form becomes the context's selection (a range's empty upper
// text takes its lower one, in the form too) and the selected players are ranked
// among themselves. The command line calls it with criteria it filled the same way.
void ExecuteSelection(Context& ctx, Tournament& t, SelectionCriteria& form);
// "_SEL_RESET": the form is emptied, the selection removed and the full standings recomputed.
void ResetSelection(Context& ctx, Tournament& t, SelectionCriteria& form);
// "_SEL_EXIT": the reset; the window then forgets itself.
void CloseSelection(Context& ctx, Tournament& t, SelectionCriteria& form);
// Places 1, 2, ... for the selected players only; the others keep theirs.
void RankSelection(const Context& ctx, Tournament& t);

} // namespace kelo
