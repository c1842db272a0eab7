#pragma once
// Text typed in a window's field, taken into the model's code page.

#include <optional>
#include <string>
#include <string_view>

#include "base/Context.h"

namespace kelo {

// The field's UTF-8 text in code page 1252; nullopt after telling the user when
// a character cannot be held there (a tournament file stores that code page,
// and a "?" in place of a name is worse than a refusal).
[[nodiscard]] std::optional<std::string> FieldText(Context& ctx, std::string_view utf8);

} // namespace kelo
