#include "gui/InitialOrderDialogs.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/Texts.h"

namespace kelo::gui {
namespace {

constexpr int kRankColumn = 4;

QPushButton* Button(const Context& ctx, const char* key, const char* name, QWidget* parent) {
    auto* button = new QPushButton(Tr(ctx, key), parent);
    button->setObjectName(name);
    return button;
}

} // namespace

std::optional<InitialOrderMethod> ChooseInitialOrder(Context& ctx, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("initialOrderMethod");
    dialog.setWindowTitle(Tr(ctx, kInitialOrderTitleKey));
    auto* layout = new QVBoxLayout(&dialog);
    QButtonGroup methods(&dialog);
    for (std::size_t i = 0; i < kInitialOrderMethodKeys.size(); ++i) {
        auto* radio = new QRadioButton(Tr(ctx, kInitialOrderMethodKeys[i]), &dialog);
        radio->setObjectName(QString("method%1").arg(i));
        methods.addButton(radio, static_cast<int>(i));
        layout->addWidget(radio);
    }
    methods.button(0)->setChecked(true);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = Button(ctx, kInitialOrderAcceptKey, "ok", &dialog);
    ok->setDefault(true);
    QPushButton* cancel = Button(ctx, kInitialOrderCancelKey, "cancel", &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return InitialOrderFromButton(methods.checkedId());
}

ManualOrderWindow::ManualOrderWindow(Context& ctx, Tournament& t, ManualOrderForm& form, QWidget* parent)
    : QDialog(parent), ctx_(ctx), t_(t), form_(form) {
    setObjectName("manualOrder");
    setWindowTitle(Tr(ctx, ManualOrderForm::kTitleKey));
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(static_cast<int>(form.Rows().size()), 7, this);
    table_->setObjectName("manualOrderTable");
    QStringList headers;
    for (const char* key : ManualOrderForm::kColumnKeys)
        headers << Tr(ctx, key);
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column != kRankColumn) return;
        form_.ClickRank(static_cast<std::size_t>(row));
        ShowForm();
    });
    layout->addWidget(table_, 1);
    status_ = new QLabel(this);
    status_->setObjectName("status");
    layout->addWidget(status_);
    auto* buttons = new QHBoxLayout;
    QPushButton* reset = Button(ctx, ManualOrderForm::kResetKey, "reset", this);
    connect(reset, &QPushButton::clicked, this, [this] {
        form_.Reset();
        ShowForm();
    });
    QPushButton* ok = Button(ctx, kInitialOrderAcceptKey, "ok", this);
    QPushButton* cancel = Button(ctx, kInitialOrderCancelKey, "cancel", this);
    connect(ok, &QPushButton::clicked, this, &ManualOrderWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {reset, ok, cancel})
        b->setAutoDefault(false);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    ShowForm();
    table_->resizeColumnsToContents();
    resize(640, 520);
}

void ManualOrderWindow::ShowForm() {
    for (std::size_t row = 0; row < form_.Rows().size(); ++row) {
        const auto cells = form_.Cells(row);
        for (int column = 0; column < 7; ++column) {
            auto* item = new QTableWidgetItem(FromCp1252(cells[static_cast<std::size_t>(column)]));
            if (column == kRankColumn) item->setBackground(QColor(255, 255, 210)); // the cell to click
            table_->setItem(static_cast<int>(row), column, item);
        }
    }
    QStringList lines;
    for (const std::string& line : form_.StatusLines(ctx_))
        lines << FromCp1252(line);
    status_->setText(lines.join('\n'));
}

// Refused orders are told by the core and the window stays.
void ManualOrderWindow::accept() {
    if (form_.Accept(ctx_, t_)) QDialog::accept();
}

ManualOrderDialog ManualOrderInWindow(QWidget* parent) {
    return [parent](Context& ctx, Tournament& t, ManualOrderForm& form) {
        ManualOrderWindow window(ctx, t, form, parent);
        return window.exec() == QDialog::Accepted;
    };
}

} // namespace kelo::gui
