#pragma once
// What the window's print dialog and page commands call: the chosen listings on
// the printer the system dialog set up, and a written page in the desktop's browser.

#include <filesystem>
#include <vector>

#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/TextListings.h"

class QPrinter;

namespace kelo {

// Each chosen listing, in the order of the print dialog; the pairings and
// results of round (0: the last created one), only the boards listed (empty: all).
// False when something was refused (the user has been told) or could not be printed.
bool PrintListings(Context& ctx, Tournament& t, const std::vector<ListingKind>& choices, QPrinter& printer,
                   int round = 0, const std::vector<int>& tables = {});
// Through the desktop's own opener, never a shell command line.
bool OpenInDesktopBrowser(const std::filesystem::path& page);

} // namespace kelo
