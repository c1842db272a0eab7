#include "gui/SelectionWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/Texts.h"
#include "scoring/Selection.h"

namespace kelo::gui {
namespace {

constexpr int kRowsPerColumn = 12;

} // namespace

SelectionWindow::SelectionWindow(Context& ctx, Tournament& t, QWidget* parent)
    : QDialog(parent), ctx_(ctx), t_(t), form_(ctx.selection) {
    setObjectName("selectionWindow");
    setWindowTitle(Tr(ctx, kSelectionTitleKey));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    for (int c = 0; c < kSelectionCriteria; ++c)
        BuildRow(*grid, static_cast<SelCriterion>(c), c);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* key, const char* name) {
        auto* b = new QPushButton(Tr(ctx_, key), this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    buttons->addStretch(1);
    connect(button(kSelectionExecuteKey, "execute"), &QPushButton::clicked, this, &SelectionWindow::Execute);
    connect(button(kSelectionResetKey, "reset"), &QPushButton::clicked, this, &SelectionWindow::Reset);
    connect(button(kSelectionExitKey, "exit"), &QPushButton::clicked, this, &QDialog::close);
    layout->addLayout(buttons);
    GuardCp1252Fields(ctx, *this);
    ShowForm();
}

// Each row: the criterion's box, then its choices, its text or its range.
void SelectionWindow::BuildRow(QGridLayout& grid, SelCriterion c, int line) {
    const SelectionCriterionInfo& info = CriterionInfo(c);
    Row& row = rows_[static_cast<std::size_t>(c)];
    const int gridRow = line % kRowsPerColumn;
    const int gridColumn = line / kRowsPerColumn * 2;
    row.box = new QCheckBox(Tr(ctx_, info.labelKey), this);
    row.box->setObjectName(QString("criterion%1").arg(c + 1));
    connect(row.box, &QCheckBox::toggled, this, [this, c](bool on) {
        if (showing_) return;
        SetChecked(form_, c, on);
        ShowForm();
    });
    grid.addWidget(row.box, gridRow, gridColumn, Qt::AlignLeft); // a click beside a short label is no click
    auto* values = new QHBoxLayout;
    if (info.kind == CriterionKind::Radio) {
        row.choices = new QButtonGroup(this);
        for (int choice = 0; choice < 3; ++choice) {
            if (!info.choiceKeys[static_cast<std::size_t>(choice)]) break; // the sex has two
            auto* radio = new QRadioButton(Tr(ctx_, info.choiceKeys[static_cast<std::size_t>(choice)]), this);
            radio->setObjectName(QString("criterion%1_%2").arg(c + 1).arg(choice));
            row.choices->addButton(radio, choice);
            values->addWidget(radio);
        }
        connect(row.choices, &QButtonGroup::idClicked, this, [this, c](int choice) {
            ChooseRadio(form_, c, choice);
            ShowForm();
        });
    } else if (info.kind == CriterionKind::Text) {
        row.text = Field(c, "_text", false);
        values->addWidget(row.text);
    } else if (info.kind == CriterionKind::Range) {
        row.text = Field(c, "_text", false);
        row.upper = Field(c, "_to", true);
        values->addWidget(new QLabel(Tr(ctx_, kSelectionFromKey), this));
        values->addWidget(row.text);
        values->addWidget(new QLabel(Tr(ctx_, kSelectionToKey), this));
        values->addWidget(row.upper);
    }
    values->addStretch(1);
    grid.addLayout(values, gridRow, gridColumn + 1);
}

QLineEdit* SelectionWindow::Field(SelCriterion c, const char* suffix, bool upper) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString("criterion%1%2").arg(c + 1).arg(suffix));
    field->setMaximumWidth(upper || CriterionInfo(c).kind == CriterionKind::Range ? 70 : 120);
    connect(field, &QLineEdit::textEdited, this, [this, c, field, upper] {
        std::string text = ToCp1252(field->text());
        if (upper)
            SetUpperText(form_, c, std::move(text));
        else
            SetText(form_, c, std::move(text));
        ShowForm();
    });
    return field;
}

void SelectionWindow::ShowForm() {
    showing_ = true;
    for (int c = 0; c < kSelectionCriteria; ++c) {
        const SelectionCriterion& item = form_.items[static_cast<std::size_t>(c)];
        Row& row = rows_[static_cast<std::size_t>(c)];
        row.box->setChecked(item.active);
        if (row.choices) {
            row.choices->setExclusive(false); // "no choice" must be shown too
            for (QAbstractButton* radio : row.choices->buttons())
                radio->setChecked(row.choices->id(radio) == item.choice);
            row.choices->setExclusive(true);
        }
        // The field being typed in keeps its caret: only a text the core changed is written back.
        if (row.text && ToCp1252(row.text->text()) != item.text) row.text->setText(FromCp1252(item.text));
        if (row.upper && ToCp1252(row.upper->text()) != item.upper) row.upper->setText(FromCp1252(item.upper));
    }
    showing_ = false;
}

void SelectionWindow::Execute() {
    ExecuteSelection(ctx_, t_, form_);
    ShowForm();
    emit SelectionChanged();
}

void SelectionWindow::Reset() {
    ResetSelection(ctx_, t_, form_);
    ShowForm();
    emit SelectionChanged();
}

// Exit, the close box and Escape all come here: each removes the selection.
void SelectionWindow::reject() {
    CloseSelection(ctx_, t_, form_);
    ShowForm();
    emit SelectionChanged();
    QDialog::reject();
}

} // namespace kelo::gui
