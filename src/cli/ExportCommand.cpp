// kelo-cli export FILE KIND: one row a kind of file; each kind opens the tournament itself.

#include <algorithm>
#include <iterator>

#include "cli/Commands.h"
#include "cli/ReportExports.h"

namespace kelo::cli {
namespace {

struct ExportKind {
    const char* name;
    int (*run)(Session&, const ParsedArgs&);
};

const ExportKind kExportKinds[] = {
    {"exchange-csv", ExportExchangeCsv},
    {"fide", ExportFide},
    {"national", ExportNational},
    {"json", ExportJson},
    {"pgn", ExportPgn},
    {"cards", ExportCards},
};

} // namespace

OptionSpec ExportOptions() { return ReportExportOptions(); }

int RunExport(Session& s, const ParsedArgs& args) {
    const std::string& kind = args.positional[1];
    const auto found = std::find_if(std::begin(kExportKinds), std::end(kExportKinds),
                                    [&kind](const ExportKind& k) { return kind == k.name; });
    if (found == std::end(kExportKinds)) return Usage(s, kind);
    return found->run(s, args);
}

} // namespace kelo::cli
