#pragma once
// The round to print a round robin's pairings or results for, and optionally
// which boards: the dialog's prompt and the checks of its Ok button.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

struct PrintRoundChoice {
    int round = 0;
    std::vector<int> tables; // empty: every board
};

// "Round to print (1-5)".
[[nodiscard]] std::string PrintRoundPrompt(const Context& ctx, const Tournament& t);
// The choice, or nullopt after telling the user what to type.
std::optional<PrintRoundChoice> CheckPrintRound(Context& ctx, const Tournament& t, std::string_view round,
                                                std::string_view tables);

} // namespace kelo
