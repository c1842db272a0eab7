#pragma once
// The PGN and JSON exports of the window: the file proposed in the tournaments
// folder, changed or confirmed in the save dialog, then written.

#include "base/CommandResult.h"
#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/PgnExport.h"

namespace kelo {

// The round and boards are checked before the file is asked for.
CommandResult ExportPgnCommand(Context& ctx, const Tournament& t, const PgnRequest& request);
// The standings first, as the file holds the places.
CommandResult ExportJsonCommand(Context& ctx, Tournament& t);

} // namespace kelo
