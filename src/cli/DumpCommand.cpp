#include <ostream>

#include "commands/ModelDump.h"
#include "cli/Commands.h"

namespace kelo::cli {

int RunDump(Session& s, const ParsedArgs& args) {
    if (!OpenFileArgument(s, args)) return kExitRefused;
    // A file name that is not UTF-8 must not stop the dump.
    s.out << DumpTournament(s.t).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return kExitDone;
}

} // namespace kelo::cli
