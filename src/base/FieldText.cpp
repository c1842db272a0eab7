#include "base/FieldText.h"

#include "model/Encoding.h"

namespace kelo {

std::optional<std::string> FieldText(Context& ctx, std::string_view utf8) {
    std::optional<std::string> text = Utf8ToCp1252(utf8);
    if (!text)
        ctx.Tell("_TEXTE_HORS_CP1252", ctx.Translate("_TEXTE_HORS_CP1252") + "\n" + Utf8ToCp1252ForDisplay(utf8),
                 Icon::Warning);
    return text;
}

} // namespace kelo
