#include "base/Translator.h"

#include <algorithm>

#include "model/TextUtil.h"

namespace kelo {
namespace {

constexpr std::size_t kMaxLine = 511;

// A line cut at its first "//" and trimmed.
std::string Uncomment(std::string_view line) {
    if (const auto comment = line.find("//"); comment != std::string_view::npos) line = line.substr(0, comment);
    return TrimCopy(line);
}

// Longer lines are read in pieces of kMaxLine characters, as the file format says.
bool ReadLine(std::istream& in, std::string& line, std::string& pending) {
    if (pending.empty()) {
        if (!std::getline(in, pending)) return false;
        if (!pending.empty() && pending.back() == '\r') pending.pop_back();
        if (pending.empty()) {
            line.clear();
            return true;
        }
    }
    line = pending.substr(0, kMaxLine);
    pending.erase(0, line.size());
    return true;
}

void ReplaceEscapes(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            out += "\r ";
            ++i; // the escaped character goes with the backslash
        } else {
            out += text[i];
        }
    }
    text = std::move(out);
}

} // namespace

std::vector<std::pair<std::string, std::string>> ParseLanguageLines(std::istream& in) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::string line, pending;
    while (ReadLine(in, line, pending)) {
        const auto equals = line.find('=');
        if (line.empty() || line.front() != '_' || equals == std::string::npos) continue;
        std::string key = TrimCopy(std::string_view(line).substr(0, equals));
        std::string text = Uncomment(std::string_view(line).substr(equals + 1));
        for (auto join = text.find("&&", 1); join != std::string::npos && join >= 1; join = text.find("&&", 1)) {
            text.replace(join, 2, "\r ");
            std::string next;
            if (!ReadLine(in, next, pending)) break;
            text += Uncomment(next);
        }
        ReplaceEscapes(text);
        entries.emplace_back(std::move(key), std::move(text));
    }
    return entries;
}

void TranslationTable::Load(std::istream& in) {
    entries_ = ParseLanguageLines(in);
    std::stable_sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::string TranslationTable::Lookup(std::string_view key) const {
    auto found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                  [](const auto& entry, std::string_view k) { return entry.first < k; });
    return found != entries_.end() && found->first == key ? found->second : std::string(key);
}

bool TranslationTable::Has(std::string_view key) const {
    auto found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                  [](const auto& entry, std::string_view k) { return entry.first < k; });
    return found != entries_.end() && found->first == key;
}

std::string Translator::TranslateWithText(std::string_view key, std::string_view extra) const {
    std::string text = Translate(key);
    text += ' ';
    text += extra;
    return text;
}

} // namespace kelo
