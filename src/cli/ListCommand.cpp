#include <charconv>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/PlayerListView.h"
#include "cli/Commands.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "scoring/Standings.h"

namespace kelo::cli {
namespace {

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsColumn(int column) { return column >= 1 && column <= kListColumns; }

// A column number, negative for the reversed order.
std::optional<int> SortKey(const std::string& text) {
    const auto key = WholeNumber(text);
    if (!key || !IsColumn(std::abs(*key))) return std::nullopt;
    return key;
}

std::vector<int> AllColumns() {
    std::vector<int> columns;
    for (int column = 1; column <= kListColumns; ++column)
        columns.push_back(column);
    return columns;
}

void PrintLine(Session& s, const std::vector<int>& columns, const auto& textOf) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        s.out << (i ? "\t" : "") << Terminal(TrimCopy(textOf(columns[i])));
    s.out << '\n';
}

} // namespace

std::optional<std::vector<int>> ColumnList(const std::string& text) {
    std::vector<int> columns;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const auto column = WholeNumber(std::string_view(text).substr(start, comma - start));
        if (!column || !IsColumn(*column)) return std::nullopt;
        columns.push_back(*column);
        if (comma == std::string::npos) return columns;
        start = comma + 1;
    }
}

int RunList(Session& s, const ParsedArgs& args) {
    const std::optional<int> key = SortKey(args.Value("--sort").value_or("2"));
    if (!key) return Usage(s, std::string("--sort") + " " + *args.Value("--sort"));
    const auto columns = args.Value("--columns") ? ColumnList(*args.Value("--columns")) : AllColumns();
    if (!columns) return Usage(s, std::string("--columns") + " " + *args.Value("--columns"));
    if (!OpenFileArgument(s, args)) return kExitRefused;

    ComputeStandings(s.ctx, s.t, true);
    PlayerListView view;
    view.RefillList(s.ctx, s.t, *key);
    PrintLine(s, *columns, [&view](int column) { return view.Title(column); });
    for (const ListRow& row : view.Rows())
        PrintLine(s, *columns, [&row](int column) { return row.Cell(column); });
    return kExitDone;
}

} // namespace kelo::cli
