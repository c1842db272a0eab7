#include "commands/ImportCommands.h"

#include "base/Checks.h"
#include "base/Clock.h"
#include "exchange/CsvImport.h"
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

CommandResult ChooseAndImport(Context& ctx, Tournament& t, TournamentImport kind) {
    const bool csv = kind == TournamentImport::Csv;
    const auto chosen = ctx.prompter.ChooseOpenFile(
        {ctx.TournamentsFolder().string(), {}, csv ? "Csv Files" : "Trf Files", csv ? "*.csv" : "*.trf;*.txt"});
    if (!chosen || chosen->empty()) return CommandResult::Cancelled;
    return ImportTournamentFile(ctx, t, kind, *chosen);
}

} // namespace kelo
