// kelo-cli options: the program options kept in "Kelo.ini", shown or changed.

#include <ostream>

#include "commands/ProgramOptions.h"
#include "cli/Commands.h"

namespace kelo::cli {

int RunOptions(Session& s, const ParsedArgs& args) {
    if (args.positional.empty()) {
        for (const auto& [key, value] : ProgramOptionTexts(s.ctx.config)) s.out << key << '=' << value << '\n';
        return kExitDone;
    }
    switch (ChangeProgramOptions(s.ctx, args.positional)) {
    case OptionsChange::Done: return kExitDone;
    case OptionsChange::Refused: return kExitRefused;
    case OptionsChange::Usage: return kExitUsage;
    }
    return kExitUsage;
}

} // namespace kelo::cli
