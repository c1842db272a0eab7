#include "commands/InformationText.h"

#include "base/SafeWrite.h"

namespace kelo {

bool IsInformationReport(const Message& message) { return message.key == "_CSV_MAUVAIS_FICHIER"; }

std::filesystem::path InformationFile(const Context& ctx) { return ctx.folders.DataFile("KeloCsvInfos.txt"); }

bool SaveInformation(Context& ctx, std::string_view text) {
    const std::filesystem::path file = InformationFile(ctx);
    const WriteError error = ReplaceFile(file, text);
    if (error.code == 0 && error.description.empty()) return true;
    ctx.Tell("_OPEN_ERROR", ctx.Translate("_OPEN_ERROR") + "\n" + file.string() + "\n" + error.description,
             Icon::Error);
    return false;
}

} // namespace kelo
