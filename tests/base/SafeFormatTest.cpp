// Formats from language files are filled without printf.

#include <gtest/gtest.h>

#include "base/SafeFormat.h"

namespace kelo {
namespace {

TEST(FillFormat, ConversionsTakeTheArgumentsInOrder) {
    struct Case {
        const char* format;
        std::initializer_list<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {"%d rounds for %d players", {"9", "7"}, "9 rounds for 7 players"},
        {"Category %s", {"-1800"}, "Category -1800"},
        {"%3d%% done", {"50"}, "50% done"},
        {"%s %s %s", {"a"}, "a  "},          // a conversion without argument is left out
        {"%ld%p%x", {"1", "2", "3"}, "123"}, // every conversion is only a place for text
        {"%n", {"1"}, "%n"},                 // not one of ours: shown as it is
        {"100%", {}, "100%"},
        {"50% off", {}, "50% off"},
        {"100 % des joueurs %d", {"7"}, "100 % des joueurs 7"},
        {"no conversion", {"unused"}, "no conversion"},
    };
    for (const Case& c : cases) EXPECT_EQ(FillFormat(c.format, c.args), c.expected) << c.format;
}

} // namespace
} // namespace kelo
