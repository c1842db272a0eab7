#pragma once
// Golden comparison of whole texts: the first line and column that differ.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace kelo::test {

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line + "\n");
    return lines;
}

inline void ExpectSameText(const std::string& actual, const std::string& expected) {
    const std::vector<std::string> a = SplitLines(actual), e = SplitLines(expected);
    for (std::size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
        const std::string& got = i < a.size() ? a[i] : std::string("<no line>");
        const std::string& want = i < e.size() ? e[i] : std::string("<no line>");
        if (got == want) continue;
        std::size_t column = 0;
        while (column < got.size() && column < want.size() && got[column] == want[column])
            ++column;
        ADD_FAILURE() << "line " << i + 1 << ", column " << column + 1 << "\n got: " << got << "want: " << want;
        return;
    }
}

} // namespace kelo::test
