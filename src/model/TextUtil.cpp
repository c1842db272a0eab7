#include "model/TextUtil.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>

namespace kelo {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// Backslash, double quote, apostrophe, slash, colon, star, question mark, less-than,
// greater-than, vertical bar, parentheses, brackets, braces, ampersand, at, hash,
// degree sign, dollar, full stop.
constexpr std::string_view kFileNameSet = "\\\"'/:*?<>|()[]{}&@#\xB0$.";
// Backslash .. vertical bar, brackets, braces, ampersand, at, hash, degree sign,
// dollar, equals, percent, caret, tilde, plus.
constexpr std::string_view kUrlSet = "\\\"'/:*?<>|[]{}&@#\xB0$=%^~+";

constexpr std::string_view kAccentSource =
    "\xC0\xC1\xC2\xC3\xC5\xE0\xE1\xE2\xE3\xE5\xD2\xD3\xD4\xD5\xD8\xF2\xF3\xF4\xF5\xF8"
    "\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF\xD9\xDA\xDB\xF9\xFA\xFB\xFF\xD1\xF1\xC7\xE7";
constexpr std::string_view kAccentTarget = "AAAAAaaaaaOOOOOoooooEEEEeeeeIIIIiiiiUUUuuuyNnCc";
static_assert(kAccentSource.size() == kAccentTarget.size());

struct TwoLetterFold {
    char from;
    const char* to;
};
constexpr TwoLetterFold kTwoLetterFolds[] = {
    {'\xC4', "AE"}, {'\xD6', "OE"}, {'\xDC', "UE"}, {'\xE4', "ae"}, {'\xF6', "oe"}, {'\xFC', "ue"}, {'\xDF', "ss"},
};

} // namespace

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string TrimCopy(std::string_view text) { return std::string(Trim(text)); }

void TrimInPlace(std::string& text) {
    if (const std::string_view trimmed = Trim(text); trimmed.size() != text.size()) text = std::string(trimmed);
}

std::string CleanFileName(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (kFileNameSet.find(c) == std::string_view::npos) clean += c;
    return clean;
}

std::string EscapeUrl(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (kUrlSet.find(c) == std::string_view::npos)
            escaped += c;
        else
            escaped += Format("%%%02x", static_cast<unsigned char>(c));
    }
    return escaped;
}

std::string FoldAccents(std::string_view text) {
    std::string folded;
    folded.reserve(text.size() + 8);
    for (char c : text) {
        if (const auto pos = kAccentSource.find(c); pos != std::string_view::npos) {
            folded += kAccentTarget[pos];
            continue;
        }
        const auto* fold = std::find_if(std::begin(kTwoLetterFolds), std::end(kTwoLetterFolds),
                                        [c](const TwoLetterFold& f) { return f.from == c; });
        if (fold != std::end(kTwoLetterFolds))
            folded += fold->to;
        else
            folded += c;
    }
    return folded;
}

void ToLower(std::string& text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

std::string ExportFileName(std::string_view tournamentName, std::string_view suffix) {
    std::string name(tournamentName);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    name += suffix;
    return name;
}

std::string FormatDayFirst(const LocalDate& date) { return Format("%02d/%02d/%04d", date.day, date.month, date.year); }

std::string ToDayFirst(std::string_view date) {
    if (date.empty()) return {};
    int year = 0, month = 0, day = 0;
    ScanThreeNumbers(date, year, month, day);
    return Format("%02d/%02d/%04d", day, month, year);
}

std::string CompactToIso(std::string_view yyyymmdd) {
    std::string iso(yyyymmdd.substr(0, 4));
    iso += '-';
    if (yyyymmdd.size() > 4) iso += yyyymmdd.substr(4, 2);
    iso += '-';
    if (yyyymmdd.size() > 6) iso += yyyymmdd.substr(6, 2);
    return iso;
}

std::string StripDateSeparators(std::string_view text) {
    std::string stripped;
    for (char c : text)
        if (c != '-' && c != '/') stripped += c;
    return stripped;
}

namespace {

// One "%d" of sscanf: blanks, an optional sign, digits; false when no digit follows.
bool ScanInt(std::string_view text, std::size_t& pos, int& value) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    std::size_t p = pos;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    if (p >= text.size() || !std::isdigit(static_cast<unsigned char>(text[p]))) return false;
    long long number = 0;
    for (; p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])); ++p)
        number = std::min<long long>(number * 10 + (text[p] - '0'), INT_MAX);
    value = static_cast<int>(negative ? -number : number);
    pos = p;
    return true;
}

} // namespace

int ScanThreeNumbers(std::string_view text, int& a, int& b, int& c) {
    std::size_t pos = 0;
    int* targets[] = {&a, &b, &c};
    int read = 0;
    for (int* target : targets) {
        if (read > 0) {
            if (pos >= text.size()) break;
            ++pos; // the separator, any single character
        }
        if (!ScanInt(text, pos, *target)) break;
        ++read;
    }
    return read;
}

int LeadingInt(std::string_view text) {
    std::size_t pos = 0;
    int value = 0;
    return ScanInt(text, pos, value) ? value : 0;
}

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}

} // namespace kelo
