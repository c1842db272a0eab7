#include "gui/AboutDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "base/Context.h"
#include "commands/MainViewCommands.h"
#include "gui/Texts.h"

namespace kelo::gui {

AboutDialog::AboutDialog(Context& ctx, QWidget* parent) : QDialog(parent) {
    setObjectName("aboutDialog");
    setWindowTitle(Tr(ctx, "_MENU_09.04"));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel("<b>Kelo</b>", this);
    layout->addWidget(name);
    for (const std::string& line : AboutLines(ctx)) {
        auto* label = new QLabel(FromCp1252(line), this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(label);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace kelo::gui
