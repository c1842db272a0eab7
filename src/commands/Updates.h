#pragma once
// Keeping the reference files current: the server's listing compared with the
// data folder, and the newer files installed one by one.

#include <optional>
#include <string>
#include <vector>

#include "base/Context.h"
#include "net/Transfer.h"
#include "net/UpdateCheck.h"

namespace kelo {

// The newer files, or nullopt once the user has been told why the check failed.
std::optional<std::vector<UpdateOffer>> CheckForUpdates(Context& ctx, const TransferSettings& settings);
// The name the update dialog and the command line show for an offer (code page 1252).
[[nodiscard]] std::string OfferLabel(const Context& ctx, const UpdateOffer& offer);
// Installs one offer: configuration files backed up then replaced and read
// again, databases downloaded and unpacked, the manual downloaded. An installer
// is never run: the user is told where the new version is. False after telling why not.
bool InstallUpdate(Context& ctx, const UpdateOffer& offer, const TransferSettings& settings);

} // namespace kelo
