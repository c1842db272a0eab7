#pragma once
// Listings on paper: fixed-pitch lines page by page, the common header in
// blue, landscape for wide grids, the page number at the foot of each page.

#include <filesystem>

#include "reports/Listing.h"

class QPrinter;
class QPagedPaintDevice;

namespace kelo {

// On a printer the window's print dialog has set up; the orientation follows the listing.
bool PrintListing(const Listing& listing, QPrinter& printer);
// A PDF file of A4 pages; works without a display (offscreen) when no
// application object exists yet. False when the file cannot be written.
bool WriteListingPdf(const Listing& listing, const std::filesystem::path& path);

} // namespace kelo
