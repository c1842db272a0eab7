#include "gui/ForbiddenPairsWindow.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/Texts.h"
#include "pairing/ForbiddenPairs.h"

namespace kelo::gui {

ForbiddenPairsWindow::ForbiddenPairsWindow(const Context& ctx, const Tournament& t, QWidget* parent) : QDialog(parent) {
    setObjectName("forbiddenPairs");
    setWindowTitle(Tr(ctx, kExclusionsTitleKey));
    auto* layout = new QVBoxLayout(this);
    const std::vector<ExclusionRow> rows = ExclusionDisplayRows(ctx, t);
    table_ = new QTableWidget(static_cast<int>(rows.size()), 2, this);
    table_->setObjectName("forbiddenTable");
    table_->setHorizontalHeaderLabels({Tr(ctx, kExclusionsColumnKeys[0]), Tr(ctx, kExclusionsColumnKeys[1])});
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        table_->setItem(static_cast<int>(row), 0, new QTableWidgetItem(FromCp1252(rows[row].group)));
        table_->setItem(static_cast<int>(row), 1, new QTableWidgetItem(FromCp1252(rows[row].player)));
    }
    layout->addWidget(table_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(Tr(ctx, kExclusionsCloseKey), QDialogButtonBox::RejectRole);
    close->setObjectName("close");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(420, 400);
}

} // namespace kelo::gui
