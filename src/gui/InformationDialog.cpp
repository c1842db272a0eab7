#include "gui/InformationDialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/InformationText.h"
#include "gui/Texts.h"

namespace kelo::gui {

InformationDialog::InformationDialog(Context& ctx, const Message& message, QWidget* parent) : QDialog(parent) {
    setObjectName("information");
    setWindowTitle(FromCp1252(message.caption));
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(FromCp1252(message.text), this);
    text_->setObjectName("informationText");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)); // the report is laid out in columns
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* save = buttons->addButton(Tr(ctx, "_SAVE_INFOS"), QDialogButtonBox::ActionRole);
    save->setObjectName("save");
    const std::string text = message.text;
    connect(save, &QPushButton::clicked, this, [&ctx, text] { SaveInformation(ctx, text); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(900, 480);
}

} // namespace kelo::gui
