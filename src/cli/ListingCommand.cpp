#include <ostream>

#include "cli/Commands.h"
#include "commands/ListingCommands.h"
#include "commands/PrintRoundForm.h"
#include "print/ListingPrinter.h"

namespace kelo::cli {
namespace {

enum class Output { Text, Csv, Pdf };

struct Destination {
    Output output = Output::Text;
    std::string path;
};

// Exactly one of --text, --csv and --pdf.
std::optional<Destination> DestinationOf(const ParsedArgs& args) {
    std::optional<Destination> found;
    for (const auto& [option, output] :
         {std::pair{"--text", Output::Text}, {"--csv", Output::Csv}, {"--pdf", Output::Pdf}})
        if (const auto path = args.Value(option)) {
            if (found) return std::nullopt;
            found = Destination{output, *path};
        }
    return found;
}

bool Write(Session& s, const Listing& listing, const Destination& d) {
    if (d.output != Output::Pdf) return WriteListingFile(s.ctx, listing, d.path, d.output == Output::Csv);
    if (WriteListingPdf(listing, d.path)) return true;
    s.ctx.Tell("_PAGE_ECRITURE_IMPOSSIBLE", s.ctx.Translate("_PAGE_ECRITURE_IMPOSSIBLE") + "\n" + d.path,
               Icon::Warning);
    return false;
}

} // namespace

int RunListing(Session& s, const ParsedArgs& args) {
    const std::string& name = args.positional[1];
    ListingOrder order;
    if (name != "view") {
        order.kind = ListingKindNamed(name);
        if (!order.kind) return Usage(s, name);
    }
    const auto destination = DestinationOf(args);
    if (!destination) return Usage(s, "--text|--csv|--pdf");
    if (const auto round = args.Value("--round")) {
        const auto value = ParseInt(*round);
        if (!value || *value < 1) return Usage(s, "--round " + *round);
        order.round = *value;
    }
    if (const auto columns = args.Value("--columns")) {
        const auto list = ColumnList(*columns);
        if (!list) return Usage(s, "--columns " + *columns);
        order.columns = *list;
    }
    if (const auto sort = args.Value("--sort")) {
        const auto key = ParseInt(*sort);
        if (!key || *key == 0 || std::abs(*key) > 30) return Usage(s, "--sort " + *sort);
        order.screenKey = *key;
    }
    if (!OpenFileArgument(s, args)) return kExitRefused;
    if (order.round > s.t.RondesJouees) return Usage(s, "--round " + *args.Value("--round"));
    if (const auto tables = args.Value("--tables")) {
        const int round = order.round ? order.round : s.t.RondesJouees;
        const auto choice = CheckPrintRound(s.ctx, s.t, std::to_string(round), *tables);
        if (!choice) return kExitRefused;
        order.tables = choice->tables;
    }
    const std::optional<Listing> listing = MakeListingCommand(s.ctx, s.t, order);
    if (!listing) return kExitRefused;
    if (!Write(s, *listing, *destination)) return kExitRefused;
    s.out << destination->path << '\n';
    return kExitDone;
}

} // namespace kelo::cli
