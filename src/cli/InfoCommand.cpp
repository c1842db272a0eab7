#include <ostream>

#include "base/ModelTexts.h"
#include "cli/Commands.h"

namespace kelo::cli {

int RunInfo(Session& s, const ParsedArgs& args) {
    if (!OpenFileArgument(s, args)) return kExitRefused;
    const TournamentHeader& h = s.t.hdr;
    const auto line = [&](const char* key, const std::string& value) {
        s.out << Terminal(s.ctx.Translate(key)) << '\t' << Terminal(value) << '\n';
    };
    line("_CLI_INFO_NOM", h.Tournoi);
    line("_CLI_INFO_TYPE", TypeText(s.ctx.translator, h.Type));
    line("_CLI_INFO_RONDES", std::to_string(h.NbRondes));
    line("_CLI_INFO_JOUEURS", std::to_string(s.t.NbJoueurs()));
    line("_CLI_INFO_RONDES_CREEES", std::to_string(s.t.RondesJouees));
    return kExitDone;
}

} // namespace kelo::cli
