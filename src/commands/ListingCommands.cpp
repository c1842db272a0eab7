#include "commands/ListingCommands.h"

#include "base/Checks.h"
#include "base/SafeWrite.h"
#include "commands/MainListTable.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "reports/OutputEncoding.h"
#include "reports/ViewFile.h"
#include "scoring/Standings.h"

namespace kelo {

std::optional<Listing> MakeListingCommand(Context& ctx, Tournament& t, const ListingOrder& order) {
    if (!CheckTournamentOpen(ctx, t) || !CheckPlayers(ctx, t)) return std::nullopt;
    if (order.kind && ListingInfo(*order.kind).needsRound && t.RondesJouees == 0) {
        ctx.Tell("_PAS_DE_RONDE_EN_COURS", Icon::Warning, ctx.Translate("_PRINT"));
        return std::nullopt;
    }
    ComputeStandings(ctx, t, true);
    // The file of the main list has all it shows; printed listings fit a page.
    const std::vector<int> columns = !order.columns.empty() ? order.columns
                                     : order.kind           ? PublishedColumns(t.hdr)
                                                            : ShownColumns(t.hdr);
    const ListProvider list = MainListProvider(ctx, t, columns, order.screenKey);
    if (!order.kind) return ViewFileListing(ctx, t, list(ListOrder::Screen, CategoryGrouping::Off));
    return MakeListing(ctx, t, *order.kind, list, order.round, order.tables);
}

bool WriteListingFile(Context& ctx, const Listing& listing, const std::filesystem::path& path, bool csv) {
    const char separator = ctx.config.CsvSep.empty() ? ';' : ctx.config.CsvSep.front();
    const std::string text = csv ? ListingCsv(listing, separator) : ListingText(listing);
    const bool utf8 = (csv ? ctx.config.Utf8Csv : ctx.config.Utf8Txt) != 0;
    const WriteError error = ReplaceFile(path, ForOutput(text, utf8));
    if (error.code == 0) return true;
    ctx.Tell("_PAGE_ECRITURE_IMPOSSIBLE",
             Format("%s\n%s (%s)", ctx.Translate("_PAGE_ECRITURE_IMPOSSIBLE").c_str(),
                    Utf8ToCp1252ForDisplay(path.string()).c_str(), Utf8ToCp1252ForDisplay(error.description).c_str()),
             Icon::Warning);
    return false;
}

std::optional<std::filesystem::path> WriteViewFile(Context& ctx, Tournament& t, bool csv, const ListingOrder& order) {
    ListingOrder view = order;
    view.kind.reset();
    const std::optional<Listing> listing = MakeListingCommand(ctx, t, view);
    if (!listing) return std::nullopt;
    FileChoice choice{ctx.TournamentsFolder().string(),
                      Cp1252ToUtf8(ExportFileName(t.hdr.Tournoi, csv ? ".csv" : ".txt")),
                      csv ? "Csv Files" : "Txt Files", csv ? "*.csv" : "*.txt"};
    const std::optional<std::string> chosen = ctx.prompter.ChooseSaveFile(choice);
    if (!chosen || !WriteListingFile(ctx, *listing, *chosen, csv)) return std::nullopt;
    return std::filesystem::path(*chosen);
}

} // namespace kelo
