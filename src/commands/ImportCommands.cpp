#include "commands/ImportCommands.h"

#include <optional>
#include <string>

#include "base/Checks.h"
#include "base/Clock.h"
#include "base/TournamentLock.h"
#include "exchange/CsvImport.h"
#include "exchange/ResultsImport.h"
#include "exchange/TrfImport.h"
#include "model/NewTournament.h"

namespace kelo {

CommandResult ImportTournamentFile(Context& ctx, Tournament& t, TournamentImport kind,
                                   const std::filesystem::path& path) {
    if (kind != TournamentImport::Csv)
        return ImportTrf(ctx, t, path, kind == TournamentImport::Trf ? TrfDialect::Standard : TrfDialect::Extended);
    Tournament imported;
    CloseTournament(imported, Today(ctx.clock));
    const CommandResult result = ImportCsv(ctx, imported, path, false);
    if (result != CommandResult::Done) return result;
    if (!CheckTournamentOpen(ctx, imported) || !CheckTournamentName(ctx, imported)) return CommandResult::Refused;
    t = std::move(imported);
    return CommandResult::Done;
}

namespace {

std::optional<std::string> ChosenFile(Context& ctx, bool csv) {
    const auto chosen = ctx.prompter.ChooseOpenFile(
        {ctx.TournamentsFolder().string(), {}, csv ? "Csv Files" : "Trf Files", csv ? "*.csv" : "*.trf;*.txt"});
    if (!chosen || chosen->empty()) return std::nullopt;
    return chosen;
}

} // namespace

CommandResult ChooseAndImport(Context& ctx, Tournament& t, TournamentImport kind) {
    const auto chosen = ChosenFile(ctx, kind == TournamentImport::Csv);
    return chosen ? ImportTournamentFile(ctx, t, kind, *chosen) : CommandResult::Cancelled;
}

CommandResult ImportIntoOpen(Context& ctx, Tournament& t, OpenImport kind, const std::filesystem::path& path) {
    TournamentLock lock;
    if (!t.FichierCourant.empty() && !lock.Acquire(ctx, t.FichierCourant)) return CommandResult::Refused;
    return kind == OpenImport::Results ? ImportResults(ctx, t, path) : ImportCsv(ctx, t, path, true);
}

CommandResult ChooseAndImportIntoOpen(Context& ctx, Tournament& t, OpenImport kind) {
    const auto chosen = ChosenFile(ctx, true);
    return chosen ? ImportIntoOpen(ctx, t, kind, *chosen) : CommandResult::Cancelled;
}

} // namespace kelo
