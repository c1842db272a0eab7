#pragma once
// The shortcut texts of the core ("Ctrl+Shft+F5") as Qt key sequences.

#include <string>

#include <QKeySequence>

namespace kelo::gui {

// An empty sequence for an empty or unknown text.
[[nodiscard]] QKeySequence KeySequenceOf(const std::string& text);

} // namespace kelo::gui
