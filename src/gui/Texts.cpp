#include "gui/Texts.h"

#include <QLineEdit>
#include <QWidget>

#include "base/Context.h"
#include "base/FieldText.h"
#include "model/Encoding.h"

namespace kelo::gui {

QString FromCp1252(std::string_view cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

QString Tr(const Context& ctx, std::string_view key) { return FromCp1252(ctx.Translate(key)); }

QString FromPath(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string ToPath(const QString& path) { return path.toStdString(); }

std::string ToCp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()).value_or(std::string()); }

std::optional<std::string> FieldCp1252(Context& ctx, const QLineEdit& field) {
    return FieldText(ctx, field.text().toStdString());
}

void GuardCp1252Fields(Context& ctx, QWidget& root) {
    for (QLineEdit* field : root.findChildren<QLineEdit*>()) {
        field->setProperty("keloAccepted", field->text());
        QObject::connect(field, &QLineEdit::textChanged, field, [&ctx, field](const QString& text) {
            if (Utf8ToCp1252(text.toStdString())) {
                field->setProperty("keloAccepted", text);
                return;
            }
            const QString accepted = field->property("keloAccepted").toString();
            field->setText(accepted); // before the message: the box must not see the refused text again
            (void)FieldText(ctx, text.toStdString());
        });
    }
}

} // namespace kelo::gui
