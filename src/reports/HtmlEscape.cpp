#include "reports/HtmlEscape.h"

namespace kelo {

namespace {

const char* Entity(char c) {
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    default:
        return "&#39;";
    }
}

} // namespace

// Most names hold nothing to escape: they are copied in pieces, not byte by byte.
std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = text.find_first_of("&<>\"'"); at != std::string_view::npos;
         at = text.find_first_of("&<>\"'")) {
        out.append(text.substr(0, at));
        out += Entity(text[at]);
        text.remove_prefix(at + 1);
    }
    out.append(text);
    return out;
}

} // namespace kelo
