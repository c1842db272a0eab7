#include "gui/KeySequences.h"

#include <map>

#include <QStringList>

namespace kelo::gui {
namespace {

const std::map<QString, QString>& QtKeyNames() {
    static const std::map<QString, QString> names = {
        {"TAB", "Tab"},      {"RET", "Return"},  {"ESC", "Esc"},     {"INS", "Ins"},
        {"DEL", "Del"},      {"HOME", "Home"},   {"END", "End"},     {"PGUP", "PgUp"},
        {"PGDWN", "PgDown"}, {"HELP", "Help"},   {"PRINT", "Print"}, {"BKSP", "Backspace"},
        {"LEFT", "Left"},    {"RIGHT", "Right"}, {"UP", "Up"},       {"DOWN", "Down"},
    };
    return names;
}

} // namespace

QKeySequence KeySequenceOf(const std::string& text) {
    if (text.empty()) return {};
    QStringList parts = QString::fromStdString(text).split('+');
    for (QString& part : parts) {
        if (part == "Shft") part = "Shift";
        const auto found = QtKeyNames().find(part);
        if (found != QtKeyNames().end()) part = found->second;
    }
    return QKeySequence::fromString(parts.join('+'), QKeySequence::PortableText);
}

} // namespace kelo::gui
