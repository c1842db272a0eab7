// The dates page and the categories page.

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/SettingsPages.h"
#include "gui/Texts.h"

namespace kelo::gui {
namespace {

QPushButton* Button(QWidget* parent, const Context& ctx, const char* key, const char* name) {
    auto* button = new QPushButton(Tr(ctx, key), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

std::optional<std::size_t> SelectedRow(const QListWidget& list) {
    const int row = list.currentRow();
    if (row < 0) return std::nullopt;
    return static_cast<std::size_t>(row);
}

} // namespace

// ---- Dates ----

DatesPage::DatesPage(SettingsBinding binding, QWidget* parent) : SettingsPage(binding, parent) {
    const Context& ctx = b_.ctx;
    auto* layout = new QHBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName("dates");
    list_->setMinimumWidth(200);
    layout->addWidget(list_);
    auto* side = new QVBoxLayout;
    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setObjectName("dateToAdd");
    date_->setDisplayFormat("dd/MM/yyyy");
    date_->setCalendarPopup(true);
    QPushButton* compute = Button(this, ctx, "_CALCUL_DES_DATES", "computeDates");
    QPushButton* add = Button(this, ctx, "_AJOUTER_CETTE_DATE", "addDate");
    QPushButton* remove = Button(this, ctx, "_SUPPRIMER_CETTE_DATE", "deleteDate");
    QPushButton* clear = Button(this, ctx, "_SUPPRIMER_LES_DATES", "clearDates");
    for (QWidget* w : std::initializer_list<QWidget*>{compute, date_, add, remove, clear})
        side->addWidget(w);
    for (const char* key : {"_DATE_CLIC_DATE", "_DATE_CLIC_RONDE", "_DATE_JJMMAAAA"}) {
        auto* help = new QLabel(Tr(ctx, key), this);
        help->setWordWrap(true);
        side->addWidget(help);
    }
    side->addStretch();
    layout->addLayout(side, 1);

    connect(compute, &QPushButton::clicked, this, [this] {
        if (b_.form.ComputeDates(b_.ctx, b_.t)) emit FormChanged(false);
        Fill();
    });
    connect(add, &QPushButton::clicked, this, [this] {
        b_.form.AddDate(b_.ctx, date_->date().toString("dd/MM/yyyy").toStdString(), SelectedRow(*list_));
        Fill();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (const auto row = SelectedRow(*list_)) b_.form.DeleteDate(*row);
        Fill();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        b_.form.ClearDates();
        Fill();
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && static_cast<std::size_t>(row) < b_.form.dates.size())
            date_->setDate(
                QDate::fromString(QString::fromStdString(b_.form.dates[static_cast<std::size_t>(row)]), "dd/MM/yyyy"));
    });
}

void DatesPage::Fill() {
    list_->clear();
    for (std::size_t row = 0; row < b_.form.dates.size(); ++row)
        list_->addItem(QString::fromStdString(TournamentSettings::DateRowLabel(row)) + "    " +
                       FromCp1252(b_.form.dates[row]));
}

// ---- Categories ----

CategoriesPage::CategoriesPage(SettingsBinding binding, QWidget* parent) : SettingsPage(binding, parent) {
    const Context& ctx = b_.ctx;
    auto* layout = new QGridLayout(this);
    auto* schemeBox = new QGroupBox(Tr(ctx, "_CHOIX_DES_CATEGORIES"), this);
    auto* schemeLayout = new QVBoxLayout(schemeBox);
    scheme_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < kCategorySchemeKeys.size(); ++i) {
        auto* radio = new QRadioButton(Tr(ctx, kCategorySchemeKeys[i]), schemeBox);
        radio->setObjectName(QString("scheme%1").arg(i + 1));
        radio->setToolTip(Tr(ctx, kCategorySchemeTooltips[i]));
        scheme_->addButton(radio, static_cast<int>(i) + 1);
        schemeLayout->addWidget(radio);
    }
    separate_ = new QCheckBox(Tr(ctx, "_APPARIER_CAT_SEPAREES"), schemeBox);
    separate_->setObjectName("catSepares");
    separate_->setToolTip(Tr(ctx, "_TT_CAT_SEPARE"));
    schemeLayout->addWidget(separate_);
    schemeLayout->addStretch();
    layout->addWidget(schemeBox, 0, 0);

    auto* criteriaBox = new QGroupBox(Tr(ctx, "_CRITERES"), this);
    auto* criteria = new QGridLayout(criteriaBox);
    for (std::size_t column = 0; column < boxes_.size(); ++column) {
        auto* header = new QLabel(Tr(ctx, column == 0 ? "_TT_CAT_COL1" : "_TT_CAT_COL2"), criteriaBox);
        header->setWordWrap(true);
        criteria->addWidget(header, 0, static_cast<int>(column));
        for (std::size_t box = 0; box < kCategoryBoxes; ++box) {
            auto* edit = new QLineEdit(criteriaBox);
            edit->setObjectName(QString("cat%1_%2").arg(column + 1).arg(box + 1));
            edit->setMaxLength(20);
            criteria->addWidget(edit, static_cast<int>(box) + 1, static_cast<int>(column));
            boxes_[column][box] = edit;
        }
    }
    criteria->setRowStretch(static_cast<int>(kCategoryBoxes) + 1, 1);
    layout->addWidget(criteriaBox, 0, 1, 2, 1);

    explanation_ = new QPlainTextEdit(this);
    explanation_->setObjectName("explanation");
    explanation_->setReadOnly(true);
    layout->addWidget(explanation_, 1, 0);
    auto* buttons = new QHBoxLayout;
    QPushButton* reset = Button(this, ctx, "_EFFACER_TOUT", "resetCategories");
    QPushButton* assign = Button(this, ctx, "_ASSIGNER_LES_CATEGORIES", "assignCategories");
    assign->setToolTip(Tr(ctx, "_TT_CAT_ASSIGN"));
    buttons->addWidget(reset);
    buttons->addWidget(assign);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);

    connect(scheme_, &QButtonGroup::idClicked, this, [this](int scheme) {
        Read();
        b_.form.categories.scheme = scheme;
        Fill();
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        CategoriesReset(b_.form.categories);
        Fill();
    });
    connect(assign, &QPushButton::clicked, this, [this] {
        b_.ctx.trace.Trace("CCategories::OnBnClickedCAssign", "");
        if (Read()) CategoriesAssign(b_.ctx, b_.form.categories, b_.t);
        Fill();
    });
}

void CategoriesPage::Fill() {
    const CategoriesForm& c = b_.form.categories;
    if (QAbstractButton* radio = scheme_->button(c.scheme)) radio->setChecked(true);
    separate_->setChecked(c.catSepares);
    const CategoryTexts* columns[] = {&c.col1, &c.col2};
    for (std::size_t column = 0; column < boxes_.size(); ++column)
        for (std::size_t box = 0; box < kCategoryBoxes; ++box) {
            QLineEdit* edit = boxes_[column][box];
            const bool enabled = CategoryBoxEnabled(c.scheme, box) && (column == 0 || SecondColumnEnabled(c.scheme));
            edit->setEnabled(enabled);
            const std::size_t entry = CategoryBoxEntry(c.scheme, box);
            edit->setText(enabled ? FromCp1252((*columns[column])[entry]) : QString());
        }
    explanation_->setPlainText(FromCp1252(CategoriesExplanation(b_.ctx, c.scheme)).replace("\r\n", "\n"));
}

bool CategoriesPage::Read() {
    CategoriesForm& c = b_.form.categories;
    c.catSepares = separate_->isChecked();
    CategoryTexts* columns[] = {&c.col1, &c.col2};
    for (std::size_t column = 0; column < boxes_.size(); ++column)
        for (std::size_t box = 0; box < kCategoryBoxes; ++box) {
            if (!boxes_[column][box]->isEnabled()) continue;
            const auto text = FieldCp1252(b_.ctx, *boxes_[column][box]);
            if (!text) return false;
            (*columns[column])[CategoryBoxEntry(c.scheme, box)] = *text;
        }
    return true;
}

} // namespace kelo::gui
