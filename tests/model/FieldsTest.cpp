#include "model/Fields.h"

#include <gtest/gtest.h>

namespace kelo {
namespace {

using namespace std::string_literals;

TEST(FieldWriter, LittleEndianLayout) {
    FieldWriter w;
    w.WriteInt(0x01020304);
    w.WriteInt(-2);
    w.WriteShort(0x0102);
    w.WriteShort(-2);
    w.WriteByte(0xAB);
    w.WriteText("");
    w.WriteText("Ab");
    EXPECT_EQ(w.bytes(), "\x04\x03\x02\x01"
                         "\xFE\xFF\xFF\xFF"
                         "\x02\x01"
                         "\xFE\xFF"
                         "\xAB"
                         "\0\0\0\0"
                         "\x02\0\0\0Ab"s);
}

TEST(FieldReader, ReadsBackWhatWasWritten) {
    FieldWriter w;
    w.WriteText("Open 2024");
    w.WriteInt(-123456);
    w.WriteInt(INT32_MIN);
    w.WriteShort(INT16_MIN);
    w.WriteShort(-1);
    w.WriteByte(255);
    w.WriteText("");
    w.WriteText("\xE9t\xE9");

    FieldReader r(w.bytes());
    std::string text = "stale";
    std::int32_t i1 = 0, i2 = 0;
    std::int16_t s1 = 0, s2 = 0;
    std::uint8_t b = 0;
    ASSERT_TRUE(r.ReadText(text));
    EXPECT_EQ(text, "Open 2024");
    ASSERT_TRUE(r.ReadInt(i1) && r.ReadInt(i2) && r.ReadShort(s1) && r.ReadShort(s2) && r.ReadByte(b));
    EXPECT_EQ(i1, -123456);
    EXPECT_EQ(i2, INT32_MIN);
    EXPECT_EQ(s1, INT16_MIN);
    EXPECT_EQ(s2, -1);
    EXPECT_EQ(b, 255);
    ASSERT_TRUE(r.ReadText(text));
    EXPECT_EQ(text, "");
    ASSERT_TRUE(r.ReadText(text));
    EXPECT_EQ(text, "\xE9t\xE9");
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(FieldReader, TextStopsAtItsFirstZeroByte) {
    FieldWriter w;
    w.WriteText("ab\0cd"s);
    w.WriteInt(7);
    FieldReader r(w.bytes());
    std::string text;
    std::int32_t next = 0;
    ASSERT_TRUE(r.ReadText(text));
    EXPECT_EQ(text, "ab");
    ASSERT_TRUE(r.ReadInt(next));
    EXPECT_EQ(next, 7); // the bytes after the zero were consumed
}

TEST(FieldReader, LongTextIsCutButTheNextFieldStaysInStep) {
    for (const std::size_t length : {kMaxStoredText - 1, kMaxStoredText, kMaxStoredText + 1, std::size_t{5000}}) {
        std::string stored(length, 'x');
        stored.back() = 'y';
        FieldWriter w;
        w.WriteText(stored);
        w.WriteInt(99);
        FieldReader r(w.bytes());
        std::string text;
        std::int32_t next = 0;
        ASSERT_TRUE(r.ReadText(text)) << length;
        EXPECT_EQ(text, stored.substr(0, 1024)) << length;
        ASSERT_TRUE(r.ReadInt(next)) << length;
        EXPECT_EQ(next, 99) << length;
    }
}

TEST(FieldReader, UntrustworthyLengthsFail) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"negative length", "\xFF\xFF\xFF\xFF"
                            "abcd"s},
        {"most negative length", "\0\0\0\x80"
                                 "abcd"s},
        {"length past the end", "\x0A\0\0\0"
                                "abc"s},
        {"huge length", "\xFF\xFF\xFF\x7F"
                        "abc"s},
        {"length cut short", "\x02\0"s},
        {"nothing", ""s},
    };
    for (const auto& c : cases) {
        FieldReader r(c.bytes);
        std::string text;
        EXPECT_FALSE(r.ReadText(text)) << c.name;
        EXPECT_LE(text.size(), 3u) << c.name;
    }
}

TEST(FieldReader, ShortReadsFailAndKeepTheTarget) {
    std::int32_t i = 11;
    std::int16_t s = 22;
    std::uint8_t b = 33;

    const std::string three = "\1\2\3"s;
    FieldReader threeBytes(three);
    EXPECT_FALSE(threeBytes.ReadInt(i));
    EXPECT_EQ(i, 11);

    const std::string one = "\1"s;
    FieldReader oneByte(one);
    EXPECT_FALSE(oneByte.ReadShort(s));
    EXPECT_EQ(s, 22);
    ASSERT_TRUE(oneByte.ReadByte(b));
    EXPECT_EQ(b, 1);
    b = 33;
    EXPECT_FALSE(oneByte.ReadByte(b));
    EXPECT_EQ(b, 33);
}

} // namespace
} // namespace kelo
