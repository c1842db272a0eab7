#include "reports/OutputEncoding.h"

#include <fstream>
#include <system_error>

#include "base/SafeWrite.h"
#include "model/Encoding.h"

namespace kelo {

// Browsers read "iso-8859-1" as windows-1252 anyway; naming it says what the bytes are.
const char* CharsetName(bool utf8) { return utf8 ? "utf-8" : "windows-1252"; }

std::string ForOutput(std::string_view cp1252, bool utf8) { return utf8 ? Cp1252ToUtf8(cp1252) : std::string(cp1252); }

bool ConvertFileToUtf8(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in) return false;
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return false;
    return ReplaceFile(path, Cp1252ToUtf8(bytes)).code == 0;
}

bool WriteOutputFile(const std::filesystem::path& path, std::string_view cp1252, bool utf8) {
    return ReplaceFile(path, ForOutput(cp1252, utf8)).code == 0;
}

} // namespace kelo
