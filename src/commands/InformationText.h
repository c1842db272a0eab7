#pragma once
// The information dialog's text: which messages it shows (the long reports of
// the imports, laid out in columns) and the copy it saves beside the settings.

#include <filesystem>
#include <string_view>

#include "base/Context.h"
#include "base/Prompter.h"

namespace kelo {

// The report of an import, shown in a fixed-width font with its save button.
[[nodiscard]] bool IsInformationReport(const Message& message);
// The file the save button writes: "KeloCsvInfos.txt" in the data folder.
[[nodiscard]] std::filesystem::path InformationFile(const Context& ctx);
// Writes the text there whole (never half written); false after "_OPEN_ERROR".
bool SaveInformation(Context& ctx, std::string_view text);

} // namespace kelo
