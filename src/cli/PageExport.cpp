#include <ostream>

#include "cli/ExportCommand.h"
#include "commands/PageCommands.h"
#include "model/Encoding.h"

namespace kelo::cli {

int RunPageExport(Session& s, const ParsedArgs& args) {
    PageOrder order;
    order.kind = *PageKindNamed(args.positional[1]);
    if (const auto round = args.Value("--round")) {
        const auto value = ParseInt(*round);
        if (!value || *value < 1) return Usage(s, "--round " + *round);
        order.round = *value;
    }
    if (const auto sections = args.Value("--sections")) {
        order.sections = ParseSections(*sections);
        if (!order.sections) return Usage(s, "--sections " + *sections);
    }
    if (const auto columns = args.Value("--columns")) {
        const auto list = ColumnList(*columns);
        if (!list) return Usage(s, "--columns " + *columns);
        order.columns = *list;
    }
    if (const auto out = args.Value("--out")) order.out = *out;
    if (!OpenFileArgument(s, args)) return kExitRefused;
    if (order.round > s.t.RondesJouees && s.t.RondesJouees > 0) return Usage(s, "--round " + *args.Value("--round"));
    const auto written = WritePageCommand(s.ctx, s.t, order);
    if (!written) return kExitRefused;
    s.out << written->string() << '\n';
    return kExitDone;
}

} // namespace kelo::cli
