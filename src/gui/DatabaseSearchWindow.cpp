#include "gui/DatabaseSearchWindow.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/HitListModel.h"
#include "gui/Texts.h"

namespace kelo::gui {
namespace {

// Fixed widths: the columns never jump while the hits change under the typing.
constexpr int kColumnWidths[kHitColumns] = {240, 80, 60, 55, 55, 90, 60, 55, 45};

QLabel* Label(const Context& ctx, const char* key, QWidget* parent) { return new QLabel(Tr(ctx, key) + " :", parent); }

} // namespace

DatabaseSearchWindow::DatabaseSearchWindow(Context& ctx, Tournament& t, QWidget* parent)
    : QDialog(parent), ctx_(ctx), search_(ctx, t) {
    setObjectName("databaseSearch");
    setWindowTitle(Tr(ctx, "_BASE_TITRE"));
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    heading_->setStyleSheet("font-weight: bold;");
    layout->addWidget(heading_);
    BuildModes(*layout);
    BuildSearches(*layout);
    BuildCsv(*layout);

    hits_ = new QTableView(this);
    hits_->setObjectName("hitList");
    model_ = new HitListModel(ctx, this);
    hits_->setModel(model_);
    hits_->setSelectionBehavior(QAbstractItemView::SelectRows);
    hits_->setSelectionMode(QAbstractItemView::SingleSelection);
    hits_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hits_->setShowGrid(true);
    hits_->verticalHeader()->hide();
    hits_->verticalHeader()->setDefaultSectionSize(hits_->fontMetrics().height() + 6);
    for (int column = 0; column < kHitColumns; ++column)
        hits_->setColumnWidth(column, kColumnWidths[column]);
    hits_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(hits_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { Take(index.row()); });
    layout->addWidget(hits_, 1);

    auto* close = new QPushButton(Tr(ctx, "_FERMER"), this);
    close->setObjectName("close");
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    GuardCp1252Fields(ctx, *this);
    ShowMode();
    resize(900, 560);
    name_->setFocus();
}

// ---- Building ----

void DatabaseSearchWindow::BuildModes(QVBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    const struct {
        BaseMode mode;
        const char* key;
        const char* tip;
        const char* name;
    } modes[] = {
        {BaseMode::NationalAndFide, "_UTILISER_PLAYER_FIDE", "_TT_B_USE_PLAYERANDFIDE", "modeBoth"},
        {BaseMode::NationalOnly, "_UTILISER_PLAYER_SEUL", "_TT_B_USE_ONLYPLAYER", "modeNational"},
        {BaseMode::Csv, "_UTILISER_CSV", "_TT_B_USE_CSV", "modeCsv"},
    };
    for (const auto& m : modes) {
        auto* radio = new QRadioButton(Tr(ctx_, m.key), this);
        radio->setObjectName(m.name);
        radio->setToolTip(Tr(ctx_, m.tip));
        const BaseMode mode = m.mode;
        connect(radio, &QRadioButton::clicked, this, [this, mode] { ChooseMode(mode); });
        row->addWidget(radio);
        modes_[static_cast<int>(mode)] = radio;
    }
    row->addStretch(1);
    layout.addLayout(row);
}

void DatabaseSearchWindow::BuildSearches(QVBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    auto* byName = new QGroupBox(Tr(ctx_, "_RECHERCHE_PAR_NOM"), this);
    auto* nameRow = new QHBoxLayout(byName);
    name_ = new QLineEdit(byName);
    name_->setObjectName("searchName");
    name_->setToolTip(Tr(ctx_, "_TT_B_NOM"));
    connect(name_, &QLineEdit::textEdited, this, &DatabaseSearchWindow::NameTyped);
    nameRow->addWidget(name_);
    row->addWidget(byName, 2);

    auto* byClub = new QGroupBox(Tr(ctx_, "_RECHERCHE_PAR_CLUB"), this);
    auto* clubRow = new QHBoxLayout(byClub);
    club_ = new QLineEdit(byClub);
    club_->setObjectName("searchClub");
    club_->setToolTip(Tr(ctx_, "_TT_B_CLUB"));
    club_->setMaximumWidth(70);
    connect(club_, &QLineEdit::textEdited, this, &DatabaseSearchWindow::ClubTyped);
    clubName_ = new QLabel(byClub);
    clubName_->setObjectName("clubName");
    nonAffiliated_ = new QCheckBox(Tr(ctx_, "_AFFICHER_NON_AFFILIES"), byClub);
    nonAffiliated_->setObjectName("nonAffiliated");
    nonAffiliated_->setToolTip(Tr(ctx_, "_TT_B_NAF"));
    connect(nonAffiliated_, &QCheckBox::toggled, this, &DatabaseSearchWindow::ClubTyped);
    clubRow->addWidget(club_);
    clubRow->addWidget(clubName_, 1);
    clubRow->addWidget(nonAffiliated_);
    row->addWidget(byClub, 3);
    layout.addLayout(row);
}

void DatabaseSearchWindow::BuildCsv(QVBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    separator_ = new QLineEdit(QString::fromStdString(ctx_.config.CsvSep.substr(0, 1)), this);
    separator_->setObjectName("csvSeparator");
    separator_->setMaxLength(1);
    separator_->setMaximumWidth(30);
    connect(separator_, &QLineEdit::editingFinished, this,
            [this] { search_.SetSeparator(ToCp1252(separator_->text())); });
    csvPath_ = new QLineEdit(FromPath(ctx_.config.BaseCsv), this);
    csvPath_->setObjectName("csvPath");
    connect(csvPath_, &QLineEdit::editingFinished, this, [this] { search_.SetCsvFile(ToPath(csvPath_->text())); });
    browse_ = new QPushButton("...", this);
    browse_->setObjectName("csvBrowse");
    browse_->setAutoDefault(false);
    connect(browse_, &QPushButton::clicked, this, &DatabaseSearchWindow::BrowseCsv);
    row->addWidget(Label(ctx_, "_SEPARATEUR_CSV", this));
    row->addWidget(separator_);
    row->addWidget(csvPath_, 1);
    row->addWidget(browse_);
    layout.addLayout(row);
}

// ---- Modes and searches ----

void DatabaseSearchWindow::ChooseMode(BaseMode mode) {
    if (mode == BaseMode::Csv) {
        search_.SetSeparator(ToCp1252(separator_->text()));
        search_.SetCsvFile(ToPath(csvPath_->text()));
    }
    search_.SetMode(mode);
    name_->clear();
    club_->clear();
    clubName_->clear();
    ShowMode();
}

void DatabaseSearchWindow::ShowMode() {
    const bool csv = search_.Mode() == BaseMode::Csv;
    heading_->setText(Tr(ctx_, csv ? "_RECHERCHE_CSV" : "_RECHERCHE_PLAYER"));
    modes_[static_cast<int>(search_.Mode())]->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{separator_, csvPath_, browse_})
        w->setEnabled(csv);
}

void DatabaseSearchWindow::SearchName(const QString& name) {
    name_->setText(name);
    NameTyped();
    name_->setFocus();
    name_->setCursorPosition(static_cast<int>(name_->text().size()));
}

void DatabaseSearchWindow::NameTyped() {
    if (const auto hits = search_.NameTyped(ToCp1252(name_->text()))) ShowHits(*hits);
}

void DatabaseSearchWindow::ClubTyped() {
    const auto found = search_.ClubTyped(ToCp1252(club_->text()), nonAffiliated_->isChecked());
    if (!found) return;
    clubName_->setText(FromCp1252(found->clubName));
    ShowHits(found->hits);
}

void DatabaseSearchWindow::ShowHits(const std::vector<std::string>& hits) {
    model_->SetHits(hits);
    if (!hits.empty()) hits_->setCurrentIndex(model_->index(0, 0));
}

int DatabaseSearchWindow::HitCount() const { return model_->rowCount(); }

// The player joins; the focus comes back to the list for the next one.
void DatabaseSearchWindow::Take(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    if (const std::optional<int> ni = search_.Take(model_->Line(row))) emit PlayerAdded(*ni);
    activateWindow();
    hits_->setFocus();
}

void DatabaseSearchWindow::BrowseCsv() {
    const QString file = QFileDialog::getOpenFileName(this, Tr(ctx_, "_UTILISER_CSV"), csvPath_->text(),
                                                      "CSV Files (*.csv *.txt);;* (*)");
    if (file.isEmpty()) return;
    csvPath_->setText(file);
    search_.SetCsvFile(ToPath(file));
}

} // namespace kelo::gui
