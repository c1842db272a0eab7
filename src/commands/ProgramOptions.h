#pragma once
// The program options kept in "Kelo.ini", shown and changed with the checks of
// the options dialog.

#include <string>
#include <utility>
#include <vector>

namespace kelo {

class Context;
struct KeloIni;

// Every option by its key name, with its value as text (UTF-8).
[[nodiscard]] std::vector<std::pair<std::string, std::string>> ProgramOptionTexts(const KeloIni& config);

enum class OptionsChange { Done, Refused, Usage };
// KEY=VALUE texts (UTF-8). The first refused value stops everything and nothing
// is written; otherwise the options take effect and "Kelo.ini" is written.
OptionsChange ChangeProgramOptions(Context& ctx, const std::vector<std::string>& keyValues);

} // namespace kelo
