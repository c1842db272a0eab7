#include "gui/OptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/Context.h"
#include "commands/ProgramOptions.h"
#include "gui/Texts.h"

namespace kelo::gui {

enum class FieldKind { Language, Folder, File, Line, Separator, Switch, Count, Seconds, Secret };

struct OptionField {
    const char* key;
    const char* labelKey;
    FieldKind kind;
};

namespace {

constexpr OptionField kFields[] = {
    {"LanguageKELO", "_OPT_LANGUE", FieldKind::Language},
    {"KeloPathDir", "_OPT_DOSSIER_TOURNOIS", FieldKind::Folder},
    {"HtmlPathDir", "_OPT_DOSSIER_HTML", FieldKind::Folder},
    {"PlayerPathFile", "_OPT_BASE_NATIONALE", FieldKind::File},
    {"FidePathFile", "_OPT_BASE_FIDE", FieldKind::File},
    {"BaseCsv", "_OPT_BASE_CSV", FieldKind::File},
    {"FideEmail", "_FIDE_EMAIL", FieldKind::Line},
    {"CsvSep", "_OPT_SEPARATEUR_CSV", FieldKind::Separator},
    {"Utf8Html", "_OPT_UTF8_HTML", FieldKind::Switch},
    {"Utf8Csv", "_OPT_UTF8_CSV", FieldKind::Switch},
    {"Utf8Txt", "_OPT_UTF8_TXT", FieldKind::Switch},
    {"NbFiches", "_OPT_NB_FICHES", FieldKind::Count},
    {"UseTooltip", "_OPT_INFOBULLES", FieldKind::Switch},
    {"PairingEngine", "_OPT_MOTEUR", FieldKind::File},
    {"NetConnectWait", "_OPT_NET_CONNEXION", FieldKind::Seconds},
    {"NetStallWait", "_OPT_NET_SILENCE", FieldKind::Seconds},
    {"CaFile", "_OPT_CERTIFICATS", FieldKind::File},
    {"AdminCode", "_OPT_CODE_ADMIN", FieldKind::Secret},
    {"TestCode", "_OPT_CODE_TEST", FieldKind::Secret},
};

constexpr const char* kLanguages[] = {"fr", "en", "nl", "de", "it", "es"};

QWidget* PathField(QWidget* parent, const QString& value, bool folder, const QString& browse) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(value, row);
    edit->setMinimumWidth(360);
    auto* button = new QPushButton(browse, row);
    QObject::connect(button, &QPushButton::clicked, row, [edit, folder, row] {
        const QString chosen = folder ? QFileDialog::getExistingDirectory(row, {}, edit->text())
                                      : QFileDialog::getOpenFileName(row, {}, edit->text());
        if (!chosen.isEmpty()) edit->setText(chosen);
    });
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    row->setFocusProxy(edit);
    return row;
}

} // namespace

OptionsDialog::OptionsDialog(Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setObjectName("optionsDialog");
    setWindowTitle(Tr(ctx, "_MENU_08.01"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : ProgramOptionTexts(ctx.config))
        values[key] = value;
    for (const OptionField& field : kFields)
        AddField(*form, field, values[field.key]);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr(ctx, "_CANCEL"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    GuardCp1252Fields(ctx_, *this);
}

void OptionsDialog::AddField(QFormLayout& form, const OptionField& field, const std::string& value) {
    const QString text = QString::fromStdString(value);
    QWidget* widget = nullptr;
    switch (field.kind) {
    case FieldKind::Language: {
        auto* combo = new QComboBox(this);
        for (const char* code : kLanguages)
            combo->addItem(code);
        combo->setCurrentText(text);
        widget = combo;
        break;
    }
    case FieldKind::Folder:
    case FieldKind::File:
        widget = PathField(this, text, field.kind == FieldKind::Folder, Tr(ctx_, "_OPT_PARCOURIR"));
        break;
    case FieldKind::Switch: {
        auto* box = new QCheckBox(this);
        box->setChecked(text != "0");
        widget = box;
        break;
    }
    case FieldKind::Count: {
        auto* spin = new QSpinBox(this);
        spin->setRange(1, 20);
        spin->setValue(text.toInt());
        widget = spin;
        break;
    }
    case FieldKind::Seconds: {
        auto* spin = new QSpinBox(this);
        spin->setRange(1, 600);
        spin->setSuffix(" s");
        spin->setValue(text.toInt());
        widget = spin;
        break;
    }
    case FieldKind::Secret: {
        // The code itself is never shown: only whether one is set.
        auto* edit = new QLineEdit(this);
        edit->setEchoMode(QLineEdit::Password);
        edit->setPlaceholderText(text);
        widget = edit;
        break;
    }
    default: {
        auto* edit = new QLineEdit(text, this);
        if (field.kind == FieldKind::Separator) edit->setMaxLength(1);
        widget = edit;
    }
    }
    widget->setObjectName(QString("option_") + field.key);
    widget->setProperty("secret", field.kind == FieldKind::Secret);
    form.addRow(Tr(ctx_, field.labelKey), widget);
    fields_[field.key] = widget;
}

std::vector<std::string> OptionsDialog::KeyValues() const {
    std::vector<std::string> keyValues;
    for (const auto& [key, widget] : fields_) {
        QString value;
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            value = combo->currentText();
        else if (auto* box = qobject_cast<QCheckBox*>(widget))
            value = box->isChecked() ? "1" : "0";
        else if (auto* spin = qobject_cast<QSpinBox*>(widget))
            value = QString::number(spin->value());
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            value = edit->text();
        else
            value = widget->findChild<QLineEdit*>()->text();
        // A code left empty keeps the one set before.
        if (value.isEmpty() && widget->property("secret").toBool()) continue;
        keyValues.push_back(key + "=" + value.toStdString());
    }
    return keyValues;
}

void OptionsDialog::accept() {
    if (ChangeProgramOptions(ctx_, KeyValues()) == OptionsChange::Done) QDialog::accept();
}

} // namespace kelo::gui
