#include "gui/PrintDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/PrintRoundForm.h"
#include "gui/Texts.h"
#include "print/PrintCommands.h"

namespace kelo::gui {

PrintDialog::PrintDialog(Context& ctx, Tournament& t, QWidget* parent) : QDialog(parent), ctx_(ctx), t_(t) {
    setObjectName("printDialog");
    setWindowTitle(Tr(ctx, "_PRINT"));
    auto* layout = new QVBoxLayout(this);
    for (const ListingKindInfo& info : ListingKinds()) {
        auto* box = new QCheckBox(Tr(ctx, info.labelKey), this);
        box->setObjectName(QString("listing_") + info.name);
        layout->addWidget(box);
        boxes_.emplace_back(info.kind, box);
    }
    boxes_.front().second->setChecked(true);
    auto* form = new QFormLayout;
    round_ = new QLineEdit(QString::number(t.RondesJouees), this);
    round_->setObjectName("round");
    round_->setToolTip(Tr(ctx, "_TT_QUELLE_RONDE"));
    tables_ = new QLineEdit(this);
    tables_->setObjectName("tables");
    tables_->setToolTip(Tr(ctx, "_TT_QUELLES_TABLES"));
    form->addRow(FromCp1252(PrintRoundPrompt(ctx, t)), round_);
    form->addRow(Tr(ctx, "_QUELLES_TABLES"), tables_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

std::vector<ListingKind> PrintDialog::Chosen() const {
    std::vector<ListingKind> chosen;
    for (const auto& [kind, box] : boxes_)
        if (box->isChecked()) chosen.push_back(kind);
    return chosen;
}

void PrintDialog::accept() {
    const auto choice = CheckPrintRound(ctx_, t_, round_->text().toStdString(), tables_->text().toStdString());
    if (!choice || Chosen().empty()) return;
    QPrinter printer;
    QPrintDialog system(&printer, this);
    if (system.exec() != QDialog::Accepted) return;
    if (PrintListings(ctx_, t_, Chosen(), printer, choice->round, choice->tables)) QDialog::accept();
}

} // namespace kelo::gui
