#include "model/Format.h"

#include <gtest/gtest.h>

#include <climits>

#include "model/Codes.h"

namespace kelo {
namespace {

TEST(FormatPoints, WholeOrHalf) {
    const struct {
        int quarters;
        const char* points;
        const char* quarterPoints;
    } cases[] = {
        {0, "0.0", " 0.00"},   {1, "0.5", " 0.25"},      {2, "0.5", " 0.50"}, {3, "0.5", " 0.75"},
        {4, "1.0", " 1.00"},   {6, "1.5", " 1.50"},      {9, "2.5", " 2.25"}, {45, "11.5", "11.25"},
        {40, "10.0", "10.00"}, {403, "100.5", "100.75"},
    };
    EXPECT_EQ(FormatPoints(-2), "-0.5") << "negative extra points keep their sign";
    EXPECT_EQ(FormatPoints(-8), "-2.0");
    EXPECT_EQ(FormatPoints(INT_MIN), "-536870912.0") << "a damaged file's lowest value, not an endless recursion";
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPoints(c.quarters), c.points) << c.quarters;
        EXPECT_EQ(FormatQuarterPoints(c.quarters), c.quarterPoints) << c.quarters;
    }
}

TEST(FormatTieBreak, ByMethod) {
    const struct {
        int value;
        int code;
        const char* text;
    } cases[] = {
        {9, TB_BUCHOLTZ, " 2.25"},
        {9, TB_BUCHOLTZ_CUT2, " 2.25"},
        {9, TB_SONNEBORN, " 2.25"},
        {9, TB_CUMULATIF, "2.5"},
        {8, TB_KOYA, "2.0"},
        {6, TB_BETWEEN, "1.5"},
        {9, TB_NB_VICTOIRES, "9"},
        {2150, TB_PERFORMANCE, "2150"},
        {9, TB_AUCUN, "9"},
        {9, TB_BLACK_WINNED, "9"},
        {9, 16, "9"},
        {9, -3, "9"},
        {-1, TB_BUCHOLTZ, "-"},
        {-1, TB_CUMULATIF, "-"},
        {-1, TB_PERFORMANCE, "-"},
        {-1, TB_AUCUN, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTieBreak(c.value, c.code), c.text) << c.value << " / " << c.code;
}

// Every result with its text, and the code the same text gives from the second player's side.
struct ResultRow {
    int code;
    const char* text;
    int mirrored;
};
constexpr ResultRow kResultRows[] = {
    {RES_LOSS_FF, "  0-1ff", RES_WIN_FF},
    {RES_HALF_FF,
     "\xBD"
     "ff-\xBD"
     "ff",
     RES_HALF_FF},
    {RES_WIN_FF, "1ff-0  ", RES_LOSS_FF},
    {RES_DOUBLE_FF, "0ff-0ff", RES_DOUBLE_FF},
    {RES_BYE_0, " 0Bye  ", RES_BYE_0},
    {RES_BYE_HALF,
     " \xBD"
     "Bye  ",
     RES_BYE_HALF},
    {RES_BYE_1, " 1Bye  ", RES_BYE_1},
    {RES_ZERO_HALF, "  0-\xBD  ", RES_HALF_ZERO},
    {RES_HALF_ZERO, "  \xBD-0  ", RES_ZERO_HALF},
    {RES_ZERO_ZERO, "  0-0  ", RES_ZERO_ZERO},
    {RES_LOSS, "  0-1  ", RES_WIN},
    {RES_DRAW, "  \xBD-\xBD  ", RES_DRAW},
    {RES_WIN, "  1-0  ", RES_LOSS},
};

TEST(ResultText, EveryCode) {
    EXPECT_EQ(ResultText(RES_NONE), "   -   ");
    for (const auto& r : kResultRows) {
        EXPECT_EQ(ResultText(r.code), r.text) << r.code;
        EXPECT_EQ(ResultText(r.code).size(), 7u) << r.code;
    }
}

TEST(ResultText, UnknownOrSeveralBitsShowNothing) {
    for (const int code : {RES_WIN | RES_LOSS, RES_BYE_1 | RES_WIN, 3, 128, 2048, 32768, -1, 0x7FFF})
        EXPECT_EQ(ResultText(code), "   -   ") << code;
}

TEST(ResultText, ByeWorthNothingIn321) {
    EXPECT_EQ(ResultText(RES_BYE_0, true), " ----- ");
    EXPECT_EQ(ResultText(RES_BYE_1, true), " 1Bye  ");
    EXPECT_EQ(ResultText(RES_WIN, true), "  1-0  ");
    EXPECT_EQ(ResultText(RES_NONE, true), "   -   ");
}

TEST(ParseResult, FromEitherSide) {
    for (const auto& r : kResultRows) {
        EXPECT_EQ(ParseResult(r.text, ResultSide::White), r.code) << r.text;
        EXPECT_EQ(ParseResult(r.text, ResultSide::Black), r.mirrored) << r.text;
    }
}

TEST(ParseResult, AnyOtherTextIsNoResult) {
    for (const char* text : {"   -   ", " ----- ", "1-0", "  1-0 ", " 1-0   ", "  1-0  x", "  1/2  ", "", "  L-0  "}) {
        EXPECT_EQ(ParseResult(text, ResultSide::White), RES_NONE) << '"' << text << '"';
        EXPECT_EQ(ParseResult(text, ResultSide::Black), RES_NONE) << '"' << text << '"';
    }
}

TEST(ScoreText, ThisPlayersScore) {
    const struct {
        int code;
        const char* text;
        const char* blankZero;
    } cases[] = {
        {RES_LOSS_FF, "0ff", "0ff"},
        {RES_HALF_FF,
         "\xBD"
         "ff",
         "\xBD"
         "ff"},
        {RES_WIN_FF, "1FF", "1FF"},
        {RES_DOUBLE_FF, "0ff", "0ff"},
        {RES_BYE_HALF,
         "\xBD"
         "B",
         "\xBD"
         "B"},
        {RES_BYE_1, "1B", "1B"},
        {RES_ZERO_HALF, "0", " "},
        {RES_ZERO_ZERO, "0", " "},
        {RES_LOSS, "0", " "},
        {RES_HALF_ZERO, "\xBD", "\xBD"},
        {RES_DRAW, "\xBD", "\xBD"},
        {RES_WIN, "1", "1"},
        {RES_NONE, "-", "-"},
        {RES_WIN | RES_LOSS, "-", "-"},
        {128, "-", "-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScoreText(c.code, false, false, 8), c.text) << c.code;
        EXPECT_EQ(ScoreText(c.code, true, false, 8), c.blankZero) << c.code;
        EXPECT_EQ(ScoreText(c.code, false, true, 8), c.text) << c.code; // only the zero bye depends on the family
    }
}

TEST(ScoreText, ZeroByeInTheSwissFamilyShowsTheByePoints) {
    EXPECT_EQ(ScoreText(RES_BYE_0, false, false, 8), "0B");
    EXPECT_EQ(ScoreText(RES_BYE_0, true, false, 8), "0B");
    EXPECT_EQ(ScoreText(RES_BYE_0, false, true, 8), "2B");
    EXPECT_EQ(ScoreText(RES_BYE_0, false, true, 12), "3B");
    EXPECT_EQ(ScoreText(RES_BYE_0, false, true, 0), "0B");
}

TEST(FloatMark, UpDownNone) {
    EXPECT_EQ(FloatMark(1), '^');
    EXPECT_EQ(FloatMark(-1), 'v');
    EXPECT_EQ(FloatMark(0), '-');
    EXPECT_EQ(FloatMark(2), '-');
    EXPECT_STREQ(FloatMarkHtml(1), "&#9650");
    EXPECT_STREQ(FloatMarkHtml(-1), "&#9660");
    EXPECT_STREQ(FloatMarkHtml(0), "-");
}

TEST(TitleText, EveryCode) {
    const char* const titles[] = {"", "WCM", "WFM", "CM", "WIM", "FM", "WGM", "HM", "IM", "HG", "GM"};
    for (int code = 0; code <= 10; ++code)
        EXPECT_STREQ(TitleText(code), titles[code]) << code;
    EXPECT_STREQ(TitleText(11), "n/a");
    EXPECT_STREQ(TitleText(99), "n/a");
}

TEST(TitleFromText, TrimmedAndCaseBlind) {
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"c", 3},  {"CM", 3},  {"f", 5},     {"FM", 5},  {"g", 10},  {"GM", 10},      {"m", 8},  {"IM", 8},
        {"HG", 9}, {"HM", 7},  {"WC", 1},    {"WCM", 1}, {"WF", 2},  {"WFM", 2},      {"WG", 6}, {"WGM", 6},
        {"WI", 4}, {"WIM", 4}, {" gm ", 10}, {"wim", 4}, {"C", 3},   {"\tFm\r\n", 5}, {"", 0},   {"  ", 0},
        {"i", 0},  {"GMX", 0}, {"G M", 0},   {"W", 0},   {"n/a", 0}, {"WGMM", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleFromText(c.text), c.code) << '"' << c.text << '"';
}

TEST(SexText, Codes) {
    EXPECT_STREQ(SexText(0), "-");
    EXPECT_STREQ(SexText(1), "M");
    EXPECT_STREQ(SexText(2), "F");
    EXPECT_STREQ(SexText(3), "-");
    EXPECT_EQ(SexFromText("F"), 2);
    EXPECT_EQ(SexFromText("M"), 1);
    EXPECT_EQ(SexFromText(""), 1);
}

TEST(FederationText, CodesAndFideHomologation) {
    const char* const names[] = {"----", "NATA", "NATB", "REGC", "REGE", "REGD", "FIDE"};
    for (int code = 0; code <= 6; ++code)
        EXPECT_STREQ(FederationText(code, false), names[code]) << code;
    EXPECT_STREQ(FederationText(7, false), "----");
    EXPECT_STREQ(FederationText(-1, false), "----");
    for (const int code : {0, 1, 5, 7, -1})
        EXPECT_STREQ(FederationText(code, true), "FIDE") << code;
}

TEST(TypeKey, KnownTypesAndUnknown) {
    const char* const keys[] = {"_SWISS",     "_SWISS_DBL", "_SWISS_ACCELERE", "_SWISS_321",       "_ROBIN",
                                "_ROBIN_DBL", "_ROBIN_AR",  "_SW_AMERICAIN",   "_SW_AMERICAIN_DBL"};
    for (int type = SWISS; type <= SW_AMERICAIN_DBL; ++type)
        EXPECT_STREQ(TypeKey(type), keys[type]) << type;
    EXPECT_STREQ(TypeKey(9), "???");
    EXPECT_STREQ(TypeKey(-1), "???");
}

TEST(TieBreakKeys, OutsideTheTableReadsAsNone) {
    const struct {
        int code;
        int normalised;
        const char* shortKey;
        const char* longKey;
    } cases[] = {
        {TB_AUCUN, TB_AUCUN, "_ABR_AUCUN", "_AUCUN"},
        {TB_BUCHOLTZ, TB_BUCHOLTZ, "_ABR_BUCHOLTZ", "_BUCHOLTZ"},
        {TB_BUCHOLTZ_CUT1, TB_BUCHOLTZ_CUT1, "_ABR_BUCHOLTZ_CUT1", "_BUCHOLTZ_CUT1"},
        {TB_NB_VICTOIRES, TB_NB_VICTOIRES, "_ABR_NB_VICTOIRES", "_NB_VICTOIRES"},
        {TB_ARO_CUT, TB_ARO_CUT, "_ABR_ARO_CUT", "_ARO_CUT"},
        {TB_BLACK_WINNED, TB_BLACK_WINNED, "_ABR_BLACK_WINNED", "_BLACK_WINNED"},
        {16, TB_AUCUN, "_ABR_AUCUN", "_AUCUN"},
        {-1, TB_AUCUN, "_ABR_AUCUN", "_AUCUN"},
        {1000, TB_AUCUN, "_ABR_AUCUN", "_AUCUN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormaliseTieBreak(c.code), c.normalised) << c.code;
        EXPECT_STREQ(TieBreakShortKey(c.code), c.shortKey) << c.code;
        EXPECT_STREQ(TieBreakLongKey(c.code), c.longKey) << c.code;
    }
}

} // namespace
} // namespace kelo
