#include "model/Encoding.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

using namespace std::string_literals;

TEST(Encoding, EveryCodePageByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const auto back = Utf8ToCp1252(Cp1252ToUtf8(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Encoding, CodePageCharactersInUtf8) {
    const struct {
        std::string cp1252;
        std::string utf8;
    } cases[] = {
        {"A", "A"},
        {"\0"s, "\0"s},
        {"\x80", "\xE2\x82\xAC"}, // euro sign
        {"\x8A", "\xC5\xA0"},     // S with caron
        {"\x9F", "\xC5\xB8"},     // Y with diaeresis
        {"\x81", "\xC2\x81"},     // undefined in the code page: kept as the C1 control
        {"\xA0", "\xC2\xA0"},
        {"\xBD", "\xC2\xBD"}, // one half
        {"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"},
        {"\xFF", "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
    }
}

TEST(Encoding, RefusesWhatTheCodePageCannotHold) {
    const struct {
        const char* name;
        std::string utf8;
    } cases[] = {
        {"L with stroke", "Wa\xC5\x82\x65sa"},   {"arrow", "\xE2\x86\x92"},
        {"emoji", "\xF0\x9F\x98\x80"},           {"surrogate", "\xED\xA0\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), std::nullopt) << c.name;
}

TEST(Encoding, RefusesMalformedUtf8) {
    const struct {
        const char* name;
        std::string utf8;
    } cases[] = {
        {"two-byte sequence cut at the end", "abc\xC3"},
        {"three-byte sequence cut at the end", "\xE2\x82"},
        {"four-byte sequence cut at the end", "\xF0\x9F\x98"},
        {"lone continuation byte", "a\x80"},
        {"bad continuation byte", "\xC3\x41"},
        {"bad second continuation byte", "\xE2\x82\x41"},
        {"code page text taken for UTF-8", "caf\xE9"},
        {"invalid lead byte", "\xFF"},
        {"overlong slash", "\xC0\xAF"},
        {"overlong letter", "\xC1\x81"},
        {"overlong e acute", "\xE0\x83\xA9"},
        {"overlong euro sign", "\xF0\x82\x82\xAC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), std::nullopt) << c.name;
}

TEST(Encoding, ForDisplayReplacesOrKeepsInsteadOfRefusing) {
    const struct {
        const char* name;
        std::string utf8;
        std::string shown;
    } cases[] = {
        {"plain", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80"},
        {"outside the code page",
         "a\xE2\x86\x92"
         "b",
         "a?b"},
        {"four-byte character is one mark", "\xF0\x9F\x98\x80!", "?!"},
        {"code page bytes", "\xE9t\xE9", "\xE9t\xE9"},
        {"cut at the end", "ab\xC3", "ab\xC3"},
        {"bad continuation", "\xC3\x41", "\xC3\x41"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1252ForDisplay(c.utf8), c.shown) << c.name;
}

} // namespace
} // namespace kelo
