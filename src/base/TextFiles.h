#pragma once
// Opening text files with the program's standard error message.

#include <filesystem>
#include <fstream>
#include <optional>

namespace kelo {

class Context;

// Each returns the open stream, or nullopt after reporting the failure when asked to.
std::optional<std::ofstream> OpenTextForWrite(Context& ctx, const std::filesystem::path& path, bool report);
std::optional<std::ofstream> OpenTextForAppend(Context& ctx, const std::filesystem::path& path, bool report);
std::optional<std::ifstream> OpenTextForRead(Context& ctx, const std::filesystem::path& path, bool report);
[[nodiscard]] bool FileExists(const std::filesystem::path& path);

// "File '%s' could not be opened %d (%s)" with the path, errno and its text.
void ReportOpenError(Context& ctx, const std::filesystem::path& path, int errorCode);

} // namespace kelo
