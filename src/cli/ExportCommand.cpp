#include "cli/ExportCommand.h"

#include <algorithm>

#include "cli/ReportExports.h"

namespace kelo::cli {

const std::vector<ExportKind>& ExportKinds() {
    static const std::vector<ExportKind> kinds = {
        {"html", RunPageExport},           {"norm", RunPageExport},           {"american", RunPageExport},
        {"table", RunPageExport},          {"rounds", RunPageExport},         {"robin", RunPageExport},
        {"pairings-table", RunPageExport}, {"pairings-alpha", RunPageExport}, {"sheets", RunPageExport},
        {"berger", RunPageExport},         {"exchange-csv", ExportExchangeCsv}, {"fide", ExportFide},
        {"national", ExportNational},      {"json", ExportJson},              {"pgn", ExportPgn},
        {"cards", ExportCards},
    };
    return kinds;
}

OptionSpec ExportOptions() {
    OptionSpec spec = ReportExportOptions();
    spec.withValue.insert({"--sections", "--columns"});
    return spec;
}

int RunExport(Session& s, const ParsedArgs& args) {
    const std::string& kind = args.positional[1];
    const auto& kinds = ExportKinds();
    const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const ExportKind& k) { return kind == k.name; });
    if (found == kinds.end()) return Usage(s, kind);
    return found->run(s, args);
}

} // namespace kelo::cli
