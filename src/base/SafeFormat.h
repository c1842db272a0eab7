#pragma once
// Filling a format that comes from a language file. Such a text is data the user
// may edit: it never reaches printf, so a stray "%s" can only show a wrong word.

#include <initializer_list>
#include <string>
#include <string_view>

namespace kelo {

// Each conversion ("%d", "%s", "%3d", ...) takes the next argument as it stands;
// "%%" is a percent sign; a conversion without argument is left out.
[[nodiscard]] std::string FillFormat(std::string_view format, std::initializer_list<std::string> args);

} // namespace kelo
