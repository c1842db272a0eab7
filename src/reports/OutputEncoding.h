#pragma once
// Pages, listings and name cards are made in code page 1252 and written either
// so or in UTF-8, as the settings say; the bytes 0x80..0x9F are code page 1252
// characters (0x80 is the euro sign), never C1 controls.

#include <filesystem>
#include <string>
#include <string_view>

namespace kelo {

// The name a page declares for the bytes it is written in.
[[nodiscard]] const char* CharsetName(bool utf8);
[[nodiscard]] std::string ForOutput(std::string_view cp1252, bool utf8);
// Re-encodes a written file in place; false (the file unchanged) when it cannot be read or replaced.
bool ConvertFileToUtf8(const std::filesystem::path& path);
// Writes the text in its final encoding, replacing the file whole; false when it cannot be written.
bool WriteOutputFile(const std::filesystem::path& path, std::string_view cp1252, bool utf8);

} // namespace kelo
