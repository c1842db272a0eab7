#include "exchange/ExchangeText.h"

#include <cerrno>
#include <charconv>
#include <fstream>

#include "base/RatingDatabase.h"
#include "base/TextFiles.h"
#include "model/Encoding.h"
#include "model/Fields.h"
#include "model/TextUtil.h"

namespace kelo {

std::optional<std::string> ReadImportFile(Context& ctx, const std::filesystem::path& path) {
    auto in = OpenTextForRead(ctx, path, true);
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[1 << 16];
    while (in->read(buffer, sizeof buffer) || in->gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in->gcount()));
        if (bytes.size() > kMaxImportBytes) {
            ReportOpenError(ctx, path, EFBIG);
            return std::nullopt;
        }
    }
    if (in->bad()) {
        ReportOpenError(ctx, path, EIO);
        return std::nullopt;
    }
    return bytes;
}

std::string ImportedText(std::string bytes) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    const bool marked = bytes.starts_with(kMark);
    if (marked) bytes.erase(0, kMark.size());
    if (auto cp1252 = Utf8ToCp1252(bytes)) return std::move(*cp1252);
    return bytes;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        const std::size_t next =
            text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
    return lines;
}

std::vector<std::string_view> SplitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(separator, start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

std::string FieldText(std::string_view text) {
    std::string kept = TrimCopy(text);
    if (kept.size() > kMaxStoredText) kept.resize(kMaxStoredText);
    return kept;
}

std::string UpperText(std::string_view text) { return UpperCase(text); }

std::optional<int> WholeNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace kelo
