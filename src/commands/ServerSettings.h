#pragma once
// The service addresses ("Kelo.Http.ini") and upload settings ("Kelo.Local.ini")
// are read when something is to be sent, so that an update of either is taken.

#include "base/Context.h"

namespace kelo {

// False once the user has been told what is wrong with the addresses.
bool ReadServerSettings(Context& ctx);

} // namespace kelo
