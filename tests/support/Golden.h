#pragma once
// Whole-file comparison with a golden file: the first difference by line and column.
// KELO_UPDATE_GOLDEN=1 rewrites the golden file instead (then read it before committing).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestHome.h"

namespace kelo::test {

inline ::testing::AssertionResult SameAsGolden(const std::string& actual, const std::filesystem::path& golden) {
    if (const char* update = std::getenv("KELO_UPDATE_GOLDEN"); update && std::string(update) == "1")
        WriteFile(golden, actual);
    const std::string expected = ReadFile(golden);
    if (actual == expected) return ::testing::AssertionSuccess();
    std::size_t line = 1, column = 1, i = 0;
    for (; i < actual.size() && i < expected.size() && actual[i] == expected[i]; ++i) {
        if (actual[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    const auto rest = [i](const std::string& text) { return text.substr(i, text.find('\n', i) - i); };
    return ::testing::AssertionFailure() << golden.filename() << ": first difference at line " << line << ", column "
                                         << column << "\n  expected: " << rest(expected)
                                         << "\n  actual:   " << rest(actual);
}

} // namespace kelo::test
