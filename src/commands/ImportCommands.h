#pragma once
// The import commands of the window and the command line: a new tournament
// from a TRF, CSV or other program's file, players or results into the open one.

#include <filesystem>

#include "base/CommandResult.h"
#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

enum class TournamentImport { Trf, Csv, OtherProgram };
// Into the open tournament: results of its rounds, or players (those already
// registered under the same name are marked present).
enum class OpenImport { Results, Players };

// The open tournament is replaced only when the file was imported, and a
// tournament without a name is refused (it could not be saved under its name).
CommandResult ImportTournamentFile(Context& ctx, Tournament& t, TournamentImport kind,
                                   const std::filesystem::path& path);
// The file chosen through the prompter for an import of this kind; Cancelled when none is.
CommandResult ChooseAndImport(Context& ctx, Tournament& t, TournamentImport kind);

// The tournament's file stays locked while the import changes it, so that no
// other program writes it meanwhile.
CommandResult ImportIntoOpen(Context& ctx, Tournament& t, OpenImport kind, const std::filesystem::path& path);
// The CSV file chosen through the prompter; Cancelled when none is.
CommandResult ChooseAndImportIntoOpen(Context& ctx, Tournament& t, OpenImport kind);

} // namespace kelo
