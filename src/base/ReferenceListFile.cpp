#include "base/ReferenceListFile.h"

#include <algorithm>

#include "model/TextUtil.h"

namespace kelo {
namespace {

// One line of at most kMaxReferenceLine characters; the rest of a longer line is
// dropped rather than read as a line of its own, and a line without end never
// grows past the limit.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    bool read = false;
    for (char c; in.get(c);) {
        read = true;
        if (c == '\n') break;
        if (line.size() < kMaxReferenceLine) line += c;
    }
    return read;
}

bool IsIgnored(std::string_view line) { return line.size() <= 2 || line[1] == '*' || line[0] == ';'; }

ReferenceLine SplitEntry(std::string_view line) {
    const auto blank = line.find_first_of(" \t");
    const std::string_view key = line.substr(0, std::min(blank, kMaxReferenceKey));
    const std::string_view name = blank == std::string_view::npos ? std::string_view() : Trim(line.substr(blank + 1));
    return ReferenceLine{std::string(key), std::string(name)};
}

} // namespace

std::vector<ReferenceLine> ReadReferenceLines(std::istream& in, std::string_view section) {
    std::vector<ReferenceLine> entries;
    bool inSection = false;
    for (std::string raw; ReadLine(in, raw);) {
        const std::string_view line = Trim(raw);
        if (IsIgnored(line)) continue;
        if (!inSection) {
            inSection = line.starts_with(section);
            continue;
        }
        if (line.front() == '[') break;
        entries.push_back(SplitEntry(line));
    }
    return entries;
}

} // namespace kelo
