#pragma once
// The text layer of the TRF readers: lines and their characters.

#include <string>
#include <string_view>

namespace dutch {

// Takes the next line off `rest`: LF, CRLF and CR all end a line.
std::string_view TakeTrfLine(std::string_view& rest);

// A line's characters: UTF-8 when it is valid UTF-8, else code page 1252. Columns count these.
std::u32string DecodeTrfLine(std::string_view raw);

}  // namespace dutch
