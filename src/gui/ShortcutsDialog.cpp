#include "gui/ShortcutsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/Texts.h"

namespace kelo::gui {

ShortcutsDialog::ShortcutsDialog(Context& ctx, std::vector<ShortcutEntry> entries, QWidget* parent)
    : QDialog(parent), ctx_(ctx), form_(ctx, std::move(entries)) {
    setObjectName("shortcutsDialog");
    setWindowTitle(Tr(ctx, "_MENU_08.02"));
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(0, 2, this);
    table_->setObjectName("shortcutTable");
    table_->setHorizontalHeaderLabels({Tr(ctx, "_RAC_COMMANDE"), Tr(ctx, "_RAC_RACCOURCI")});
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setMinimumSize(420, 360);
    layout->addWidget(table_, 1);

    auto* keyRow = new QHBoxLayout;
    ctrl_ = new QCheckBox("Ctrl", this);
    alt_ = new QCheckBox("Alt", this);
    shift_ = new QCheckBox("Shift", this);
    key_ = new QLineEdit(this);
    key_->setObjectName("shortcutKey");
    key_->setMaxLength(5);
    key_->setMaximumWidth(80);
    ctrl_->setObjectName("shortcutCtrl");
    alt_->setObjectName("shortcutAlt");
    shift_->setObjectName("shortcutShift");
    auto* keyLabel = new QLabel(Tr(ctx, "_RAC_TOUCHE"), this);
    keyLabel->setBuddy(key_);
    for (QWidget* w : std::initializer_list<QWidget*>{ctrl_, alt_, shift_, keyLabel, key_})
        keyRow->addWidget(w);
    keyRow->addStretch();
    layout->addLayout(keyRow);

    auto* actions = new QHBoxLayout;
    auto addButton = [&](const char* name, const char* key, auto handler) {
        auto* button = new QPushButton(Tr(ctx, key), this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        actions->addWidget(button);
    };
    addButton("assign", "_RAC_ASSIGNER", [this] {
        if (form_.Assign(Row(), ctrl_->isChecked(), alt_->isChecked(), shift_->isChecked(), key_->text().toStdString()))
            Fill();
    });
    addButton("delete", "_RAC_SUPPRIMER", [this] {
        form_.Delete(Row());
        Fill();
    });
    addButton("restore", "_RAC_RESTAURER", [this] {
        form_.Restore(Row());
        Fill();
    });
    addButton("resetAll", "_RAC_TOUT_RESTAURER", [this] {
        form_.ResetAll();
        Fill();
    });
    layout->addLayout(actions);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr(ctx, "_CANCEL"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    Fill();
    table_->selectRow(0);
}

void ShortcutsDialog::Fill() {
    const int current = table_->currentRow();
    const auto& entries = form_.Entries();
    table_->setRowCount(static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int row = static_cast<int>(i);
        table_->setItem(row, 0, new QTableWidgetItem(FromCp1252(entries[i].Cmd)));
        table_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(entries[i].Current())));
    }
    if (current >= 0) table_->selectRow(current);
}

std::size_t ShortcutsDialog::Row() const {
    const int row = table_->currentRow();
    return row < 0 ? form_.Entries().size() : static_cast<std::size_t>(row);
}

void ShortcutsDialog::accept() {
    form_.Ok();
    QDialog::accept();
}

void ShortcutsDialog::reject() {
    form_.Cancel();
    QDialog::reject();
}

} // namespace kelo::gui
