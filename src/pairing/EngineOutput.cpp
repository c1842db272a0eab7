#include "pairing/EngineOutput.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "model/TextUtil.h"
#include "pairing/RoundEntries.h"

namespace kelo {
namespace {

// An engine's answer for 3000 players is a few tens of kilobytes.
constexpr std::size_t kMaxAnswerBytes = 16u << 20;
constexpr long long kNumberCeiling = 1'000'000;

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One "%d": blanks, an optional sign, digits (kept far below overflow); false when no digit follows.
bool NextInt(std::string_view text, std::size_t& pos, int& value) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    std::size_t p = pos;
    const bool negative = p < text.size() && text[p] == '-';
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) ++p;
    if (p >= text.size() || !IsDigit(text[p])) return false;
    long long number = 0;
    for (; p < text.size() && IsDigit(text[p]); ++p) number = std::min(number * 10 + (text[p] - '0'), kNumberCeiling);
    value = static_cast<int>(negative ? -number : number);
    pos = p;
    return true;
}

std::optional<int> WholeInt(std::string_view text) {
    std::size_t pos = 0;
    int value = 0;
    return NextInt(text, pos, value) ? std::optional<int>(value) : std::nullopt;
}

// "1,5" as quarter points (6); the decimals count in quarters rounded down.
std::optional<int> DecimalCommaQuarters(std::string_view text) {
    text = Trim(text);
    std::size_t pos = 0;
    int whole = 0;
    if (!NextInt(text, pos, whole)) return std::nullopt;
    int decimals = 0;
    int scale = 1;
    if (pos < text.size() && text[pos] == ',')
        for (++pos; pos < text.size() && IsDigit(text[pos]) && scale < 10000; ++pos) {
            decimals = decimals * 10 + (text[pos] - '0');
            scale *= 10;
        }
    const int fraction = decimals * 4 / scale;
    return whole * 4 + (text.front() == '-' ? -fraction : fraction);
}

// The triangles U+25B2 and U+25BC differ in their third UTF-8 byte.
std::optional<int> FloatMark(std::string_view field) {
    field = Trim(field);
    if (field.size() < 3) return std::nullopt;
    switch (static_cast<unsigned char>(field[2])) {
    case 0xB2: return 1;
    case 0xBC: return -1;
    default: return std::nullopt;
    }
}

std::optional<std::size_t> FloatColumn(std::string_view header) {
    const std::vector<std::string_view> fields = SplitAt(header, '\t');
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (Trim(fields[i]) == "-1R") return i;
    return std::nullopt;
}

bool InGroup(int start, int groupSize) { return start >= 1 && start <= groupSize; }

JOUEUR* PlayerAt(const EngineGroup& group, int start) {
    return InGroup(start, static_cast<int>(group.players.size())) ? group.players[static_cast<std::size_t>(start - 1)]
                                                                   : nullptr;
}

RONDE EntryOfRound(const JOUEUR& p, int round) {
    return p.HasRound(round - 1) ? p.Rondes[static_cast<std::size_t>(round - 1)] : RONDE{};
}

void WriteGame(JOUEUR& p, int round, int table, int opponent, int colour) {
    RONDE e = EntryOfRound(p, round);
    e.Ronde = round;
    e.Table = table;
    e.Advers = opponent;
    e.Result = RES_NONE;
    e.Color = colour;
    e.Float = 0;
    WriteEntry(p, round, e);
}

void WriteBye(JOUEUR& p, int round, int byeResult) {
    RONDE e = EntryOfRound(p, round);
    e.Ronde = round;
    e.Table = TABLE_BYE;
    e.Advers = -1;
    e.Result = byeResult;
    e.Color = 0;
    e.Float = 0;
    WriteEntry(p, round, e);
}

} // namespace

EnginePairs ParseEnginePairs(std::string_view text, int groupSize) {
    const std::vector<std::string_view> lines = SplitAt(text, '\n');
    const std::optional<int> count = WholeInt(Trim(lines.front()));
    if (!count || *count < 0) return {};
    if (*count == 0) return {PairsStatus::NoPairing, {}};
    EnginePairs answer{PairsStatus::Paired, {}};
    std::vector<bool> paired(static_cast<std::size_t>(std::max(groupSize, 0)) + 1, false);
    int pairLines = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = Trim(lines[i]);
        if (line.empty()) continue;
        std::size_t pos = 0;
        EnginePair pair;
        if (!NextInt(line, pos, pair.white) || !NextInt(line, pos, pair.black)) return {};
        ++pairLines;
        if (!InGroup(pair.white, groupSize) || (pair.black != 0 && !InGroup(pair.black, groupSize))) continue;
        for (const int start : {pair.white, pair.black}) {
            if (start == 0) continue;
            if (paired[static_cast<std::size_t>(start)]) return {};
            paired[static_cast<std::size_t>(start)] = true;
        }
        answer.pairs.push_back(pair);
    }
    if (pairLines != *count) return {};
    return answer;
}

std::vector<CheckListLine> ParseEngineCheckList(std::string_view text, int groupSize) {
    const std::vector<std::string_view> lines = SplitAt(text, '\n');
    const std::optional<std::size_t> floatColumn = FloatColumn(lines.front());
    std::vector<CheckListLine> result;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = SplitAt(lines[i], '\t');
        const std::optional<int> start = WholeInt(fields.front());
        if (!start || !InGroup(*start, groupSize)) continue;
        CheckListLine line{*start, std::nullopt, std::nullopt};
        if (fields.size() > 1) line.virtualPoints = DecimalCommaQuarters(fields[1]);
        if (floatColumn && *floatColumn < fields.size()) line.floatMark = FloatMark(fields[*floatColumn]);
        result.push_back(line);
    }
    return result;
}

std::optional<std::string> ReadAnswerFile(const std::filesystem::path& path, int& error) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        error = errno != 0 ? errno : ENOENT;
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        if (text.size() + got > kMaxAnswerBytes) {
            error = EFBIG;
            return std::nullopt;
        }
        text.append(buffer, got);
    }
    error = 0;
    return text;
}

TableCounters FirstTables(const TournamentHeader& h) { return {h.FirstTable, HANDY_TABLE_SET + 1}; }

void ReadEnginePairs(Tournament& t, const EngineGroup& group, const std::vector<EnginePair>& pairs,
                     TableCounters& tables) {
    const int round = t.RondesJouees;
    for (const EnginePair& pair : pairs) {
        JOUEUR* white = PlayerAt(group, pair.white);
        JOUEUR* black = PlayerAt(group, pair.black);
        if (white == nullptr) continue;
        if (pair.black == 0) {
            WriteBye(*white, round, ByeResult(t.hdr));
            continue;
        }
        if (black == nullptr) continue;
        int& counter = white->HandyTable != 0 || black->HandyTable != 0 ? tables.handy : tables.ordinary;
        const int table = counter++;
        WriteGame(*white, round, table, black->Ni, 1);
        WriteGame(*black, round, table, white->Ni, -1);
    }
}

void ReadEngineCheckList(Tournament& t, const EngineGroup& group, const std::vector<CheckListLine>& lines) {
    const int round = t.RondesJouees;
    for (const CheckListLine& line : lines) {
        JOUEUR* p = PlayerAt(group, line.start);
        if (p == nullptr || !p->HasRound(round - 1)) continue;
        RONDE& e = p->Rondes[static_cast<std::size_t>(round - 1)];
        if (IsAccelerated(t.hdr.Type) && line.virtualPoints) e.XtrPt = *line.virtualPoints;
        if (line.floatMark) e.Float = *line.floatMark;
    }
}

} // namespace kelo
