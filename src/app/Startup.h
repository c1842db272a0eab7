#pragma once
// Bringing a context up: data folder, language, configuration, reference lists.

#include "app/Context.h"

namespace kelo {

// False when the program cannot run: the data folder cannot be made.
// interactive: a front end with an options dialog, which is told about missing settings.
bool StartUp(Context& ctx, const EnvLookup& env, bool interactive);

} // namespace kelo
