#pragma once
// Conversion between the code page 1252 of the model and UTF-8 at the edges.

#include <optional>
#include <string>
#include <string_view>

namespace kelo {

[[nodiscard]] std::string Cp1252ToUtf8(std::string_view cp1252);
// Empty when the text holds a character that code page 1252 cannot hold, or is not UTF-8.
[[nodiscard]] std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

} // namespace kelo

namespace kelo {
// For showing a file-system name (UTF-8) inside a message: what code page 1252
// cannot hold becomes "?"; bytes that are not UTF-8 are taken as code page 1252.
[[nodiscard]] std::string Utf8ToCp1252ForDisplay(std::string_view utf8);
} // namespace kelo
