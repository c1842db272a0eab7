// kelo-cli import: a new tournament file from a TRF file, a CSV tournament file
// or another pairing program's file, and results from a CSV file into a tournament.

#include <filesystem>

#include "base/Checks.h"
#include "base/Clock.h"
#include "cli/Commands.h"
#include "commands/FileCommands.h"
#include "commands/TournamentFiles.h"
#include "exchange/CsvImport.h"
#include "exchange/ResultsImport.h"
#include "exchange/TrfImport.h"
#include "model/NewTournament.h"

namespace fs = std::filesystem;

namespace kelo::cli {
namespace {

CommandResult ImportTournament(Session& s, const std::string& kind, const fs::path& source) {
    if (kind == "trf") return ImportTrf(s.ctx, s.t, source, TrfDialect::Standard);
    if (kind == "pairtwo") return ImportTrf(s.ctx, s.t, source, TrfDialect::Extended);
    CloseTournament(s.t, Today(s.ctx.clock));
    const CommandResult result = ImportCsv(s.ctx, s.t, source, false);
    if (result != CommandResult::Done) return result;
    // A tournament without a name cannot be saved under its name later.
    return CheckTournamentOpen(s.ctx, s.t) && CheckTournamentName(s.ctx, s.t) ? result : CommandResult::Refused;
}

int ImportNewTournament(Session& s, const ParsedArgs& args) {
    const std::string& kind = args.positional[0];
    if (kind != "trf" && kind != "csv" && kind != "pairtwo") return Usage(s, kind);
    const auto out = args.Value("--out");
    if (!out || args.positional.size() != 2) return Usage(s, "--out");
    const fs::path file = TournamentFile(*out);
    if (!MayWrite(s, file)) return kExitRefused;
    if (ImportTournament(s, kind, args.positional[1]) != CommandResult::Done) return kExitRefused;
    s.t.FichierCourant = file.string();
    return SaveTournament(s.ctx, s.t, file) ? kExitDone : kExitRefused;
}

int ImportResultsInto(Session& s, const ParsedArgs& args) {
    if (args.positional.size() != 3 || args.Value("--out")) return Usage(s, "results");
    if (OpenCommand(s.ctx, s.t, args.positional[1]) != CommandResult::Done) return kExitRefused;
    if (ImportResults(s.ctx, s.t, args.positional[2]) != CommandResult::Done) return kExitRefused;
    return SaveTournamentAndExit(s);
}

} // namespace

int RunImport(Session& s, const ParsedArgs& args) {
    return args.positional[0] == "results" ? ImportResultsInto(s, args) : ImportNewTournament(s, args);
}

} // namespace kelo::cli
