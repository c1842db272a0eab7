#pragma once
// The import commands of the window and the command line: a new tournament
// from a TRF, CSV or other program's file, players or results into the open one.

#include <filesystem>

#include "base/CommandResult.h"
#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

enum class TournamentImport { Trf, Csv, OtherProgram };

// The open tournament is replaced only when the file was imported, and a
// tournament without a name is refused (it could not be saved under its name).
CommandResult ImportTournamentFile(Context& ctx, Tournament& t, TournamentImport kind,
                                   const std::filesystem::path& path);
// The file chosen through the prompter for an import of this kind; Cancelled when none is.
CommandResult ChooseAndImport(Context& ctx, Tournament& t, TournamentImport kind);

} // namespace kelo
