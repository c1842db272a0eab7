#include "gui/PgnDialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/Texts.h"

namespace kelo::gui {

PgnDialog::PgnDialog(Context& ctx, const Tournament& t, QWidget* parent) : QDialog(parent), ctx_(ctx), t_(t) {
    setObjectName("pgnDialog");
    setWindowTitle(Tr(ctx, "_PGN_TITRE"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Tr(ctx, "_PGN_STATIC"), this));
    auto* form = new QFormLayout;
    round_ = new QSpinBox(this);
    round_->setObjectName("round");
    round_->setRange(1, std::max<int>(1, t.RondesJouees));
    round_->setValue(std::max<int>(1, t.RondesJouees));
    round_->setToolTip(Tr(ctx, "_TT_PGN_RONDE"));
    tables_ = new QLineEdit(this);
    tables_->setObjectName("tables");
    tables_->setToolTip(Tr(ctx, "_TT_PGN_TABLES"));
    form->addRow(Tr(ctx, "_PGN_RONDE"), round_);
    form->addRow(Tr(ctx, "_QUELLES_TABLES"), tables_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
    connect(buttons, &QDialogButtonBox::accepted, this, &PgnDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

PgnRequest PgnDialog::Request() const { return PgnRequest{round_->value(), tables_->text().toStdString()}; }

void PgnDialog::accept() {
    if (CheckPgnRequest(ctx_, t_, Request())) QDialog::accept();
}

std::optional<PgnRequest> AskPgnRequest(Context& ctx, const Tournament& t, QWidget* parent) {
    PgnDialog dialog(ctx, t, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Request();
}

} // namespace kelo::gui
