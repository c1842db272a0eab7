#include "gui/ColumnsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QTableView>
#include <QVBoxLayout>

#include "commands/PlayerListView.h"
#include "gui/Texts.h"

namespace kelo::gui {

ColumnsDialog::ColumnsDialog(Context& ctx, const PlayerListView& view, const QTableView& list, QWidget* parent)
    : QDialog(parent) {
    setObjectName("columnsDialog");
    setWindowTitle(Tr(ctx, "_MENU_08.03"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    constexpr int kRows = 10;
    for (int column = 1; column <= kListColumns; ++column) {
        auto* box = new QCheckBox(QString("%1. %2").arg(column).arg(FromCp1252(view.Title(column)).trimmed()), this);
        box->setObjectName(QString("columnBox%1").arg(column));
        box->setChecked(!list.isColumnHidden(column - 1));
        connect(box, &QCheckBox::toggled, this, [this, column](bool shown) { emit ColumnToggled(column, shown); });
        grid->addWidget(box, (column - 1) % kRows, (column - 1) / kRows);
        boxes_.push_back(box);
    }
    layout->addLayout(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}

} // namespace kelo::gui
