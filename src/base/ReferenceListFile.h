#pragma once
// The line syntax shared by the club and country list files.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

// Longer lines are cut; longer numbers and codes keep their first characters.
inline constexpr std::size_t kMaxReferenceLine = 255;
inline constexpr std::size_t kMaxReferenceKey = 7;

struct ReferenceLine {
    std::string key; // club number or country code
    std::string name;
};

// The entry lines between the line that begins with `section` (e.g. "[CLUBS]")
// and the next line that begins with "[", in file order.
[[nodiscard]] std::vector<ReferenceLine> ReadReferenceLines(std::istream& in, std::string_view section);

} // namespace kelo
