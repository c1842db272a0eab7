#pragma once
// The list font of the configuration (a logical-font record) as a Qt font, and back.

#include <QFont>

#include "base/KeloConfig.h"

namespace kelo::gui {

[[nodiscard]] QFont FontFromSettings(const FontSettings& settings);
[[nodiscard]] FontSettings SettingsFromFont(const QFont& font);

} // namespace kelo::gui
