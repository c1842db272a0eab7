// kelo-cli import: a new tournament file from a TRF file, a CSV tournament file
// or another pairing program's file, and results or players from a CSV file into a tournament.

#include <filesystem>

#include "cli/Commands.h"
#include "commands/FileCommands.h"
#include "commands/ImportCommands.h"
#include "commands/TournamentFiles.h"

namespace fs = std::filesystem;

namespace kelo::cli {
namespace {

int ImportNewTournament(Session& s, const ParsedArgs& args) {
    const std::string& kind = args.positional[0];
    if (kind != "trf" && kind != "csv" && kind != "pairtwo") return Usage(s, kind);
    const auto out = args.Value("--out");
    if (!out || args.positional.size() != 2) return Usage(s, "--out");
    const fs::path file = TournamentFile(*out);
    if (!MayWrite(s, file)) return kExitRefused;
    const TournamentImport what = kind == "trf"   ? TournamentImport::Trf
                                  : kind == "csv" ? TournamentImport::Csv
                                                  : TournamentImport::OtherProgram;
    if (ImportTournamentFile(s.ctx, s.t, what, args.positional[1]) != CommandResult::Done) return kExitRefused;
    s.t.FichierCourant = file.string();
    return SaveTournament(s.ctx, s.t, file) ? kExitDone : kExitRefused;
}

// "results" or "players" FILE CSVPATH: the tournament changed and saved.
int ImportIntoTournament(Session& s, const ParsedArgs& args, OpenImport kind) {
    if (args.positional.size() != 3 || args.Value("--out")) return Usage(s, args.positional[0]);
    if (!OpenFileForChange(s, args.positional[1])) return kExitRefused;
    if (ImportIntoOpen(s.ctx, s.t, kind, args.positional[2]) != CommandResult::Done) return kExitRefused;
    return SaveTournamentAndExit(s);
}

} // namespace

int RunImport(Session& s, const ParsedArgs& args) {
    const std::string& kind = args.positional[0];
    if (kind == "results") return ImportIntoTournament(s, args, OpenImport::Results);
    if (kind == "players") return ImportIntoTournament(s, args, OpenImport::Players);
    return ImportNewTournament(s, args);
}

} // namespace kelo::cli
