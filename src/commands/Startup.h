#pragma once
// Bringing a context up: data folder, language, configuration, reference lists;
// then the main view's first update, which opens a file named on the command line.

#include <optional>
#include <string>

#include "base/Context.h"
#include "commands/MainViewCommands.h"
#include "model/Tournament.h"

namespace kelo {

// False when the program cannot run: the data folder cannot be made.
// interactive: a front end with an options dialog, which is told about missing settings.
bool StartUp(Context& ctx, const EnvLookup& env, bool interactive);

// After StartUp: no tournament open, then the file named on the command line,
// if any, opened by the Open command (a ".kbak" file in backup mode).
CommandOutcome FirstUpdate(Context& ctx, Tournament& t, const std::optional<std::string>& file);

} // namespace kelo
