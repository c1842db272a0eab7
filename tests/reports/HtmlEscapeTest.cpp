#include <gtest/gtest.h>

#include <filesystem>

#include "reports/HtmlEscape.h"
#include "reports/OutputEncoding.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

TEST(HtmlEscape, DataIsShownAsText) {
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    for (const Case& c : {Case{"Dupont, Marie", "Dupont, Marie"},
                          Case{"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
                          Case{"Tom & Jerry", "Tom &amp; Jerry"}, Case{"O'Neil \"Bob\"", "O&#39;Neil &quot;Bob&quot;"},
                          Case{"\x8C"
                               "uvre \x80",
                               "\x8C"
                               "uvre \x80"}, // code page 1252 bytes pass through
                          Case{"", ""}})
        EXPECT_EQ(HtmlEscape(c.in), c.out) << c.in;
}

// 0x80..0x9F are the characters of code page 1252, not C1 controls.
TEST(OutputEncoding, Utf8MapsCodePage1252) {
    struct Case {
        std::string_view cp1252;
        std::string_view utf8;
    };
    for (const Case& c : {Case{"\x80", "\xE2\x82\xAC"}, Case{"\x8A", "\xC5\xA0"}, Case{"\x9C", "\xC5\x93"},
                          Case{"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"}, Case{"abc", "abc"}})
        EXPECT_EQ(ForOutput(c.cp1252, true), c.utf8);
    EXPECT_EQ(ForOutput("\x80", false), "\x80");
    EXPECT_STREQ(CharsetName(true), "utf-8");
    EXPECT_STREQ(CharsetName(false), "windows-1252");
}

TEST(OutputEncoding, ConvertsAFileInPlace) {
    test::TempDir dir;
    const auto file = dir / "page.html";
    test::WriteFile(file, "\x8C"
                          "uvre\r\n\x80 5\n");
    ASSERT_TRUE(ConvertFileToUtf8(file));
    EXPECT_EQ(test::ReadFile(file), "\xC5\x92uvre\r\n\xE2\x82\xAC 5\n");
    EXPECT_FALSE(ConvertFileToUtf8(dir / "missing.html"));
}

} // namespace
} // namespace kelo
