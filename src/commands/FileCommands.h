#pragma once
// The file commands of the main view: Open, Save, Save As, New As, and the
// question asked before a tournament is replaced.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/CommandResult.h"
#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

// Before the tournament is replaced: true when the command may go on (saved,
// or the user chose not to save); false when it was cancelled or the save failed.
bool AskToSave(Context& ctx, Tournament& t);

CommandResult SaveCommand(Context& ctx, Tournament& t);
CommandResult SaveAsCommand(Context& ctx, Tournament& t);
// The save the Pairing command makes before it pairs a new round.
bool SaveBeforePairing(Context& ctx, Tournament& t);
// Another program wrote the open tournament's file: asks whether to read it
// again (changes not yet saved are then lost). Done when it was read again;
// Cancelled when the user keeps the tournament as it is; Refused when the file
// on disk is the one this program last read or wrote, or cannot be read.
CommandResult ReloadAfterOutsideChange(Context& ctx, Tournament& t);
// A tournament file named without any extension is NAME.kelo.
[[nodiscard]] std::string WithTournamentExtension(std::string path);
// Opens the given file, or asks for one when none is given.
CommandResult OpenCommand(Context& ctx, Tournament& t, std::optional<std::string> path = std::nullopt);
// Asks for a tournament file and reads its header as the template of another
// tournament, without what belonged to that tournament alone (its file, days
// and category limits); trace names the handler that asked.
CommandResult ReadTemplate(Context& ctx, Tournament& t, std::string_view trace);
// Closes the tournament and takes the header of a chosen file as the template of
// a new one; settings is the settings dialog and says whether it was confirmed.
CommandResult NewAsCommand(Context& ctx, Tournament& t, const std::function<bool(Tournament&)>& settings);

} // namespace kelo
