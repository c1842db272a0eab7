#include "commands/PrintRoundForm.h"

#include <charconv>

#include "model/TextUtil.h"

namespace kelo {
namespace {

std::optional<int> Number(std::string_view text) {
    text = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "1, 2,5": board numbers separated by commas.
std::optional<std::vector<int>> Tables(std::string_view text) {
    std::vector<int> tables;
    if (Trim(text).empty()) return tables;
    while (true) {
        const std::size_t comma = text.find(',');
        const auto table = Number(text.substr(0, comma));
        if (!table || *table < 1) return std::nullopt;
        tables.push_back(*table);
        if (comma == std::string_view::npos) return tables;
        text.remove_prefix(comma + 1);
    }
}

} // namespace

std::string PrintRoundPrompt(const Context& ctx, const Tournament& t) {
    return Format("%s (1-%d)", ctx.Translate("_QUELLE_RONDE").c_str(), static_cast<int>(t.RondesJouees));
}

std::optional<PrintRoundChoice> CheckPrintRound(Context& ctx, const Tournament& t, std::string_view round,
                                                std::string_view tables) {
    const auto number = Number(round);
    if (!number || *number < 1 || *number > t.RondesJouees) {
        ctx.Tell("_QUELLE_CHOISIR",
                 Format("%s %d", ctx.Translate("_QUELLE_CHOISIR").c_str(), static_cast<int>(t.RondesJouees)),
                 Icon::Warning);
        return std::nullopt;
    }
    auto boards = Tables(tables);
    if (!boards) {
        ctx.Tell("_QUELLES_TABLES_CHOISIR", Icon::Warning);
        return std::nullopt;
    }
    return PrintRoundChoice{*number, std::move(*boards)};
}

} // namespace kelo
