// kelo-cli export FILE exchange-csv: the CSV tournament exchange file.

#include "base/Checks.h"
#include "cli/Commands.h"
#include "exchange/CsvExport.h"

namespace kelo::cli {

int ExportExchangeCsv(Session& s, const ParsedArgs& args) {
    if (!OpenFileArgument(s, args)) return kExitRefused;
    if (!CheckTournamentOpen(s.ctx, s.t) || !CheckTournamentName(s.ctx, s.t)) return kExitRefused;
    const auto out = args.Value("--out");
    const std::filesystem::path path = out ? std::filesystem::path(*out) : DefaultCsvExchangePath(s.ctx, s.t);
    if (!WriteCsvExchange(s.ctx, s.t, path)) return kExitRefused;
    s.out << path.string() << '\n';
    return kExitDone;
}

} // namespace kelo::cli
