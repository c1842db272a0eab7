#include "commands/ExportCommands.h"

#include <filesystem>
#include <optional>
#include <string>

#include "model/Encoding.h"
#include "reports/JsonExport.h"

namespace kelo {
namespace {

// The file the user confirms for the proposed name; nullopt when he gives none.
std::optional<std::filesystem::path> ChosenFile(Context& ctx, const std::string& name, const char* filterName,
                                                const char* pattern) {
    const std::filesystem::path folder = ctx.TournamentsFolder();
    const auto chosen =
        ctx.prompter.ChooseSaveFile({folder.string(), (folder / Cp1252ToUtf8(name)).string(), filterName, pattern});
    if (!chosen || chosen->empty()) return std::nullopt;
    return std::filesystem::path(*chosen);
}

CommandResult Written(const std::optional<std::filesystem::path>& written) {
    return written ? CommandResult::Done : CommandResult::Refused;
}

} // namespace

CommandResult ExportPgnCommand(Context& ctx, const Tournament& t, const PgnRequest& request) {
    if (!CheckPgnRequest(ctx, t, request)) return CommandResult::Refused;
    const auto path = ChosenFile(ctx, PgnFileName(t, request.round), "PGN Files", "*.pgn");
    if (!path) return CommandResult::Cancelled;
    return Written(WritePgnExport(ctx, t, request, *path));
}

CommandResult ExportJsonCommand(Context& ctx, Tournament& t) {
    const auto path = ChosenFile(ctx, JsonFileName(t), "JSON Files", "*.json");
    if (!path) return CommandResult::Cancelled;
    return Written(WriteJsonExport(ctx, t, *path));
}

} // namespace kelo
