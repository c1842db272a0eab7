// The shipped language files: complete for every key the program uses, the same
// keys in every language, and code page 1252 throughout.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "commands/MenuTree.h"
#include "base/Translator.h"
#include "model/Encoding.h"
#include "support/TestHome.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

const char* const kLanguages[] = {"fr", "en", "nl"};

fs::path LanguageFile(const std::string& kind, const std::string& code) {
    return fs::path(KELO_SOURCE_DATA_DIR) / "Languages" / ("Kelo." + kind + "." + code + ".ini");
}

std::set<std::string> KeysOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::set<std::string> keys;
    for (auto& [key, text] : ParseLanguageLines(in)) keys.insert(key);
    return keys;
}

// Keys the program passes to the translation: every literal "_KEY" of the sources,
// the menu keys, and the first key of every numbered family ("_X_%02d" -> "_X_01").
std::set<std::string> KeysUsedByTheProgram() {
    std::set<std::string> keys;
    const std::regex literal("\"(_[A-Z][A-Z0-9_.%a-z]*)\"");
    for (const auto& entry : fs::recursive_directory_iterator(KELO_SOURCE_DIR)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string source = test::ReadFile(entry.path());
        for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
            std::string key = (*it)[1];
            if (const auto percent = key.find('%'); percent != std::string::npos) {
                char first[16];
                std::snprintf(first, sizeof first, key.substr(percent).c_str(), 1, 1, 1);
                key = key.substr(0, percent) + first;
            }
            if (key.back() != '_') keys.insert(key); // a prefix, not a key
        }
    }
    for (const std::string& key : MenuKeys(MainMenu())) keys.insert(key);
    return keys;
}

TEST(ShippedLanguageFiles, EveryLanguageHasTheSameKeys) {
    for (const char* kind : {"Lang", "Tooltip"}) {
        const std::set<std::string> french = KeysOf(LanguageFile(kind, "fr"));
        EXPECT_FALSE(french.empty()) << kind;
        for (const char* code : kLanguages) {
            const std::set<std::string> keys = KeysOf(LanguageFile(kind, code));
            std::vector<std::string> onlyFrench, onlyHere;
            std::set_difference(french.begin(), french.end(), keys.begin(), keys.end(), std::back_inserter(onlyFrench));
            std::set_difference(keys.begin(), keys.end(), french.begin(), french.end(), std::back_inserter(onlyHere));
            EXPECT_TRUE(onlyFrench.empty()) << kind << "." << code << " lacks " << ::testing::PrintToString(onlyFrench);
            EXPECT_TRUE(onlyHere.empty()) << kind << "." << code << " alone has " << ::testing::PrintToString(onlyHere);
        }
    }
}

TEST(ShippedLanguageFiles, EveryKeyThatTheProgramUsesIsThere) {
    const std::set<std::string> used = KeysUsedByTheProgram();
    for (const char* code : kLanguages) {
        const std::set<std::string> texts = KeysOf(LanguageFile("Lang", code));
        std::vector<std::string> missing;
        std::set_difference(used.begin(), used.end(), texts.begin(), texts.end(), std::back_inserter(missing));
        EXPECT_TRUE(missing.empty()) << "Kelo.Lang." << code << ".ini lacks " << ::testing::PrintToString(missing);
    }
}

TEST(ShippedLanguageFiles, AreCodePage1252) {
    for (const char* kind : {"Lang", "Tooltip"}) {
        for (const char* code : kLanguages) {
            const std::string bytes = test::ReadFile(LanguageFile(kind, code));
            std::istringstream lines(bytes);
            int number = 0;
            for (std::string line; std::getline(lines, line);) {
                ++number;
                const bool highBytes = std::any_of(line.begin(), line.end(), [](char c) { return c & 0x80; });
                // A line that reads as UTF-8 with accents was saved in the wrong encoding.
                EXPECT_FALSE(highBytes && Utf8ToCp1252(line).has_value())
                    << kind << "." << code << " line " << number << " is UTF-8";
                for (const char byte : line) {
                    const auto c = static_cast<unsigned char>(byte);
                    EXPECT_TRUE(c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D && c != 0)
                        << kind << "." << code << " line " << number << " holds a byte that code page 1252 lacks";
                }
            }
        }
    }
}

TEST(ShippedLanguageFiles, TheEnglishFileHoldsTheReferenceTables) {
    const std::string english = test::ReadFile(LanguageFile("Lang", "en"));
    for (const char* section : {"[CADENCES]", "[TIE_BREAK_STRING]"})
        EXPECT_NE(english.find(section), std::string::npos) << section;
}

} // namespace
} // namespace kelo
