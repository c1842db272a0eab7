#pragma once
// Loading and saving the tournament file with the side effects of the program:
// messages, the adapter address, the user's tie-breaks, the per-round backup.

#include <filesystem>
#include <string>

#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

enum class LoadResult { Loaded, NotOpened, TooOld, Damaged };

// Loads the file into t (full) or its header as a template; a refused file is
// reported and leaves t unchanged.
LoadResult LoadTournament(Context& ctx, Tournament& t, const std::filesystem::path& path, bool full);
// Writes t to path; false (after a message naming the file) when it could not be written.
bool SaveTournament(Context& ctx, Tournament& t, const std::filesystem::path& path);

// The backup name of a tournament file: without its extension, then ".R%02d.kbak".
[[nodiscard]] std::filesystem::path BackupPath(const std::filesystem::path& file, int rounds);
// Copies the file at FichierCourant to its backup name; false when nothing was copied.
bool BackupCurrentFile(Context& ctx, const Tournament& t);

// The file name without its extension (a leading full stop is no extension).
[[nodiscard]] std::filesystem::path WithoutExtension(const std::filesystem::path& file);
// The extension from the last full stop of the file name, "" when none.
[[nodiscard]] std::string ExtensionOf(const std::filesystem::path& file);
// The tournaments folder, the cleaned tournament name and ".kelo".
[[nodiscard]] std::filesystem::path DefaultTournamentPath(const Context& ctx, const Tournament& t);

} // namespace kelo
