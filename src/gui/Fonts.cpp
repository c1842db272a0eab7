#include "gui/Fonts.h"

#include <cstdlib>

#include "gui/Texts.h"
#include "model/Encoding.h"

namespace kelo::gui {

// A negative height is the character height in pixels, a positive one the cell height.
QFont FontFromSettings(const FontSettings& s) {
    QFont font(FromCp1252(s.lfFaceName));
    if (s.lfHeight != 0) font.setPixelSize(std::abs(s.lfHeight));
    font.setWeight(static_cast<QFont::Weight>(s.lfWeight > 0 ? s.lfWeight : 400));
    font.setItalic(s.lfItalic != 0);
    font.setUnderline(s.lfUnderline != 0);
    font.setStrikeOut(s.lfStrikeOut != 0);
    return font;
}

FontSettings SettingsFromFont(const QFont& font) {
    FontSettings s;
    const int pixels =
        font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(font.pointSizeF() * 96.0 / 72.0 + 0.5);
    s.lfHeight = -pixels;
    s.lfWeight = font.weight();
    s.lfItalic = font.italic() ? 1 : 0;
    s.lfUnderline = font.underline() ? 1 : 0;
    s.lfStrikeOut = font.strikeOut() ? 1 : 0;
    // The face name is kept in the code page of the configuration file.
    s.lfFaceName = Utf8ToCp1252ForDisplay(font.family().toStdString());
    return s;
}

} // namespace kelo::gui
