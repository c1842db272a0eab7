#pragma once
// What every import needs from the text of an outside file: the whole file read
// with a bound on its size, its lines (LF, CRLF or CR), the fields of a line,
// and texts cut to what the tournament file can keep.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

class Context;

// Larger files are refused: no tournament file of a real event comes near it.
inline constexpr std::size_t kMaxImportBytes = std::size_t{32} << 20;

// The bytes of the file, or nullopt after telling why it could not be read.
[[nodiscard]] std::optional<std::string> ReadImportFile(Context& ctx, const std::filesystem::path& path);
// UTF-8 (with or without its mark) becomes code page 1252; other bytes are taken as they are.
[[nodiscard]] std::string ImportedText(std::string bytes);
// The lines without their ends; a last line without an end counts.
[[nodiscard]] std::vector<std::string_view> SplitLines(std::string_view text);
// The fields between separators, untrimmed.
[[nodiscard]] std::vector<std::string_view> SplitFields(std::string_view line, char separator);
// A text from a file, trimmed and cut to what a text of the tournament file holds.
[[nodiscard]] std::string FieldText(std::string_view text);
// Letters of code page 1252 in upper case, for names of sections and codes.
[[nodiscard]] std::string UpperText(std::string_view text);
// A whole number, blanks around it allowed; nullopt for anything else or one out of int range.
[[nodiscard]] std::optional<int> WholeNumber(std::string_view text);

} // namespace kelo
