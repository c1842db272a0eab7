#include "model/Format.h"

#include <algorithm>
#include <array>

#include "model/Codes.h"
#include "model/TextUtil.h"

namespace kelo {
namespace {

struct ResultName {
    int code;
    const char* text;
};
// "½" is byte 0xBD in code page 1252.
constexpr std::array<ResultName, 14> kResults = {{
    {RES_NONE, "   -   "},
    {RES_LOSS_FF, "  0-1ff"},
    {RES_HALF_FF, "\xBD" "ff-\xBD" "ff"},
    {RES_WIN_FF, "1ff-0  "},
    {RES_DOUBLE_FF, "0ff-0ff"},
    {RES_BYE_0, " 0Bye  "},
    {RES_BYE_HALF, " \xBD" "Bye  "},
    {RES_BYE_1, " 1Bye  "},
    {RES_ZERO_HALF, "  0-\xBD  "},
    {RES_HALF_ZERO, "  \xBD-0  "},
    {RES_ZERO_ZERO, "  0-0  "},
    {RES_LOSS, "  0-1  "},
    {RES_DRAW, "  \xBD-\xBD  "},
    {RES_WIN, "  1-0  "},
}};

constexpr std::array<const char*, 11> kTitles = {"", "WCM", "WFM", "CM", "WIM", "FM", "WGM", "HM", "IM", "HG", "GM"};
constexpr std::array<const char*, 7> kFederations = {"----", "NATA", "NATB", "REGC", "REGE", "REGD", "FIDE"};
constexpr std::array<const char*, 9> kTypeKeys = {"_SWISS",     "_SWISS_DBL", "_SWISS_ACCELERE",
                                                  "_SWISS_321", "_ROBIN",     "_ROBIN_DBL",
                                                  "_ROBIN_AR",  "_SW_AMERICAIN", "_SW_AMERICAIN_DBL"};
constexpr std::array<const char*, kTieBreakCount> kTieBreakLong = {
    "_AUCUN",       "_BUCHOLTZ",    "_BUCHOLTZ_MED1", "_BUCHOLTZ_MED2", "_BUCHOLTZ_CUT1", "_BUCHOLTZ_CUT2",
    "_SONNEBORN",   "_CUMULATIF",   "_BETWEEN",       "_KOYA",          "_NB_VICTOIRES",  "_PERFORMANCE",
    "_ARO",         "_ARO_CUT",     "_BLACK_PLAYED",  "_BLACK_WINNED"};
constexpr std::array<const char*, kTieBreakCount> kTieBreakShort = {
    "_ABR_AUCUN",         "_ABR_BUCHOLTZ",      "_ABR_BUCHOLTZ_MED1", "_ABR_BUCHOLTZ_MED2",
    "_ABR_BUCHOLTZ_CUT1", "_ABR_BUCHOLTZ_CUT2", "_ABR_SONNEBORN",     "_ABR_CUMULATIF",
    "_ABR_BETWEEN",       "_ABR_KOYA",          "_ABR_NB_VICTOIRES",  "_ABR_PERFORMANCE",
    "_ABR_ARO",           "_ABR_ARO_CUT",       "_ABR_BLACK_PLAYED",  "_ABR_BLACK_WINNED"};

struct TitleSpelling {
    const char* text;
    int code;
};
constexpr std::array<TitleSpelling, 18> kTitleSpellings = {{
    {"c", 3}, {"CM", 3}, {"f", 5}, {"FM", 5}, {"g", 10}, {"GM", 10}, {"m", 8}, {"IM", 8}, {"HG", 9}, {"HM", 7},
    {"WC", 1}, {"WCM", 1}, {"WF", 2}, {"WFM", 2}, {"WG", 6}, {"WGM", 6}, {"WI", 4}, {"WIM", 4},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

} // namespace

std::string FormatPoints(int quarters) {
    // Extra points may be negative: the sign must not be lost for a half point. The
    // magnitude is taken wide, so the lowest int (a damaged file) has one too.
    const long long magnitude = quarters < 0 ? -static_cast<long long>(quarters) : quarters;
    return Format("%s%lld%s", quarters < 0 ? "-" : "", magnitude / 4, magnitude % 4 == 0 ? ".0" : ".5");
}

std::string FormatQuarterPoints(int quarters) {
    static constexpr std::array<const char*, 4> kFractions = {".00", ".25", ".50", ".75"};
    return Format("%2d%s", quarters / 4, kFractions[static_cast<std::size_t>(((quarters % 4) + 4) % 4)]);
}

std::string FormatTieBreak(int value, int tieBreakCode) {
    if (value == -1) return "-";
    const int code = NormaliseTieBreak(tieBreakCode);
    if (code >= TB_BUCHOLTZ && code <= TB_SONNEBORN) return FormatQuarterPoints(value);
    if (code >= TB_CUMULATIF && code <= TB_KOYA) return FormatPoints(value);
    return Format("%d", value);
}

std::string ResultText(int code, bool is321) {
    if (code == RES_BYE_0 && is321) return " ----- ";
    const auto* found =
        std::find_if(kResults.begin(), kResults.end(), [code](const ResultName& r) { return r.code == code; });
    return found == kResults.end() ? kResults[0].text : found->text;
}

int ParseResult(std::string_view text, ResultSide side) {
    const auto* found = std::find_if(kResults.begin() + 1, kResults.end(),
                                     [text](const ResultName& r) { return text == r.text; });
    if (found == kResults.end()) return RES_NONE;
    return side == ResultSide::White ? found->code : MirrorResult(found->code);
}

std::string ScoreText(int code, bool blankZero, bool swissFamily, int sw321Bye) {
    switch (code) {
    case RES_LOSS_FF: return "0ff";
    case RES_HALF_FF: return "\xBD" "ff";
    case RES_WIN_FF: return "1FF";
    case RES_DOUBLE_FF: return "0ff";
    case RES_BYE_0: return swissFamily ? Format("%dB", sw321Bye / 4) : "0B";
    case RES_BYE_HALF: return "\xBD" "B";
    case RES_BYE_1: return "1B";
    case RES_ZERO_HALF:
    case RES_ZERO_ZERO:
    case RES_LOSS: return blankZero ? " " : "0";
    case RES_HALF_ZERO:
    case RES_DRAW: return "\xBD";
    case RES_WIN: return "1";
    default: return "-";
    }
}

char FloatMark(int code) { return code == 1 ? '^' : code == -1 ? 'v' : '-'; }
const char* FloatMarkHtml(int code) { return code == 1 ? "&#9650" : code == -1 ? "&#9660" : "-"; }

const char* TitleText(int code) {
    return code >= 0 && code < static_cast<int>(kTitles.size()) ? kTitles[static_cast<std::size_t>(code)] : "n/a";
}

int TitleFromText(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    for (const TitleSpelling& t : kTitleSpellings)
        if (EqualsIgnoringCase(trimmed, t.text)) return t.code;
    return 0;
}

const char* SexText(int code) { return code == 1 ? "M" : code == 2 ? "F" : "-"; }
int SexFromText(std::string_view text) { return text == "F" ? 2 : 1; }

const char* FederationText(int code, bool fideHomolog) {
    if (fideHomolog) return "FIDE";
    return code >= 0 && code < static_cast<int>(kFederations.size()) ? kFederations[static_cast<std::size_t>(code)]
                                                                      : kFederations[0];
}

const char* TypeKey(int type) {
    return type >= 0 && type < static_cast<int>(kTypeKeys.size()) ? kTypeKeys[static_cast<std::size_t>(type)] : "???";
}

int NormaliseTieBreak(int code) { return code >= 0 && code < kTieBreakCount ? code : TB_AUCUN; }
const char* TieBreakShortKey(int code) { return kTieBreakShort[static_cast<std::size_t>(NormaliseTieBreak(code))]; }
const char* TieBreakLongKey(int code) { return kTieBreakLong[static_cast<std::size_t>(NormaliseTieBreak(code))]; }

} // namespace kelo
