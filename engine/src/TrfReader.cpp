#include "TrfReader.h"

#include "RoundState.h"
#include "TrfText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace dutch {
namespace {

using Text = std::u32string;
using TextView = std::u32string_view;
using Failure = std::optional<TrfError>;

constexpr int kMaxId = 9999;  // four columns of start number
constexpr int kMaxRounds = 999;
constexpr std::size_t kMaxFileBytes = std::size_t{512} << 20;  // line numbers stay in an int
constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
// Pairs and acceleration cells that a few short records could multiply into without bound.
constexpr long long kMaxExpanded = 2'000'000;

struct Where {
    int line = 0;
    int column = 0;
};

TrfError Fail(Where at, std::string message) {
    return TrfError{at.line, at.column, std::move(message)};
}

// ---- Bytes to characters ----

// Takes the next line off `rest`: LF, CRLF and CR all end a line.
std::string_view TakeLine(std::string_view& rest) {
    const std::size_t end = rest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        const std::string_view line = rest;
        rest = {};
        return line;
    }
    const std::string_view line = rest.substr(0, end);
    const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    rest.remove_prefix(end + (crlf ? 2 : 1));
    return line;
}

// Strict UTF-8: overlong forms, surrogates and values past U+10FFFF make the line 1252 instead.
bool DecodeUtf8(std::string_view bytes, Text& out) {
    out.clear();
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        char32_t code = lead;
        char32_t least = 0;
        if ((lead & 0xE0u) == 0xC0u) {
            extra = 1, code = lead & 0x1Fu, least = 0x80;
        } else if ((lead & 0xF0u) == 0xE0u) {
            extra = 2, code = lead & 0x0Fu, least = 0x800;
        } else if ((lead & 0xF8u) == 0xF0u) {
            extra = 3, code = lead & 0x07u, least = 0x10000;
        } else if (lead >= 0x80u) {
            return false;
        }
        if (extra >= bytes.size() - i) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        out.push_back(code);
        i += extra + 1;
    }
    return true;
}

// Windows-1252: 0x80-0x9F hold typographic signs (five are unassigned), the rest is Latin-1.
Text DecodeCp1252(std::string_view bytes) {
    constexpr std::array<char32_t, 32> high = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    Text out;
    out.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        out.push_back(b >= 0x80u && b < 0xA0u ? high[b - 0x80u] : char32_t{b});
    }
    return out;
}

std::string EncodeUtf8(TextView text) {
    std::string out;
    const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    for (const char32_t c : text) {
        if (c < 0x80) {
            put(c);
        } else if (c < 0x800) {
            put(0xC0 | (c >> 6)), put(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            put(0xE0 | (c >> 12)), put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
        } else {
            put(0xF0 | (c >> 18)), put(0x80 | ((c >> 12) & 0x3F));
            put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// ---- Fields ----

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
int DigitValue(char32_t c) { return static_cast<int>(c - U'0'); }
char32_t Upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

TextView Trim(TextView v) {
    while (!v.empty() && IsSpace(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && IsSpace(v.back()))
        v.remove_suffix(1);
    return v;
}

bool IsBlank(TextView v) { return Trim(v).empty(); }

// Columns first..last, 1-based and inclusive; what lies past the end of the line is blank.
TextView Columns(TextView line, int first, int last) {
    const auto from = static_cast<std::size_t>(first - 1);
    if (from >= line.size()) return {};
    return line.substr(from, static_cast<std::size_t>(last - first + 1));
}

TextView From(TextView line, int first) {
    const auto from = static_cast<std::size_t>(first - 1);
    return from < line.size() ? line.substr(from) : TextView{};
}

char32_t At(TextView line, int column) {
    const auto index = static_cast<std::size_t>(column - 1);
    return index < line.size() ? line[index] : U' ';
}

// Case-insensitive comparison with an ASCII word.
bool SameWord(TextView text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Upper(text[i]) != Upper(static_cast<unsigned char>(word[i]))) return false;
    return true;
}

std::string Quote(TextView text) { return "'" + EncodeUtf8(text.substr(0, 12)) + "'"; }

// Digits only, at most nine so the value fits an int.
std::optional<int> ParseCount(TextView v) {
    v = Trim(v);
    if (v.empty() || v.size() > 9) return std::nullopt;
    int value = 0;
    for (const char32_t c : v) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + DigitValue(c);
    }
    return value;
}

// A decimal such as "1.5", "10", ".5" or "-0.5", in tenths: nothing finer than a tenth and at
// most five whole digits, so sums over all rounds stay far from overflow.
std::optional<int> ParseTenths(TextView v) {
    v = Trim(v);
    const bool negative = !v.empty() && v.front() == U'-';
    if (!v.empty() && (v.front() == U'-' || v.front() == U'+')) v.remove_prefix(1);
    int value = 0;
    int digits = 0;
    std::size_t i = 0;
    for (; i < v.size() && IsDigit(v[i]); ++i, ++digits) {
        if (digits == 5) return std::nullopt;
        value = value * 10 + DigitValue(v[i]);
    }
    value *= 10;
    if (i < v.size() && v[i] == U'.') {
        for (const std::size_t first = ++i; i < v.size() && IsDigit(v[i]); ++i, ++digits) {
            if (i == first)
                value += DigitValue(v[i]);
            else if (v[i] != U'0')
                return std::nullopt;
        }
    }
    if (i != v.size() || digits == 0) return std::nullopt;
    return negative ? -value : value;
}

std::string FormatTenths(int tenths) {
    const int magnitude = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." +
           std::to_string(magnitude % 10);
}

struct Token {
    TextView text;
    int column = 0;
};

// Whitespace-separated words from `column` on, each with its 1-based column.
std::vector<Token> Tokens(TextView line, int column) {
    std::vector<Token> tokens;
    for (auto i = static_cast<std::size_t>(column - 1); i < line.size();) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        tokens.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
    return tokens;
}

// ---- What the records leave for the end, when all players are known ----

struct IdRef {
    int id = 0;
    Where at;
};

// One player's bye from a 240 record.
struct ByeRecord {
    char code = 'Z';
    int round = 0;
    IdRef player;
};

// Players who must not meet each other in rounds first..last (0..0 for XXP: every round).
struct GroupRecord {
    int firstRound = 0;
    int lastRound = 0;
    std::vector<IdRef> ids;
    Where at;
};

// Fictitious points of players first..last in rounds first..last. XXA names one player, who
// must exist; a 250 range may span start numbers nobody holds.
struct AccelerationRecord {
    int tenths = 0;
    int firstRound = 0;
    int lastRound = 0;
    IdRef first;
    IdRef last;
    bool range = false;
    Where at;
};

// The point system as XXS and 162 build it. Colours stay apart until the end: the model has
// one value for both, and a file giving two cannot be read faithfully.
struct Scoring {
    PointSystem points;
    std::array<int, 2> win{10, 10};  // White, Black
    std::array<int, 2> draw{5, 5};
    std::array<int, 2> loss{0, 0};
    bool pabGiven = false;  // 162's W sets the bye's value too, unless it was given
    bool given = false;
    Where splitColours;  // the last code that set one colour alone
};

struct Reader {
    Tournament tournament;
    std::vector<int> indexOfId = std::vector<int>(kMaxId + 1, -1);
    Where totalRoundsAt;
    Scoring scoring;
    std::vector<IdRef> absentIds;
    std::vector<ByeRecord> byes;
    std::vector<GroupRecord> groups;
    std::vector<AccelerationRecord> accelerations;
};

// ---- Player lines ----

int BlockColumn(int round) { return 92 + 10 * (round - 1); }

std::optional<char> ResultCode(char32_t c) {
    const char32_t upper = Upper(c);
    for (const char code : std::string_view("1=0+-WDLUFHZ "))
        if (upper == static_cast<unsigned char>(code)) return code;
    return std::nullopt;
}

bool IsGameResult(char result) {
    return std::string_view("1=0+-WDL").find(result) != std::string_view::npos;
}

// Without an opponent, the signs of a game stand for the byes that TRF producers mean by them:
// "0000 - =" half a point (H), "0000 - +" a full point (F), "0000 - -" nothing (Z).
char UnpairedMeaning(char result) {
    switch (result) {
    case '=': return 'H';
    case '+': return 'F';
    case '-': return 'Z';
    default: return result;
    }
}

Failure CheckCell(const RoundCell& cell, Where at) {
    const Where colourAt{at.line, at.column + 5};
    const Where resultAt{at.line, at.column + 7};
    const std::string result(1, cell.result);
    if (cell.opponent != 0) {
        if (cell.colour == Colour::None) return Fail(colourAt, "a game needs colour w or b");
        if (cell.result == ' ') return Fail(resultAt, "result missing");
        if (!IsGameResult(cell.result))
            return Fail(resultAt, "bye result '" + result + "' with an opponent");
    } else {
        if (cell.colour != Colour::None) return Fail(colourAt, "colour without an opponent");
        if (IsGameResult(cell.result))
            return Fail(resultAt, "result '" + result + "' needs an opponent");
    }
    return std::nullopt;
}

// One round block; `at` is its opponent column.
Failure ReadCell(TextView line, Where at, RoundCell& cell) {
    const int c = at.column;
    for (const int blank : {c - 2, c - 1, c + 4, c + 6})
        if (At(line, blank) != U' ') return Fail({at.line, blank}, "a blank is expected here");
    const TextView opponent = Columns(line, c, c + 3);
    if (!IsBlank(opponent)) {
        const auto id = ParseCount(opponent);
        if (!id) return Fail(at, "opponent is not a number");
        cell.opponent = *id;
    }
    const char32_t colour = At(line, c + 5);
    if (colour == U'w')
        cell.colour = Colour::White;
    else if (colour == U'b')
        cell.colour = Colour::Black;
    else if (colour != U'-' && colour != U' ')
        return Fail({at.line, c + 5}, "colour must be w, b or -");
    const auto result = ResultCode(At(line, c + 7));
    if (!result)
        return Fail({at.line, c + 7}, "unknown result code " + Quote(Columns(line, c + 7, c + 7)));
    cell.result = cell.opponent == 0 ? UnpairedMeaning(*result) : *result;
    return CheckCell(cell, at);
}

Failure ReadCells(TextView line, int number, Player& player) {
    while (!line.empty() && IsSpace(line.back()))
        line.remove_suffix(1);
    const int length = static_cast<int>(line.size());
    const int blocks = length < 90 ? 0 : (length - 90) / 10 + 1;
    if (blocks > kMaxRounds)
        return Fail({number, BlockColumn(kMaxRounds + 1)}, "more than 999 rounds");
    player.rounds.resize(static_cast<std::size_t>(blocks));
    for (int round = 1; round <= blocks; ++round) {
        RoundCell& cell = player.rounds[static_cast<std::size_t>(round - 1)];
        if (auto failure = ReadCell(line, {number, BlockColumn(round)}, cell)) return failure;
    }
    return std::nullopt;
}

// A blank field is 0; anything else must be digits.
Failure ReadOptionalCount(TextView line, Where at, int width, const char* what, int& value) {
    const TextView field = Columns(line, at.column, at.column + width - 1);
    if (IsBlank(field)) return std::nullopt;
    const auto count = ParseCount(field);
    if (!count) return Fail(at, std::string(what) + " is not a number");
    value = *count;
    return std::nullopt;
}

Failure ReadPlayer(TextView line, int number, Reader& r) {
    Player p;
    p.line = number;
    if (At(line, 4) != U' ') return Fail({number, 4}, "a blank is expected here");
    const auto id = ParseCount(Columns(line, 5, 8));
    if (!id) return Fail({number, 5}, "start number is not a number");
    if (*id < 1 || *id > kMaxId) return Fail({number, 5}, "start number must be 1 to 9999");
    const int known = r.indexOfId[static_cast<std::size_t>(*id)];
    if (known >= 0) {
        const int first = r.tournament.players[static_cast<std::size_t>(known)].line;
        return Fail({number, 5}, "start number " + std::to_string(*id) + " already on line " +
                                     std::to_string(first));
    }
    p.id = *id;
    p.name = EncodeUtf8(Trim(Columns(line, 15, 47)));
    if (auto failure = ReadOptionalCount(line, {number, 49}, 4, "rating", p.rating)) return failure;
    const auto points = ParseTenths(Columns(line, 81, 84));
    if (!points) return Fail({number, 81}, "points are not a number");
    p.points = *points;
    if (auto failure = ReadOptionalCount(line, {number, 86}, 4, "rank", p.rank)) return failure;
    if (auto failure = ReadCells(line, number, p)) return failure;
    r.indexOfId[static_cast<std::size_t>(p.id)] = static_cast<int>(r.tournament.players.size());
    r.tournament.players.push_back(std::move(p));
    return std::nullopt;
}

// ---- Tournament records ----

Failure ReadName(TextView line, int, Reader& r) {
    r.tournament.name = EncodeUtf8(Trim(From(line, 5)));
    return std::nullopt;
}

// XXR and 142.
Failure ReadTotalRounds(TextView line, int number, Reader& r) {
    const std::vector<Token> tokens = Tokens(line, 4);
    if (tokens.size() != 1) return Fail({number, 5}, "expected the number of rounds alone");
    const Where at{number, tokens[0].column};
    const auto rounds = ParseCount(tokens[0].text);
    if (!rounds || *rounds < 1 || *rounds > kMaxRounds)
        return Fail(at, "number of rounds must be 1 to 999");
    Tournament& t = r.tournament;
    if (t.totalRounds != 0 && t.totalRounds != *rounds)
        return Fail(at,
                    "number of rounds differs from line " + std::to_string(r.totalRoundsAt.line));
    t.totalRounds = *rounds;
    t.roundsStated = true;
    r.totalRoundsAt = at;
    return std::nullopt;
}

// XXC: words we do not know belong to other programs and are passed over.
Failure ReadConfiguration(TextView line, int, Reader& r) {
    for (const Token& token : Tokens(line, 4)) {
        if (SameWord(token.text, "white1"))
            r.tournament.initialColour = Colour::White;
        else if (SameWord(token.text, "black1"))
            r.tournament.initialColour = Colour::Black;
        else if (SameWord(token.text, "rank"))
            r.tournament.pairByRank = true;
    }
    return std::nullopt;
}

// 152.
Failure ReadInitialColour(TextView line, int number, Reader& r) {
    const std::vector<Token> tokens = Tokens(line, 4);
    if (tokens.size() == 1 && SameWord(tokens[0].text, "W"))
        r.tournament.initialColour = Colour::White;
    else if (tokens.size() == 1 && SameWord(tokens[0].text, "B"))
        r.tournament.initialColour = Colour::Black;
    else
        return Fail({number, tokens.empty() ? 5 : tokens[0].column},
                    "initial colour must be W or B");
    return std::nullopt;
}

// One XXS code; false when the code is unknown. W and D also cover the forfeit win and the
// byes, as the codes were first defined.
bool ApplyXxsCode(Scoring& s, TextView code, int v, Where at) {
    PointSystem& p = s.points;
    using Code = std::pair<std::string_view, int*>;
    const Code oneColour[] = {{"WW", &s.win[0]},  {"BW", &s.win[1]},  {"WD", &s.draw[0]},
                              {"BD", &s.draw[1]}, {"WL", &s.loss[0]}, {"BL", &s.loss[1]}};
    const Code others[] = {{"ZPB", &p.zeroBye}, {"HPB", &p.halfBye},   {"FPB", &p.fullBye},
                           {"PAB", &p.pab},     {"FW", &p.forfeitWin}, {"FL", &p.forfeitLoss}};
    for (const auto& [name, value] : oneColour) {
        if (!SameWord(code, name)) continue;
        *value = v;
        s.splitColours = at;
        return true;
    }
    for (const auto& [name, value] : others) {
        if (!SameWord(code, name)) continue;
        *value = v;
        s.pabGiven = s.pabGiven || value == &p.pab;
        return true;
    }
    if (SameWord(code, "W")) {
        s.win = {v, v};
        p.forfeitWin = p.fullBye = v;
    } else if (SameWord(code, "D")) {
        s.draw = {v, v};
        p.halfBye = v;
    } else {
        return false;
    }
    return true;
}

Failure ReadXxs(TextView line, int number, Reader& r) {
    for (const Token& token : Tokens(line, 4)) {
        const std::size_t equals = token.text.find(U'=');
        const Where at{number, token.column};
        if (equals == TextView::npos) return Fail(at, "expected CODE=VALUE");
        const auto value = ParseTenths(token.text.substr(equals + 1));
        if (!value)
            return Fail({number, token.column + static_cast<int>(equals) + 1},
                        "points value is not a number");
        if (!ApplyXxsCode(r.scoring, token.text.substr(0, equals), *value, at))
            return Fail(at, "unknown points code " + Quote(token.text.substr(0, equals)));
    }
    r.scoring.given = true;
    return std::nullopt;
}

// 162: W win (also forfeit win and full-point bye), D draw (also half-point bye), L loss,
// A absence (zero-point bye, forfeit loss), P pairing-allocated bye (as W unless given),
// X unknown result, which no round block of ours can hold.
void Apply2026Code(Scoring& s, char32_t code, int v) {
    PointSystem& p = s.points;
    if (code == U'W') {
        s.win = {v, v}, p.forfeitWin = v, p.fullBye = v;
        if (!s.pabGiven) p.pab = v;
    } else if (code == U'D') {
        s.draw = {v, v}, p.halfBye = v;
    } else if (code == U'L') {
        s.loss = {v, v};
    } else if (code == U'A') {
        p.zeroBye = v, p.forfeitLoss = v;
    } else if (code == U'P') {
        p.pab = v, s.pabGiven = true;
    }
}

// Laid out in columns (letter at 6, points at 7-10, next letter at 15...); read as a sequence
// of letter and number so that a line written with other spacing is read the same.
Failure ReadScoring2026(TextView line, int number, Reader& r) {
    const auto column = [](std::size_t index) { return static_cast<int>(index) + 1; };
    for (std::size_t i = 3;;) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        if (i >= line.size()) break;
        const char32_t code = Upper(line[i]);
        if (TextView(U"WDLAPX").find(code) == TextView::npos)
            return Fail({number, column(i)}, "expected a result letter W, D, L, A, P or X");
        ++i;
        while (i < line.size() && (IsSpace(line[i]) || line[i] == U'='))
            ++i;
        const std::size_t start = i;
        while (i < line.size() &&
               (IsDigit(line[i]) || TextView(U".+-").find(line[i]) != TextView::npos))
            ++i;
        const auto value = ParseTenths(line.substr(start, i - start));
        if (!value) return Fail({number, column(start)}, "points value is not a number");
        Apply2026Code(r.scoring, code, *value);
    }
    r.scoring.given = true;
    return std::nullopt;
}

Failure ReadIds(const std::vector<Token>& tokens, std::size_t from, int number,
                std::vector<IdRef>& ids) {
    for (std::size_t i = from; i < tokens.size(); ++i) {
        const Where at{number, tokens[i].column};
        const auto id = ParseCount(tokens[i].text);
        if (!id || *id < 1 || *id > kMaxId) return Fail(at, "player number must be 1 to 9999");
        ids.push_back({*id, at});
    }
    return std::nullopt;
}

Failure ReadRound(const Token& token, int number, int& round) {
    const auto value = ParseCount(token.text);
    if (!value || *value < 1 || *value > kMaxRounds)
        return Fail({number, token.column}, "round must be 1 to 999");
    round = *value;
    return std::nullopt;
}

Failure ReadForbiddenXxp(TextView line, int number, Reader& r) {
    GroupRecord group{0, 0, {}, {number, 1}};
    if (auto failure = ReadIds(Tokens(line, 4), 0, number, group.ids)) return failure;
    if (group.ids.size() < 2) return Fail({number, 5}, "XXP needs two players or more");
    r.groups.push_back(std::move(group));
    return std::nullopt;
}

Failure ReadAbsentXxz(TextView line, int number, Reader& r) {
    return ReadIds(Tokens(line, 4), 0, number, r.absentIds);
}

// Fixed columns: the player at 5-8, then the points of round r at 10+5(r-1), four wide, so that
// a blank field can stand for a round without acceleration.
Failure ReadAccelerationXxa(TextView line, int number, Reader& r) {
    while (!line.empty() && IsSpace(line.back()))
        line.remove_suffix(1);
    const auto id = ParseCount(Columns(line, 5, 8));
    if (At(line, 4) != U' ' || !id || *id < 1 || *id > kMaxId)
        return Fail({number, 5}, "player number expected in columns 5-8");
    const IdRef player{*id, {number, 5}};
    const int length = static_cast<int>(line.size());
    for (int round = 1, column = 10; column <= length; ++round, column += 5) {
        if (At(line, column - 1) != U' ')
            return Fail({number, column - 1}, "a blank is expected here");
        const TextView field = Columns(line, column, column + 3);
        if (IsBlank(field)) continue;
        if (round > kMaxRounds) return Fail({number, column}, "more than 999 rounds");
        const auto tenths = ParseTenths(field);
        if (!tenths) return Fail({number, column}, "acceleration points are not a number");
        r.accelerations.push_back({*tenths, round, round, player, player, false, {number, column}});
    }
    return std::nullopt;
}

// 240: bye type, round, players.
Failure ReadByes2026(TextView line, int number, Reader& r) {
    const std::vector<Token> tokens = Tokens(line, 4);
    if (tokens.size() < 3) return Fail({number, 5}, "expected bye type, round and players");
    const char32_t type = Upper(tokens[0].text.front());
    if (tokens[0].text.size() != 1 || TextView(U"FHZ").find(type) == TextView::npos)
        return Fail({number, tokens[0].column}, "bye type must be F, H or Z");
    int round = 0;
    if (auto failure = ReadRound(tokens[1], number, round)) return failure;
    std::vector<IdRef> ids;
    if (auto failure = ReadIds(tokens, 2, number, ids)) return failure;
    for (const IdRef& id : ids)
        r.byes.push_back({static_cast<char>(type), round, id});
    return std::nullopt;
}

Failure ReadOrderedPair(const Token& a, const Token& b, int number, bool rounds, int& first,
                        int& last) {
    std::vector<IdRef> ids;
    if (rounds) {
        if (auto failure = ReadRound(a, number, first)) return failure;
        if (auto failure = ReadRound(b, number, last)) return failure;
    } else {
        if (auto failure = ReadIds({a, b}, 0, number, ids)) return failure;
        first = ids[0].id, last = ids[1].id;
    }
    if (last < first)
        return Fail({number, b.column},
                    rounds ? "last round before first" : "last player before first");
    return std::nullopt;
}

// 250: [match points] points, first and last round, first and last player. Match points concern
// teams only; a file for individuals leaves them blank, hence five fields or six.
Failure ReadAcceleration2026(TextView line, int number, Reader& r) {
    const std::vector<Token> tokens = Tokens(line, 4);
    if (tokens.size() != 5 && tokens.size() != 6)
        return Fail({number, 5}, "expected points, first and last round, first and last player");
    const std::size_t at = tokens.size() - 5;
    if (at == 1 && !ParseTenths(tokens[0].text))
        return Fail({number, tokens[0].column}, "match points are not a number");
    AccelerationRecord a;
    a.at = {number, tokens[at].column};
    const auto tenths = ParseTenths(tokens[at].text);
    if (!tenths) return Fail(a.at, "acceleration points are not a number");
    a.tenths = *tenths;
    a.range = true;
    if (auto failure = ReadOrderedPair(tokens[at + 1], tokens[at + 2], number, true, a.firstRound,
                                       a.lastRound))
        return failure;
    if (auto failure =
            ReadOrderedPair(tokens[at + 3], tokens[at + 4], number, false, a.first.id, a.last.id))
        return failure;
    r.accelerations.push_back(a);
    return std::nullopt;
}

// 260: first and last round, then the players who must not meet.
Failure ReadForbidden2026(TextView line, int number, Reader& r) {
    const std::vector<Token> tokens = Tokens(line, 4);
    if (tokens.size() < 4)
        return Fail({number, 5}, "expected first and last round and two players or more");
    GroupRecord group{0, 0, {}, {number, 1}};
    if (auto failure =
            ReadOrderedPair(tokens[0], tokens[1], number, true, group.firstRound, group.lastRound))
        return failure;
    if (auto failure = ReadIds(tokens, 2, number, group.ids)) return failure;
    r.groups.push_back(std::move(group));
    return std::nullopt;
}

using RecordReader = Failure (*)(TextView, int, Reader&);

// Lines of any other code (tournament data we do not use, comments, other programs' extensions)
// are passed over.
RecordReader ReaderFor(std::string_view code) {
    struct Entry {
        std::string_view code;
        RecordReader read;
    };
    constexpr std::array<Entry, 14> entries = {{
        {"001", ReadPlayer},
        {"012", ReadName},
        {"XXR", ReadTotalRounds},
        {"142", ReadTotalRounds},
        {"XXC", ReadConfiguration},
        {"152", ReadInitialColour},
        {"XXS", ReadXxs},
        {"162", ReadScoring2026},
        {"XXA", ReadAccelerationXxa},
        {"250", ReadAcceleration2026},
        {"XXP", ReadForbiddenXxp},
        {"260", ReadForbidden2026},
        {"XXZ", ReadAbsentXxz},
        {"240", ReadByes2026},
    }};
    for (const Entry& entry : entries)
        if (entry.code == code) return entry.read;
    return nullptr;
}

Failure ReadLines(std::string_view bytes, Reader& reader) {
    if (bytes.size() > kMaxFileBytes) return Fail({1, 1}, "file larger than 512 MiB");
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    Text text;
    for (int number = 1; !bytes.empty(); ++number) {
        const std::string_view raw = TakeLine(bytes);
        const RecordReader read = ReaderFor(raw.substr(0, 3));
        if (read == nullptr) continue;
        if (raw.size() > kMaxLineBytes) return Fail({number, 1}, "line longer than 1 MiB");
        if (!DecodeUtf8(raw, text)) text = DecodeCp1252(raw);
        if (auto failure = read(text, number, reader)) return failure;
    }
    return std::nullopt;
}

// ---- Once every line is read ----

bool IsEmpty(const RoundCell& cell) {
    return cell.opponent == 0 && cell.colour == Colour::None && cell.result == ' ';
}

int LastUsedRound(const Player& p) {
    for (std::size_t r = p.rounds.size(); r > 0; --r)
        if (!IsEmpty(p.rounds[r - 1])) return static_cast<int>(r);
    return 0;
}

// A finished tournament is often written without XXR: its rounds are then the ones it holds.
Failure SettleTotalRounds(Tournament& t) {
    int used = 0;
    for (const Player& p : t.players)
        used = std::max(used, LastUsedRound(p));
    if (t.totalRounds == 0) {
        if (used == 0) return Fail({1, 1}, "XXR missing: the number of rounds is not given");
        t.totalRounds = used;
    }
    for (Player& p : t.players) {
        const int last = LastUsedRound(p);
        if (last > t.totalRounds)
            return Fail({p.line, BlockColumn(last)},
                        "round " + std::to_string(last) + " is past the " +
                            std::to_string(t.totalRounds) + " rounds of XXR");
        p.rounds.resize(static_cast<std::size_t>(t.totalRounds));
    }
    return std::nullopt;
}

// Half points a played result is worth by the usual scale, within its family: 1 = 0 for rated
// games, W D L for games not rated; -1 for anything else.
int HalfPoints(char result, std::string_view family) {
    const std::size_t at = family.find(result);
    return at == std::string_view::npos ? -1 : 2 - static_cast<int>(at);
}

// Each entry is one cell's result followed by the opponent's; "--" is a double forfeit. A game
// played may also give less than a point between the two (0-0, 1/2-0, 0-1/2): each player then
// has the result his own cell says. More than a point between them is a mistake.
bool ResultsAgree(char mine, char theirs) {
    constexpr std::array<std::string_view, 3> forfeits = {"+-", "-+", "--"};
    const std::array<char, 2> pair = {mine, theirs};
    const std::string_view both(pair.data(), pair.size());
    if (std::find(forfeits.begin(), forfeits.end(), both) != forfeits.end()) return true;
    for (const std::string_view family : {std::string_view("1=0"), std::string_view("WDL")}) {
        const int a = HalfPoints(mine, family), b = HalfPoints(theirs, family);
        if (a >= 0 && b >= 0) return a + b <= 2;
    }
    return false;
}

const Player* PlayerOf(const Reader& r, int id) {
    if (id < 1 || id > kMaxId) return nullptr;
    const int index = r.indexOfId[static_cast<std::size_t>(id)];
    return index < 0 ? nullptr : &r.tournament.players[static_cast<std::size_t>(index)];
}

Failure CheckGame(const Reader& r, const Player& p, int round) {
    const RoundCell& mine = p.rounds[static_cast<std::size_t>(round - 1)];
    const Where at{p.line, BlockColumn(round)};
    const Player* other = PlayerOf(r, mine.opponent);
    if (other == nullptr)
        return Fail(at, "opponent " + std::to_string(mine.opponent) + " is not a player");
    if (other == &p) return Fail(at, "a player cannot meet himself");
    const RoundCell& theirs = other->rounds[static_cast<std::size_t>(round - 1)];
    const std::string them =
        "player " + std::to_string(other->id) + " (line " + std::to_string(other->line) + ")";
    if (theirs.opponent != p.id) return Fail(at, them + " has another opponent in this round");
    if (theirs.colour != Opposite(mine.colour))
        return Fail({at.line, at.column + 5}, them + " has the same colour in this round");
    if (!ResultsAgree(mine.result, theirs.result))
        return Fail({at.line, at.column + 7}, "result does not match that of " + them);
    return std::nullopt;
}

Failure CheckOpponents(const Reader& r) {
    for (const Player& p : r.tournament.players)
        for (std::size_t i = 0; i < p.rounds.size(); ++i)
            if (p.rounds[i].opponent != 0)
                if (auto failure = CheckGame(r, p, static_cast<int>(i) + 1)) return failure;
    return std::nullopt;
}

bool IsAbsence(char result) { return result == 'Z' || result == 'H' || result == 'F'; }

void MarkAbsentFromCells(Tournament& t, int round) {
    const auto index = static_cast<std::size_t>(round - 1);
    for (const Player& p : t.players) {
        if (index >= p.rounds.size()) continue;
        const RoundCell& cell = p.rounds[index];
        if (cell.opponent == 0 && IsAbsence(cell.result)) {
            t.absent.insert(p.id);
            t.absentCode[p.id] = cell.result;
        }
    }
}

Failure CheckPlayer(const Reader& r, const IdRef& ref) {
    if (PlayerOf(r, ref.id) != nullptr) return std::nullopt;
    return Fail(ref.at, "player " + std::to_string(ref.id) + " does not exist");
}

// The round's own cells come first; a 240 record may repeat them but not contradict them. XXZ
// says only that the player is away, so it never overrides a bye's kind.
Failure ResolveByes(Reader& r, int round) {
    Tournament& t = r.tournament;
    for (const ByeRecord& bye : r.byes) {
        if (auto failure = CheckPlayer(r, bye.player)) return failure;
        if (bye.round != round) continue;
        const auto [known, added] = t.absentCode.emplace(bye.player.id, bye.code);
        if (!added && known->second != bye.code)
            return Fail(bye.player.at, "player " + std::to_string(bye.player.id) +
                                           " already has bye " + std::string(1, known->second) +
                                           " in this round");
        t.absent.insert(bye.player.id);
    }
    for (const IdRef& ref : r.absentIds) {
        if (auto failure = CheckPlayer(r, ref)) return failure;
        t.absent.insert(ref.id);
        t.absentCode.emplace(ref.id, 'Z');
    }
    return std::nullopt;
}

void AddPairs(const GroupRecord& group, std::vector<std::pair<int, int>>& pairs) {
    for (std::size_t i = 0; i < group.ids.size(); ++i)
        for (std::size_t j = i + 1; j < group.ids.size(); ++j) {
            const int a = group.ids[i].id;
            const int b = group.ids[j].id;
            if (a != b) pairs.emplace_back(std::min(a, b), std::max(a, b));
        }
}

// 260 records bind only the rounds they name: those that cover the round being paired count.
Failure ResolveForbidden(Reader& r, int round) {
    std::vector<std::pair<int, int>>& pairs = r.tournament.forbidden;
    long long expanded = 0;
    for (const GroupRecord& group : r.groups) {
        for (const IdRef& ref : group.ids)
            if (auto failure = CheckPlayer(r, ref)) return failure;
        if (group.firstRound != 0 && (round < group.firstRound || round > group.lastRound))
            continue;
        const auto n = static_cast<long long>(group.ids.size());
        expanded += n * (n - 1) / 2;
        if (expanded > kMaxExpanded) return Fail(group.at, "too many forbidden pairs");
        AddPairs(group, pairs);
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return std::nullopt;
}

// Rounds past the last one are dropped: no pairing will ask for them. A later record overrides
// an earlier one for the same player and round.
Failure ResolveAccelerations(Reader& r) {
    Tournament& t = r.tournament;
    std::vector<int> ids;
    for (const Player& p : t.players)
        ids.push_back(p.id);
    std::sort(ids.begin(), ids.end());
    long long expanded = 0;
    for (const AccelerationRecord& a : r.accelerations) {
        if (!a.range)
            if (auto failure = CheckPlayer(r, a.first)) return failure;
        const int lastRound = std::min(a.lastRound, t.totalRounds);
        if (a.firstRound > lastRound) continue;
        const auto from = std::lower_bound(ids.begin(), ids.end(), a.first.id);
        const auto to = std::upper_bound(ids.begin(), ids.end(), a.last.id);
        expanded += static_cast<long long>(to - from) * (lastRound - a.firstRound + 1);
        if (expanded > kMaxExpanded) return Fail(a.at, "too many acceleration entries");
        for (auto id = from; id != to; ++id)
            for (int round = a.firstRound; round <= lastRound; ++round)
                t.acceleration[*id][round] = a.tenths;
    }
    return std::nullopt;
}

Failure SettleScoring(Reader& r) {
    const Scoring& s = r.scoring;
    if (s.win[0] != s.win[1] || s.draw[0] != s.draw[1] || s.loss[0] != s.loss[1])
        return Fail(s.splitColours, "different points for White and Black are not supported");
    Tournament& t = r.tournament;
    t.points = s.points;
    t.points.win = s.win[0];
    t.points.draw = s.draw[0];
    t.points.loss = s.loss[0];
    t.pointSystemGiven = s.given;
    return std::nullopt;
}

// A blank result in a round already played stands for a zero-point bye; in the round being
// paired and later it only means nothing is known yet.
int CellPoints(const RoundCell& cell, const PointSystem& p, bool played) {
    switch (cell.result) {
    case '1':
    case 'W': return p.win;
    case '=':
    case 'D': return p.draw;
    case '0':
    case 'L': return p.loss;
    case '+': return p.forfeitWin;
    case '-': return p.forfeitLoss;
    case 'U': return p.pab;
    case 'F': return p.fullBye;
    case 'H': return p.halfBye;
    case 'Z': return p.zeroBye;
    default: return played ? p.zeroBye : 0;
    }
}

Failure CheckPoints(const Tournament& t, int round) {
    for (const Player& p : t.players) {
        int sum = 0;
        for (std::size_t i = 0; i < p.rounds.size(); ++i)
            sum += CellPoints(p.rounds[i], t.points, static_cast<int>(i) + 1 < round);
        if (sum != p.points)
            return Fail({p.line, 81}, "points " + FormatTenths(p.points) + " differ from the " +
                                          FormatTenths(sum) + " that the results give");
    }
    return std::nullopt;
}

Failure Resolve(Reader& r) {
    Tournament& t = r.tournament;
    if (t.players.empty()) return Fail({1, 1}, "no player line (001)");
    const int round = RoundToPair(t);
    if (auto failure = SettleTotalRounds(t)) return failure;
    if (auto failure = CheckOpponents(r)) return failure;
    MarkAbsentFromCells(t, round);
    if (auto failure = ResolveByes(r, round)) return failure;
    if (auto failure = ResolveForbidden(r, round)) return failure;
    if (auto failure = ResolveAccelerations(r)) return failure;
    if (auto failure = SettleScoring(r)) return failure;
    if (t.pointSystemGiven) return CheckPoints(t, round);
    return std::nullopt;
}

}  // namespace

std::string_view TakeTrfLine(std::string_view& rest) { return TakeLine(rest); }

std::u32string DecodeTrfLine(std::string_view raw) {
    Text text;
    if (!DecodeUtf8(raw, text)) text = DecodeCp1252(raw);
    return text;
}

std::variant<Tournament, TrfError> ReadTrf(std::string_view bytes) {
    Reader reader;
    if (auto failure = ReadLines(bytes, reader)) return *std::move(failure);
    if (auto failure = Resolve(reader)) return *std::move(failure);
    return std::move(reader.tournament);
}

}  // namespace dutch
