#pragma once
// Names of FIDE ids (arbiters, players) as the FIDE rating list gives them.

#include <string>
#include <string_view>

namespace kelo {

class Context;

// The name of the id in the FIDE list; empty when the list is missing or lacks it.
[[nodiscard]] std::string FideName(Context& ctx, int fideId);
// The names of a list of ids (separated by blanks, tabs, ":", ";" or ","), the
// unknown ones left out, joined by "; ".
[[nodiscard]] std::string FideNames(Context& ctx, std::string_view ids);

} // namespace kelo
