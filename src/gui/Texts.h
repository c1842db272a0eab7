#pragma once
// Texts between the core (code page 1252) and Qt, and the guard that keeps
// every typed text within that code page.

#include <optional>
#include <string>
#include <string_view>

#include <QString>

class QWidget;
class QLineEdit;

namespace kelo {

class Context;

namespace gui {

[[nodiscard]] QString FromCp1252(std::string_view cp1252);
// The translation of a key.
[[nodiscard]] QString Tr(const Context& ctx, std::string_view key);
// A file-system name (UTF-8) for Qt, and back.
[[nodiscard]] QString FromPath(const std::string& utf8);
[[nodiscard]] std::string ToPath(const QString& path);

// A guarded field's text in code page 1252 (what the guard let in always converts).
[[nodiscard]] std::string ToCp1252(const QString& text);
// The field's text in code page 1252: nullopt after the message when it cannot be held.
[[nodiscard]] std::optional<std::string> FieldCp1252(Context& ctx, const QLineEdit& field);
// Every line edit under root refuses, as it is typed, a character that code
// page 1252 cannot hold: the user is told and the field keeps its last text.
void GuardCp1252Fields(Context& ctx, QWidget& root);

} // namespace gui
} // namespace kelo
