#include "TrfColumns.h"

#include <string>

#include "TrfText.h"

namespace dutch {
namespace {

using TextView = std::u32string_view;
using Failure = std::optional<TrfError>;

struct Line {
    TextView text;  // trailing blanks removed
    int number = 0;

    // Column c (1-based); past the end of the line a column is blank.
    char32_t At(int c) const {
        const auto i = static_cast<std::size_t>(c - 1);
        return i < text.size() ? text[i] : U' ';
    }
    std::u32string Field(int first, int last) const {
        std::u32string field;
        for (int c = first; c <= last; ++c)
            field.push_back(At(c));
        return field;
    }
    int Length() const { return static_cast<int>(text.size()); }
};

Failure Fail(const Line& line, int column, std::string message) {
    return TrfError{line.number, column, std::move(message)};
}

std::string Columns(int first, int last) {
    return "columns " + std::to_string(first) + "-" + std::to_string(last);
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool AllBlank(const std::u32string& field) {
    return field.find_first_not_of(U' ') == std::u32string::npos;
}

// Blanks, then the value to the last column, no blank inside it.
bool RightAligned(const std::u32string& field, std::u32string& value) {
    const std::size_t start = field.find_first_not_of(U' ');
    if (start == std::u32string::npos) return false;
    value = field.substr(start);
    return value.find(U' ') == std::u32string::npos;
}

bool Digits(const std::u32string& v) {
    if (v.empty()) return false;
    for (const char32_t c : v)
        if (!IsDigit(c)) return false;
    return true;
}

// Whole digits, a point and one decimal: "1.5", "10.0", "-0.5".
bool OneDecimal(std::u32string v) {
    if (!v.empty() && v.front() == U'-') v.erase(0, 1);
    const std::size_t point = v.find(U'.');
    return point != std::u32string::npos && point > 0 && point + 2 == v.size() &&
           Digits(v.substr(0, point)) && IsDigit(v.back());
}

Failure Blanks(const Line& line, std::initializer_list<int> columns) {
    for (const int c : columns)
        if (line.At(c) != U' ') return Fail(line, c, "column " + std::to_string(c) + " must be blank");
    return std::nullopt;
}

// A number right-aligned in its columns, or blank when that is allowed. Zero, where it is
// allowed, may fill the field ("0000", the opponent of a round without one).
Failure Number(const Line& line, int first, int last, const char* what, bool blankAllowed,
               bool zeroAllowed = false) {
    const std::u32string field = line.Field(first, last);
    if (blankAllowed && AllBlank(field)) return std::nullopt;
    std::u32string value;
    const bool aligned = RightAligned(field, value) && Digits(value);
    const bool zero = aligned && value.find_first_not_of(U'0') == std::u32string::npos;
    if (!aligned || (value.front() == U'0' && !(zero && zeroAllowed)))
        return Fail(line, first,
                    std::string(what) + " must be a number right-aligned in " + Columns(first, last));
    return std::nullopt;
}

Failure Decimal(const Line& line, int first, int last, const char* what, bool blankAllowed) {
    const std::u32string field = line.Field(first, last);
    if (blankAllowed && AllBlank(field)) return std::nullopt;
    std::u32string value;
    if (!RightAligned(field, value) || !OneDecimal(value))
        return Fail(line, first,
                    std::string(what) + " must be written with one decimal, right-aligned in " +
                        Columns(first, last));
    return std::nullopt;
}

// "yyyy/mm/dd" or blank.
Failure BirthDate(const Line& line) {
    const std::u32string field = line.Field(70, 79);
    if (AllBlank(field)) return std::nullopt;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const bool slash = i == 4 || i == 7;
        if (slash ? field[i] != U'/' : !IsDigit(field[i]))
            return Fail(line, 70, "birth date must be yyyy/mm/dd in " + Columns(70, 79));
    }
    return std::nullopt;
}

// Each round block is ten columns from 92: opponent (4), blank, colour, blank, result, and two
// blanks before the next block; a line ends with a block's result.
Failure RoundBlocks(const Line& line) {
    if (line.Length() <= 91) return std::nullopt;
    if ((line.Length() - 92) % 10 != 7)
        return Fail(line, line.Length(), "a round block ends at its result column (99, 109, ...)");
    for (int c = 92; c < line.Length(); c += 10) {
        if (auto failure = Blanks(line, {c - 2, c - 1, c + 4, c + 6})) return failure;
        if (auto failure = Number(line, c, c + 3, "opponent", true, true)) return failure;
        if (std::u32string_view(U"wbWB- ").find(line.At(c + 5)) == std::u32string_view::npos)
            return Fail(line, c + 5, "colour must be w, b or - in column " + std::to_string(c + 5));
    }
    return std::nullopt;
}

// TRF-16 player line.
Failure PlayerLine(const Line& line) {
    if (auto failure = Blanks(line, {4, 9, 14, 48, 53, 57, 69, 80, 85, 90, 91})) return failure;
    if (auto failure = Number(line, 5, 8, "start number", false)) return failure;
    if (std::u32string_view(U"mwMW ").find(line.At(10)) == std::u32string_view::npos)
        return Fail(line, 10, "sex must be m, w or blank in column 10");
    if (auto failure = Number(line, 49, 52, "rating", true, true)) return failure;
    if (auto failure = Number(line, 58, 68, "FIDE id", true, true)) return failure;
    if (auto failure = BirthDate(line)) return failure;
    if (auto failure = Decimal(line, 81, 84, "points", false)) return failure;
    if (auto failure = Number(line, 86, 89, "rank", true)) return failure;
    return RoundBlocks(line);
}

// 132: the round dates, yy/mm/dd or yy.mm.dd, eight columns each from 92 and ten apart.
Failure DatesLine(const Line& line) {
    for (int c = 4; c <= 91; ++c)
        if (auto failure = Blanks(line, {c})) return failure;
    if (line.Length() <= 91) return std::nullopt;
    if ((line.Length() - 92) % 10 != 7)
        return Fail(line, line.Length(), "a round date ends at column 99, 109, ...");
    for (int c = 92; c < line.Length(); c += 10) {
        if (auto failure = Blanks(line, {c - 2, c - 1})) return failure;
        const std::u32string date = line.Field(c, c + 7);
        if (AllBlank(date)) continue;
        for (std::size_t i = 0; i < date.size(); ++i) {
            const bool separator = i == 2 || i == 5;
            if (separator ? date[i] != U'.' && date[i] != U'/' : !IsDigit(date[i]))
                return Fail(line, c, "round date must be yy.mm.dd in " + Columns(c, c + 7));
        }
    }
    return std::nullopt;
}

// XXA: the player in 5-8, then one value per round, four columns each from 10, five apart.
Failure AccelerationLine(const Line& line) {
    if (auto failure = Blanks(line, {4})) return failure;
    // Written "%4d" or, as some programs do, with leading zeros: the same four columns.
    const bool padded = Digits(line.Field(5, 8)) && line.Field(5, 8) != U"0000";
    if (!padded)
        if (auto failure = Number(line, 5, 8, "player number", false)) return failure;
    if (line.Length() > 8 && (line.Length() - 10) % 5 != 3)
        return Fail(line, line.Length(), "a value ends at column 13, 18, 23, ...");
    for (int c = 10; c < line.Length(); c += 5) {
        if (auto failure = Blanks(line, {c - 1})) return failure;
        if (auto failure = Decimal(line, c, c + 3, "acceleration points", true)) return failure;
    }
    return std::nullopt;
}

// The words after a three-letter code, each after exactly one blank.
Failure Words(const Line& line, std::u32string& words) {
    if (line.Length() <= 3) return Fail(line, 4, "the record has no value");
    for (int c = 4; c <= line.Length(); ++c) {
        const char32_t here = line.At(c);
        if (here == U'\t') return Fail(line, c, "a tab where a blank is expected");
        if (here == U' ' && (c == 4 ? false : line.At(c - 1) == U' '))
            return Fail(line, c, "one blank between values");
    }
    if (line.At(4) != U' ') return Fail(line, 4, "column 4 must be blank");
    words = std::u32string(line.text.substr(4));
    return std::nullopt;
}

template <typename Check>
Failure EachWord(const Line& line, Check check) {
    std::u32string words;
    if (auto failure = Words(line, words)) return failure;
    int column = 5;
    std::size_t from = 0;
    while (from <= words.size()) {
        const std::size_t end = std::min(words.find(U' ', from), words.size());
        if (auto failure = check(words.substr(from, end - from), column)) return failure;
        column += static_cast<int>(end - from) + 1;
        from = end + 1;
    }
    return std::nullopt;
}

Failure NumbersLine(const Line& line, const char* what) {
    return EachWord(line, [&](const std::u32string& word, int column) -> Failure {
        if (!Digits(word) || word.front() == U'0')
            return Fail(line, column, std::string(what) + " must be a number without leading zeros");
        return std::nullopt;
    });
}

// XXS: CODE=VALUE words.
Failure PointsLine(const Line& line) {
    return EachWord(line, [&](const std::u32string& word, int column) -> Failure {
        const std::size_t equals = word.find(U'=');
        std::u32string value = equals == std::u32string::npos ? U"" : word.substr(equals + 1);
        if (!value.empty() && value.front() == U'-') value.erase(0, 1);
        const std::size_t point = value.find(U'.');
        const bool number = point == std::u32string::npos
                                ? Digits(value)
                                : Digits(value.substr(0, point)) && Digits(value.substr(point + 1));
        if (equals == 0 || equals == std::u32string::npos || !number)
            return Fail(line, column, "expected CODE=VALUE with a decimal value");
        return std::nullopt;
    });
}

// TRF-16 records of the tournament's data (012 ... 132) and the players (001), and the XX
// records that the engine reads.
bool IsChecked(std::string_view code) {
    const bool trf16 = code.size() == 3 && (code[0] == '0' || code[0] == '1') &&
                       code[1] >= '0' && code[1] <= '9' && (code[2] == '2' || code == "001");
    return trf16 || code == "XXA" || code == "XXR" || code == "XXC" || code == "XXZ" ||
           code == "XXP" || code == "XXS";
}

Failure CheckLine(std::string_view code, const Line& line) {
    if (code == "001") return PlayerLine(line);
    if (code == "132") return DatesLine(line);
    if (code == "XXA") return AccelerationLine(line);
    if (code == "XXR") {
        if (auto failure = NumbersLine(line, "number of rounds")) return failure;
        if (line.text.find(U' ', 4) != TextView::npos)
            return Fail(line, 5, "XXR holds the number of rounds alone");
        return std::nullopt;
    }
    if (code == "XXC") return EachWord(line, [](const std::u32string&, int) { return Failure{}; });
    if (code == "XXZ" || code == "XXP") return NumbersLine(line, "player number");
    if (code == "XXS") return PointsLine(line);
    // The other TRF-16 records of the tournament's data: their text begins in column 5.
    return Blanks(line, {4});
}

}  // namespace

std::optional<TrfError> CheckTrfColumns(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    for (int number = 1; !bytes.empty(); ++number) {
        const std::string_view raw = TakeTrfLine(bytes);
        const std::string_view code = raw.substr(0, 3);
        if (!IsChecked(code)) continue;
        const std::u32string text = DecodeTrfLine(raw);
        TextView view = text;
        while (!view.empty() && view.back() == U' ')
            view.remove_suffix(1);
        if (auto failure = CheckLine(code, Line{view, number})) return failure;
    }
    return std::nullopt;
}

}  // namespace dutch
