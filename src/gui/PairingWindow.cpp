#include "gui/PairingWindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "commands/PageCommands.h"
#include "gui/PairingTableModel.h"
#include "gui/Texts.h"
#include "print/PrintCommands.h"

namespace kelo::gui {
namespace {

constexpr int kContextRows = 8; // rows kept visible below the selected one

QPushButton* NamedButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus); // the keys stay with the list
    return button;
}

} // namespace

PairingWindow::PairingWindow(Context& ctx, Tournament& t, QWidget* parent)
    : QDialog(parent), ctx_(ctx), t_(t), view_(ctx, t) {
    setObjectName("pairingWindow");
    setWindowTitle(FromCp1252(PairingViewCaption(ctx, t)));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    table_ = new QTableView(this);
    table_->setObjectName("pairingTable");
    model_ = new PairingTableModel(ctx, t, view_, this);
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    table_->setTabKeyNavigation(false); // the arrows move between games; Tab leaves for OK
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->installEventFilter(this);
    connect(table_, &QWidget::customContextMenuRequested, this, &PairingWindow::RightClick);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && !model_->AllRounds()) view_.Select(static_cast<std::size_t>(current.row()));
            });
    top->addWidget(BuildRounds());
    top->addWidget(table_, 1);
    top->addWidget(BuildSide());
    layout->addLayout(top, 1);

    notice_ = new QLabel(Tr(ctx, "_STATIC12_MANUEL_FORCED"), this);
    notice_->setObjectName("fallbackNotice");
    notice_->setStyleSheet("color: #b00000; font-weight: bold;");
    notice_->setWordWrap(true);
    layout->addWidget(notice_);
    auto* bottom = new QHBoxLayout;
    auto* legend = new QLabel(FromCp1252(PairingLegend(ctx)).replace("\r\n", "\n"), this);
    legend->setObjectName("legend");
    bottom->addWidget(legend, 1);
    auto* ok = new QPushButton(Tr(ctx, "_SAVE_QUITTER"), this);
    ok->setObjectName("ok");
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &PairingWindow::accept);
    bottom->addWidget(ok, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    ShowMode();
    ShowRows();
    resize(1180, 720);
    table_->setFocus();
}

// ---- Building ----

QWidget* PairingWindow::BuildRounds() {
    rounds_ = new QListWidget(this);
    rounds_->setObjectName("roundList");
    rounds_->setFocusPolicy(Qt::NoFocus);
    for (const std::string& line : RoundListLines(ctx_, t_))
        rounds_->addItem(FromCp1252(line));
    rounds_->setCurrentRow(view_.Round() - 1);
    rounds_->setMaximumWidth(rounds_->sizeHintForColumn(0) + 24);
    connect(rounds_, &QListWidget::currentRowChanged, this, &PairingWindow::ChooseRound);
    return rounds_;
}

QWidget* PairingWindow::BuildSide() {
    auto* side = new QWidget(this);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildResults("_RESULTATS_NORMAUX", {{"+", RES_WIN},
                                                          {"=", RES_DRAW},
                                                          {"-", RES_LOSS},
                                                          {"+FF", RES_WIN_FF},
                                                          {"=FF", RES_HALF_FF},
                                                          {"-FF", RES_LOSS_FF},
                                                          {"0-0 FF", RES_DOUBLE_FF}}));
    layout->addWidget(BuildResults("_RESULTATS_SPECIAUX", {{"0-0", RES_ZERO_ZERO},
                                                           {QString::fromUtf8("½-0"), RES_HALF_ZERO},
                                                           {QString::fromUtf8("0-½"), RES_ZERO_HALF},
                                                           {Tr(ctx_, "_PAIRING_RAZ"), RES_NONE}}));
    layout->addWidget(BuildColumnOptions());
    layout->addWidget(BuildFormat());
    layout->addWidget(BuildPrint());
    layout->addWidget(BuildSwap());
    layout->addStretch(1);
    return side;
}

// Each button shows the digit key that enters the same result beside it.
QGroupBox* PairingWindow::BuildResults(const char* titleKey, const std::vector<std::pair<QString, int>>& buttons) {
    auto* group = new QGroupBox(Tr(ctx_, titleKey), this);
    auto* grid = new QGridLayout(group);
    int place = 0;
    for (const auto& [text, code] : buttons) {
        auto* button = NamedButton(text, QString("result_%1").arg(code), group);
        connect(button, &QPushButton::clicked, this, [this, code] { EnterResult(code); });
        const int row = place / 2;
        const int column = place % 2 * 2;
        grid->addWidget(button, row, column);
        for (char key = '0'; key <= '7'; ++key)
            if (ResultOfKey(key) == code) grid->addWidget(new QLabel(QString(QChar(key)), group), row, column + 1);
        ++place;
    }
    resultGroups_.push_back(group);
    return group;
}

QGroupBox* PairingWindow::BuildColumnOptions() {
    auto* group = new QGroupBox(Tr(ctx_, "_OPTION_POINTS_RANK_PAYS"), this);
    auto* row = new QHBoxLayout(group);
    const auto box = [this, group, row](const char* key, const char* name, bool on, void (PairingView::*set)(bool)) {
        auto* check = new QCheckBox(Tr(ctx_, key), group);
        check->setObjectName(name);
        check->setChecked(on);
        check->setFocusPolicy(Qt::NoFocus);
        connect(check, &QCheckBox::toggled, this, [this, set](bool shown) {
            (view_.*set)(shown);
            ShowRows();
        });
        row->addWidget(check);
        return check;
    };
    showRating_ = box("_ELO", "showRating", view_.ShowRating(), &PairingView::SetShowRating);
    showRank_ = box("_RANK", "showRank", view_.ShowRank(), &PairingView::SetShowRank);
    showCountry_ = box("_PAYS", "showCountry", view_.ShowCountry(), &PairingView::SetShowCountry);
    row->addStretch(1);
    return group;
}

QGroupBox* PairingWindow::BuildFormat() {
    auto* group = new QGroupBox(Tr(ctx_, "_PAIRING_FORMAT"), this);
    auto* row = new QHBoxLayout(group);
    auto* list = new QRadioButton(Tr(ctx_, "_PAIRING"), group);
    list->setObjectName("formatList");
    list->setChecked(true);
    formatTable_ = new QRadioButton(Tr(ctx_, "_TABLEAU"), group);
    formatTable_->setObjectName("formatTable");
    for (QRadioButton* radio : {list, formatTable_}) {
        radio->setFocusPolicy(Qt::NoFocus);
        row->addWidget(radio);
    }
    row->addStretch(1);
    connect(formatTable_, &QRadioButton::toggled, this, [this] { ShowRows(); });
    return group;
}

QGroupBox* PairingWindow::BuildPrint() {
    auto* group = new QGroupBox(Tr(ctx_, "_PRINT_FORMAT"), this);
    auto* grid = new QGridLayout(group);
    const std::vector<std::tuple<const char*, const char*, ListingKind>> listings = {
        {"_PAIRING_TABLE", "printTable", ListingKind::PairingsTable},
        {"_PAIRING_ALPHA", "printAlpha", ListingKind::PairingsAlpha},
        {"_GRILLE", "printGrid", ListingKind::Grid},
        {"_TABLEAU", "printResults", ListingKind::Results},
    };
    int place = 0;
    for (const auto& [key, name, kind] : listings) {
        auto* button = NamedButton(Tr(ctx_, key), name, group);
        connect(button, &QPushButton::clicked, this, [this, kind] { Print(kind); });
        grid->addWidget(button, place / 2, place % 2);
        ++place;
    }
    auto* sheets = NamedButton(Tr(ctx_, "_FEUILLES_DE_RESULTATS"), "printSheets", group);
    connect(sheets, &QPushButton::clicked, this, &PairingWindow::PrintSheets);
    grid->addWidget(sheets, place / 2, place % 2);
    return group;
}

QGroupBox* PairingWindow::BuildSwap() {
    auto* group = new QGroupBox(Tr(ctx_, "_MANUAL_PAIRING"), this);
    auto* grid = new QGridLayout(group);
    swapCheck_ = new QCheckBox(Tr(ctx_, "_SWAP_CHECK"), group);
    swapCheck_->setObjectName("swapCheck");
    swapCheck_->setFocusPolicy(Qt::NoFocus);
    connect(swapCheck_, &QCheckBox::toggled, this, [this](bool on) {
        view_.SetSwapMode(on);
        ShowMode();
        ShowRows();
    });
    grid->addWidget(swapCheck_, 0, 0, 1, 2);
    for (int box = 0; box < 2; ++box) {
        grid->addWidget(new QLabel(Tr(ctx_, box == 0 ? "_SWAP_RANKING_01" : "_SWAP_RANKING_02"), group), box + 1, 0);
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QString("swapNumber%1").arg(box + 1));
        edit->setValidator(new QIntValidator(1, 99999, edit));
        connect(edit, &QLineEdit::editingFinished, this, [this, box] { LeaveSwapBox(box); });
        grid->addWidget(edit, box + 1, 1);
        swapBoxes_[box] = edit;
    }
    auto* ok = NamedButton(Tr(ctx_, "_SWAP_OK"), "swapOk", group);
    connect(ok, &QPushButton::clicked, this, &PairingWindow::SwapOk);
    auto* abort = NamedButton(Tr(ctx_, "_SWAP_ABORT"), "swapAbort", group);
    connect(abort, &QPushButton::clicked, this, [this] {
        view_.SwapAbort();
        AfterSwap();
    });
    grid->addWidget(ok, 3, 0);
    grid->addWidget(abort, 3, 1);
    return group;
}

// ---- Keys and results ----

bool PairingWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (HandleKey(key->key(), key->text())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The digits (main row or keypad) enter results, the arrows move by one game.
bool PairingWindow::HandleKey(int key, const QString& text) {
    if (model_->AllRounds()) return false;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        view_.MoveSelection(key == Qt::Key_Up ? -1 : 1);
        SelectRow(view_.Selected());
        return true;
    }
    if (text.size() != 1 || !ResultOfKey(text.front().toLatin1())) return false;
    const std::size_t row = view_.Selected();
    if (view_.PressKey(text.front().toLatin1()) == ViewStatus::Done) {
        model_->RowChanged(static_cast<int>(row));
        SelectRow(view_.Selected());
    }
    return true;
}

void PairingWindow::EnterResult(int whiteCode) {
    if (model_->AllRounds()) return;
    const std::size_t row = view_.Selected();
    if (view_.EnterResult(whiteCode) != ViewStatus::Done) return;
    model_->RowChanged(static_cast<int>(row));
    SelectRow(view_.Selected());
}

void PairingWindow::SelectRow(std::size_t row) {
    if (static_cast<int>(row) >= model_->rowCount()) return;
    const int last = model_->rowCount() - 1;
    table_->scrollTo(model_->index(std::min(static_cast<int>(row) + kContextRows, last), 0));
    table_->setCurrentIndex(model_->index(static_cast<int>(row), 0));
}

// ---- Rounds and formats ----

void PairingWindow::ChooseRound(int line) {
    if (line >= 0 && line < t_.RondesJouees) view_.ShowRound(line + 1);
    ShowRows();
}

// The games of the chosen round, or the table of all rounds for its line or the "Tableau" format.
void PairingWindow::ShowRows() {
    const bool allRounds = formatTable_->isChecked() || rounds_->currentRow() >= t_.RondesJouees;
    if (allRounds) {
        model_->ShowAllRounds();
    } else {
        model_->ShowRound();
        SelectRow(view_.Selected());
    }
    table_->resizeColumnsToContents();
}

// ---- Swaps ----

void PairingWindow::ShowMode() {
    const bool swapping = view_.SwapMode();
    for (QGroupBox* group : resultGroups_)
        group->setVisible(!swapping);
    swapCheck_->setVisible(view_.SwapOffered());
    notice_->setVisible(view_.SwapOffered());
    {
        const QSignalBlocker blocker(swapCheck_);
        swapCheck_->setChecked(swapping);
    }
    {
        const QSignalBlocker blocker(showRank_);
        showRank_->setChecked(view_.ShowRank());
    }
    for (QLineEdit* box : swapBoxes_)
        box->setEnabled(swapping);
}

// A number is checked when its box is left; a refused one is emptied.
void PairingWindow::LeaveSwapBox(int box) {
    QLineEdit* edit = swapBoxes_[box];
    if (edit->text().isEmpty() || view_.SwapNumber(box) == edit->text().toInt()) return;
    if (view_.EnterSwapNumber(box, edit->text().toInt()) != ViewStatus::Done) edit->clear();
}

void PairingWindow::RightClick(const QPoint& at) {
    const QModelIndex index = table_->indexAt(at);
    const int column = model_->LogicalColumn(index.column());
    if (!index.isValid() || (column != 2 && column != 8)) return;
    const auto side = column == 2 ? PairingView::Side::White : PairingView::Side::Black;
    if (view_.RightClick(static_cast<std::size_t>(index.row()), side) == ViewStatus::Ignored) return;
    AfterSwap();
}

void PairingWindow::SwapOk() {
    if (view_.SwapOk() == ViewStatus::Ignored) return;
    AfterSwap();
}

void PairingWindow::AfterSwap() {
    for (int box = 0; box < 2; ++box) {
        const std::optional<int> number = view_.SwapNumber(box);
        swapBoxes_[box]->setText(number ? QString::number(*number) : QString());
    }
    ShowMode();
    ShowRows();
}

// ---- Printing and closing ----

void PairingWindow::Print(ListingKind kind) {
    QPrinter printer;
    QPrintDialog system(&printer, this);
    if (system.exec() != QDialog::Accepted) return;
    PrintListings(ctx_, t_, {kind}, printer, view_.Round());
}

void PairingWindow::PrintSheets() {
    PageOrder order;
    order.kind = PageKind::Sheets;
    order.round = view_.Round();
    if (const auto page = WritePageCommand(ctx_, t_, order)) OpenInBrowser(ctx_, *page);
}

// OK brings the standings up to date; the close box leaves them as they are.
void PairingWindow::accept() {
    view_.Ok();
    emit StandingsChanged();
    QDialog::accept();
}

} // namespace kelo::gui
