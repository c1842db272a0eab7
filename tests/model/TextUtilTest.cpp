#include "model/TextUtil.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

TEST(TextUtilTrim, DropsBlanksAtBothEndsOnly) {
    EXPECT_EQ(Trim(" \t Open  2024 \r\n"), "Open  2024");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(TrimCopy("\vx\f"), "x");

    std::string text = "  Dupont, Jean ";
    TrimInPlace(text);
    EXPECT_EQ(text, "Dupont, Jean");
    TrimInPlace(text);
    EXPECT_EQ(text, "Dupont, Jean");
}

TEST(TextUtilCleanFileName, RemovesEveryCharacterOfTheSet) {
    const TextCase cases[] = {
        {"Open (A) 2024.", "Open A 2024"},
        {"a\\b\"c'd/e:f*g?h<i>j|k", "abcdefghijk"},
        {"[x]{y}&z@1#2\xB0"
         "3$4.5",
         "xyz12345"},
        {"Caf\xE9 - 1er tour", "Caf\xE9 - 1er tour"}, // accents, blanks and hyphens stay
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanFileName(c.input), c.expected) << c.input;
}

TEST(TextUtilEscapeUrl, EscapesTheSetAsLowerCaseHex) {
    const TextCase cases[] = {
        {"a b&c", "a b%26c"},
        {"100%", "100%25"},
        {"\xB0", "%b0"},
        {"=^~+", "%3d%5e%7e%2b"},
        {"\\\"'/:*?<>|", "%5c%22%27%2f%3a%2a%3f%3c%3e%7c"},
        {"[]{}@#$", "%5b%5d%7b%7d%40%23%24"},
        {"(x).y", "(x).y"}, // parentheses and full stop are kept in URLs
        {"\xE9", "\xE9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeUrl(c.input), c.expected) << c.input;
}

TEST(TextUtilFoldAccents, MapsAccentsAndSpellsOutUmlauts) {
    const TextCase cases[] = {
        {"M\xFCller \xC9ric", "Mueller Eric"},
        {"Stra\xDF"
         "e",
         "Strasse"},
        {"\xC4\xD6\xDC\xE4\xF6\xFC", "AEOEUEaeoeue"},
        {"\xC5\xD8\xF8\xFF\xD1\xF1\xC7\xE7", "AOoyNnCc"},
        {"\xC0\xE0\xC8\xE8\xCC\xEC\xD2\xF2\xD9\xF9", "AaEeIiOoUu"},
        {"\xC6\xE6\xDD", "\xC6\xE6\xDD"}, // letters outside the map stay
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoldAccents(c.input), c.expected) << c.input;
}

TEST(TextUtilToLower, LowersLettersOnly) {
    std::string text = "@AZ[`az{ Open-2024";
    ToLower(text);
    EXPECT_EQ(text, "@az[`az{ open-2024");
}

TEST(TextUtilExportFileName, CutsBeforeTheLastFullStop) {
    EXPECT_EQ(ExportFileName("Open 2024", ".txt"), "Open 2024.txt");
    EXPECT_EQ(ExportFileName("Open v1.2", ".txt"), "Open v1.txt");
    EXPECT_EQ(ExportFileName("a.b.c", ".json"), "a.b.json");
    EXPECT_EQ(ExportFileName("", ".pgn"), ".pgn");
}

TEST(TextUtilDates, YearFirstToDayFirst) {
    const TextCase cases[] = {
        {"2024/01/15", "15/01/2024"},
        {"2024-1-5", "05/01/2024"},
        {"1999.12.31", "31/12/1999"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToDayFirst(c.input), c.expected) << c.input;
}

TEST(TextUtilDates, CompactAndStripped) {
    EXPECT_EQ(CompactToIso("20240115"), "2024-01-15");
    EXPECT_EQ(StripDateSeparators("15/01/2024"), "15012024");
    EXPECT_EQ(StripDateSeparators("2024-01-15"), "20240115");
    EXPECT_EQ(StripDateSeparators("1.2 3"), "1.2 3");
}

TEST(TextUtilScanThreeNumbers, ReadsLikeScanfWithSingleSeparators) {
    struct Case {
        const char* input;
        int read;
        int a, b, c; // 7 stands for "left as it was"
    };
    const Case cases[] = {
        {"2024/01/15", 3, 2024, 1, 15},
        {"-5.+3.-2", 3, -5, 3, -2},
        {" 1  2 3", 3, 1, 2, 3}, // a number skips the blanks before it
        {"12", 1, 12, 7, 7},
        {"12/", 1, 12, 7, 7},
        {"7//8", 1, 7, 7, 7},  // one separator only
        {"7 / 8", 1, 7, 7, 7}, // the blank is the separator, "/" is no number
        {"1/2/x", 2, 1, 2, 7},
        {"x1", 0, 7, 7, 7},
        {"", 0, 7, 7, 7},
    };
    for (const auto& c : cases) {
        int a = 7, b = 7, d = 7;
        EXPECT_EQ(ScanThreeNumbers(c.input, a, b, d), c.read) << c.input;
        EXPECT_EQ(a, c.a) << c.input;
        EXPECT_EQ(b, c.b) << c.input;
        EXPECT_EQ(d, c.c) << c.input;
    }
}

TEST(TextUtilLeadingInt, ReadsLikeAtoi) {
    const struct {
        const char* input;
        int value;
    } cases[] = {
        {"42", 42}, {"  42abc", 42}, {"-7", -7}, {"+3", 3}, {"0012", 12}, {"abc", 0}, {"", 0}, {"- 5", 0}, {"3.9", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingInt(c.input), c.value) << c.input;
}

TEST(TextUtilFormat, FormatsAnyLength) {
    EXPECT_EQ(Format("%s-%03d|%2d|%-3s|", "R", 7, 5, "x"), "R-007| 5|x  |");
    EXPECT_EQ(Format("%s", ""), "");
    const std::string longText(5000, 'x');
    EXPECT_EQ(Format("<%s>", longText.c_str()), "<" + longText + ">");
}

} // namespace
} // namespace kelo
