#pragma once
// Text from data written into a page: shown as text, never read as markup.

#include <string>
#include <string_view>

namespace kelo {

// Code page 1252 in and out; & < > " and ' become entities, other bytes stay.
[[nodiscard]] std::string HtmlEscape(std::string_view text);

} // namespace kelo
