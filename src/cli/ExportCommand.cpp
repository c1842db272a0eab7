// kelo-cli export: the tournament written in one of the exchange and report formats.

#include <algorithm>
#include <array>
#include <string_view>

#include "cli/Commands.h"

namespace kelo::cli {
namespace {

struct ExportKind {
    std::string_view name;
    int (*run)(Session&, const ParsedArgs&);
};

constexpr std::array<ExportKind, 1> kKinds = {{
    {"exchange-csv", ExportExchangeCsv},
}};

} // namespace

int RunExport(Session& s, const ParsedArgs& args) {
    const std::string& kind = args.positional[1];
    const auto* found = std::find_if(kKinds.begin(), kKinds.end(), [&](const ExportKind& k) { return k.name == kind; });
    if (found == kKinds.end()) return Usage(s, kind);
    if (!OpenFileArgument(s, args)) return kExitRefused;
    return found->run(s, args);
}

} // namespace kelo::cli
