#pragma once
// Text from data made safe inside HTML, in element content and in quoted attributes.

#include <string>
#include <string_view>

namespace kelo {

// & < > " ' as entities; code page 1252 in and out.
[[nodiscard]] std::string HtmlEscape(std::string_view text);

} // namespace kelo
