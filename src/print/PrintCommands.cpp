#include "print/PrintCommands.h"

#include <QDesktopServices>
#include <QUrl>
#include <algorithm>

#include "commands/ListingCommands.h"
#include "print/ListingPrinter.h"

namespace kelo {

bool PrintListings(Context& ctx, Tournament& t, const std::vector<ListingKind>& choices, QPrinter& printer, int round,
                   const std::vector<int>& tables) {
    for (const ListingKindInfo& kind : ListingKinds()) {
        if (std::find(choices.begin(), choices.end(), kind.kind) == choices.end()) continue;
        ListingOrder order;
        order.kind = kind.kind;
        order.round = round;
        order.tables = tables;
        const std::optional<Listing> listing = MakeListingCommand(ctx, t, order);
        if (!listing || !PrintListing(*listing, printer)) return false;
    }
    return true;
}

bool OpenInDesktopBrowser(const std::filesystem::path& page) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())));
}

} // namespace kelo
