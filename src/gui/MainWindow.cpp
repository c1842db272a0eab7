#include "gui/MainWindow.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QFileSystemWatcher>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTableView>
#include <QThread>
#include <QVBoxLayout>

#include "commands/CommandIds.h"
#include "commands/FileCommands.h"
#include "commands/PageCommands.h"
#include "commands/ServerSettings.h"
#include "commands/Startup.h"
#include "net/Download.h"
#include "gui/AboutDialog.h"
#include "gui/ColumnsDialog.h"
#include "gui/DatabaseSearchWindow.h"
#include "gui/Fonts.h"
#include "gui/InitialOrderDialogs.h"
#include "gui/NameCardsDialog.h"
#include "gui/OptionsDialog.h"
#include "gui/PairingWindow.h"
#include "gui/PgnDialog.h"
#include "gui/PlayerCardWindow.h"
#include "gui/PlayerListModel.h"
#include "gui/PrintDialog.h"
#include "gui/RegistrationDialog.h"
#include "gui/SelectionWindow.h"
#include "gui/SettingsDialog.h"
#include "gui/ShortcutsDialog.h"
#include "gui/Texts.h"
#include "gui/TransferProgress.h"
#include "scoring/Standings.h"

namespace kelo::gui {

MainWindow::MainWindow(Context& ctx, Tournament& t, QWidget* parent) : QMainWindow(parent), ctx_(ctx), t_(t) {
    setObjectName("mainWindow");
    settings_ = new QSettings(FromPath((ctx_.folders.data / "Kelo.Settings.ini").string()), QSettings::IniFormat, this);
    BuildList();
    BuildMenus();
    BuildToolbar();
    BuildSectionChecks();
    BuildColumnBar();
    ctx_.trace.Trace("CMainFrame::OnCreate", "");
    RefreshTitle();
    resize(1200, 720);
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &MainWindow::FileChangedOnDisk);
}

// The start-up check may still be waiting for the server (a few seconds at most).
MainWindow::~MainWindow() {
    if (connectionCheck_) connectionCheck_->wait();
}

// ---- The list ----

void MainWindow::BuildList() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    information_ = new QLabel(central);
    information_->setObjectName("information");
    information_->setTextFormat(Qt::PlainText);
    list_ = new QTableView(central);
    list_->setObjectName("playerList");
    model_ = new PlayerListModel(view_, this);
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    list_->horizontalHeader()->setSectionsMovable(true);
    list_->horizontalHeader()->setSectionsClickable(true);
    list_->horizontalHeader()->setHighlightSections(false);
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, PlayerListModel::kBackground);
    list_->setPalette(palette);
    SetColumnWidths();
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { model_->sort(section, Qt::AscendingOrder); });
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { currentNi_ = model_->NiAt(current.row()); });
    connect(list_, &QTableView::activated, this,
            [this](const QModelIndex& index) { EditPlayer(model_->NiAt(index.row())); });
    // The section checks sit beside the information pane, where the toolbar rows have no room left.
    informationRow_ = new QHBoxLayout;
    informationRow_->addWidget(information_, 1);
    layout->addLayout(informationRow_);
    layout->addWidget(list_, 1);
    setCentralWidget(central);
}

// The table's widths suit short numbers in any font; the two long texts (name
// and club) are sized for a font of about 5 pixels a character, and grow with it.
void MainWindow::SetColumnWidths() {
    const double scale = std::max(1.0, list_->fontMetrics().averageCharWidth() / 5.0);
    for (int column = 1; column <= kListColumns; ++column) {
        const int width = ListColumnDescriptor(column).widthPixels;
        list_->setColumnWidth(column - 1, (width >= 100 ? static_cast<int>(width * scale) : width) + 8);
    }
}

QAction* MainWindow::Action(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

// ---- Start ----

void MainWindow::FirstUpdate(const std::optional<std::string>& file) {
    ApplyFont();
    const CommandOutcome out = kelo::FirstUpdate(ctx_, t_, file);
    sections_ = SavedSections(ctx_, t_.hdr);
    ShowSections();
    Refill(view_.ColonneTri());
    AfterCommand(out);
}

// The connection test and the server's listing must never hold the window:
// they run on a thread of its own, within the transfer timeouts, and report
// when they end. Without a listing nothing is said (the hall may have no network).
void MainWindow::StartConnectionCheck() {
    const bool servers = ReadServerSettings(ctx_);
    const std::string listingUrl = servers ? ctx_.http.API_ListDirScript : std::string();
    TransferSettings settings = SettingsOf(ctx_);
    settings.connectSeconds = std::min<long>(settings.connectSeconds, 5);
    settings.stallSeconds = std::min<long>(settings.stallSeconds, 5);
    auto* thread = QThread::create([this, listingUrl, settings] {
        const bool connected = HasConnection(ListNetworkAdapters());
        ServerListing listing;
        if (!listingUrl.empty()) listing = ListFiles(ctx_, listingUrl, settings);
        QMetaObject::invokeMethod(
            this,
            [this, connected, listing] {
                ctx_.trace.Trace("TestConnectionWifi End", connected ? "1" : "0");
                StartupConnectionNotice(ctx_, connected);
                if (listing.error.empty() && !listing.body.empty()) ShowUpdatesOffered(listing.body);
            },
            Qt::QueuedConnection);
    });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connectionCheck_ = thread;
    thread->start();
}

// ---- Commands ----

void MainWindow::RunCommand(int id) {
    if (id == command::HELP) {
        OpenManual(ctx_);
        return;
    }
    if (id == command::APP_EXIT) {
        close();
        return;
    }
    if (id == command::CHECK_UPDATES) {
        CheckConnection();
        return;
    }
    ClosePairingViewBefore(id);
    CommandInput input;
    input.selected = SelectedPlayers();
    const bool fromTemplate = id == command::NEW_AS;
    input.tournamentSettings = [this, fromTemplate](Tournament& t) { return EditSettings(t, true, fromTemplate); };
    std::optional<TransferProgress> progress;
    if (id == command::SEND_RESULTS) {
        progress.emplace(ctx_, this, Tr(ctx_, "_ENVOI_RESULT_NATA"));
        input.transferProgress = progress->Callback();
    }
    input.pairing.chooseOrder = [this] { return ChooseInitialOrder(ctx_, this); };
    input.pairing.manualOrder = ManualOrderInWindow(this);
    input.pgnRequest = [this] { return AskPgnRequest(ctx_, t_, this); };
    input.cardOptions = [this] { return AskNameCardOptions(ctx_, this); };
    const CommandOutcome out = RunViewCommand(ctx_, t_, id, input);
    if (out.status == ViewCommandStatus::NotAvailable || out.status == ViewCommandStatus::Unknown) {
        TellNotAvailable();
        return;
    }
    AfterCommand(out);
    if (id == command::SAVE || id == command::SAVE_AS) SaveColumnLayout();
}

void MainWindow::AfterCommand(const CommandOutcome& out) {
    if (out.refillList) Refill(out.sortKey.value_or(view_.ColonneTri()));
    if (out.applyFont) ApplyFont();
    if (out.refreshTitle || out.refreshMenus) RefreshTitle();
    WatchTournamentFile();
    if (out.window != Window::None) OpenWindow(out.window);
}

// A save renames a new file over the old one, which ends the watch on the old
// one: the watch is set again after every command and every change.
void MainWindow::WatchTournamentFile() {
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    if (!t_.FichierCourant.empty()) watcher_->addPath(FromPath(t_.FichierCourant));
}

// A script or a second program wrote the tournament while the window was idle.
void MainWindow::FileChangedOnDisk() {
    if (ReloadAfterOutsideChange(ctx_, t_) == CommandResult::Done) {
        ClosePairingView();
        Refill(view_.ColonneTri());
        RefreshTitle();
    }
    WatchTournamentFile();
}

void MainWindow::TellNotAvailable() { ctx_.Tell("_PAS_ENCORE_DISPONIBLE", Icon::Information); }

void MainWindow::OpenWindow(Window window) {
    switch (window) {
    case Window::TournamentSettings:
        if (EditSettings(t_, false, false)) {
            Refill(view_.ColonneTri());
            RefreshTitle();
        }
        return;
    case Window::Options:
        OptionsDialog(ctx_, this).exec();
        return;
    case Window::Shortcuts: {
        ShortcutsDialog dialog(ctx_, shortcuts_, this);
        if (dialog.exec() == QDialog::Accepted) {
            shortcuts_ = dialog.Entries();
            ApplyShortcuts();
        }
        return;
    }
    case Window::About:
        AboutDialog(ctx_, this).exec();
        return;
    case Window::Print:
        PrintDialog(ctx_, t_, this).exec();
        return;
    case Window::FontChooser:
        ChooseFont();
        return;
    case Window::Columns:
        ShowOnce(window, [this] {
            auto* dialog = new ColumnsDialog(ctx_, view_, *list_, this);
            connect(dialog, &ColumnsDialog::ColumnToggled, this,
                    [this](int column, bool shown) { ToggleColumn(column, shown); });
            return dialog;
        });
        return;
    case Window::SendNationalReport:
        SendReport(ReportKind::National);
        return;
    case Window::SendFideReport:
        SendReport(ReportKind::Fide);
        return;
    case Window::PageUpload:
        UploadPage();
        return;
    case Window::Registration:
        if (AddPlayerAllowed(ctx_, t_)) Register(RegistrationForm(ctx_, t_));
        return;
    case Window::DatabaseSearch:
        if (IfCanAddPlayer(ctx_, t_)) OpenDatabaseSearch();
        return;
    case Window::Selection:
        ShowOnce(window, [this] {
            auto* selection = new SelectionWindow(ctx_, t_, this);
            connect(selection, &SelectionWindow::SelectionChanged, this, [this] { Refill(view_.ColonneTri()); });
            return selection;
        });
        return;
    case Window::PairingView:
        ShowOnce(window, [this] {
            auto* view = new PairingWindow(ctx_, t_, this);
            connect(view, &PairingWindow::StandingsChanged, this, [this] {
                Refill(view_.ColonneTri());
                RefreshTitle();
            });
            return view;
        });
        return;
    default:
        TellNotAvailable();
    }
}

void MainWindow::EditPlayer(int ni) {
    if (ni <= 0) return;
    if (std::optional<RegistrationForm> form = RegistrationForm::Edit(ctx_, t_, ni)) Register(std::move(*form));
}

// A saved player is selected in the list; a name typed with "*" goes on in the search window.
void MainWindow::Register(RegistrationForm form) {
    RegistrationDialog dialog(ctx_, t_, std::move(form), this);
    if (dialog.exec() == QDialog::Accepted) {
        PlayerChanged(dialog.Form().Current().Ni);
    } else if (dialog.SearchName()) {
        OpenDatabaseSearch()->SearchName(FromCp1252(*dialog.SearchName()));
    }
}

DatabaseSearchWindow* MainWindow::OpenDatabaseSearch() {
    ShowOnce(Window::DatabaseSearch, [this] {
        auto* search = new DatabaseSearchWindow(ctx_, t_, this);
        connect(search, &DatabaseSearchWindow::PlayerAdded, this, &MainWindow::PlayerChanged);
        return search;
    });
    return static_cast<DatabaseSearchWindow*>(windows_[Window::DatabaseSearch].data());
}

// The card follows the list's order; the lines read the standings, brought up to
// date first unless a selection ranks its players among themselves.
void MainWindow::ShowPlayerCard(int ni) {
    if (ni <= 0) return;
    if (!ctx_.FiltreActif) ComputeStandings(ctx_, t_, true);
    std::vector<int> order;
    for (int row = 0; row < model_->rowCount(); ++row)
        order.push_back(model_->NiAt(row));
    auto* card = new PlayerCardWindow(ctx_, t_, std::move(order), ni, this);
    card->setAttribute(Qt::WA_DeleteOnClose);
    card->show();
}

// The player selected, with up to ten rows below him in sight for the next ones.
void MainWindow::PlayerChanged(int ni) {
    currentNi_ = ni;
    Refill(view_.ColonneTri());
    RefreshTitle();
    const int row = model_->RowOf(ni);
    if (row < 0) return;
    list_->scrollTo(model_->index(std::min(row + 10, model_->rowCount() - 1), 0));
    list_->scrollTo(model_->index(row, 0));
}

// The view shows the rounds of the open tournament: pairing again or putting
// another tournament in its place closes it first.
void MainWindow::ClosePairingViewBefore(int id) {
    const ViewCommand* command = FindViewCommand(id);
    const bool replacesRounds =
        id == command::PAIRING || (command && command->refusals.find('A') != std::string_view::npos);
    if (replacesRounds) ClosePairingView();
}

// Forgotten at once: its deletion comes later, and a view opened meanwhile must be a new one.
void MainWindow::ClosePairingView() {
    QPointer<QWidget>& view = windows_[Window::PairingView];
    if (view) view->close();
    view.clear();
}

// A window that exists once is brought to the front instead of being opened twice.
void MainWindow::ShowOnce(Window window, const std::function<QWidget*()>& make) {
    QPointer<QWidget>& open = windows_[window];
    if (!open) {
        open = make();
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    open->show();
    open->raise();
    open->activateWindow();
}

void MainWindow::ToolbarButton(const kelo::ToolbarButton& button) { RunCommand(button.viewCommand); }

// The checks are the settings the pages are written with, here and on the command line.
void MainWindow::ToggleSection(int id) {
    kelo::ToggleSection(sections_, id);
    SaveSections(ctx_, sections_);
    ShowSections();
}

void MainWindow::ShowSections() {
    for (const auto& [checkId, action] : sectionActions_)
        action->setChecked(SectionChecked(sections_, checkId));
}

bool MainWindow::EditSettings(Tournament& t, bool isNew, bool fromTemplate) {
    TournamentSettings form =
        isNew && !fromTemplate ? TournamentSettings::ForNewTournament(ctx_, t.hdr) : TournamentSettings(ctx_, t.hdr);
    SettingsDialog dialog(ctx_, t, std::move(form), isNew, this);
    return dialog.exec() == QDialog::Accepted;
}

// ---- The list ----

void MainWindow::Refill(int key) {
    SaveColumnLayout();
    view_.RefillList(ctx_, t_, key);
    model_->Reload();
    RestoreColumnLayout();
    for (int column = 1; column <= kListColumns; ++column)
        if (IsColumnHidden(t_.hdr, column)) list_->setColumnHidden(column - 1, true);
    RefreshColumnBar();
    const int row = model_->RowOf(currentNi_);
    if (row >= 0) {
        list_->selectRow(row);
        list_->scrollTo(model_->index(row, 0));
    }
    information_->setText(InformationText());
}

void MainWindow::RefreshColumnBar() {
    for (int column = 1; column <= kListColumns; ++column) {
        QAction* action = columnActions_[static_cast<std::size_t>(column - 1)];
        action->setText(FromCp1252(view_.Title(column)).trimmed());
        action->setChecked(!list_->isColumnHidden(column - 1));
        // An American tournament has no extra points: its total column stays shown.
        action->setEnabled(!(IsColumnHidden(t_.hdr, COL_XPTS) && (column == COL_PTOT || column == COL_XPTS)));
    }
}

void MainWindow::ToggleColumn(int column, bool shown) {
    if (IsColumnHidden(t_.hdr, column)) shown = false;
    if (IsColumnHidden(t_.hdr, COL_XPTS) && column == COL_PTOT) shown = true;
    list_->setColumnHidden(column - 1, !shown);
    columnActions_[static_cast<std::size_t>(column - 1)]->setChecked(shown);
    SaveColumnLayout();
}

// Every refill keeps the layout; only a changed one is written (a write is a
// disk sync, longer than the refill itself).
void MainWindow::SaveColumnLayout() {
    if (!layoutRead_) return;
    const QByteArray state = list_->horizontalHeader()->saveState();
    if (state == savedLayout_) return;
    settings_->setValue("KeloSettings/Joueurs", state);
    savedLayout_ = state;
}

void MainWindow::RestoreColumnLayout() {
    const QByteArray state = settings_->value("KeloSettings/Joueurs").toByteArray();
    if (!state.isEmpty()) list_->horizontalHeader()->restoreState(state);
    savedLayout_ = list_->horizontalHeader()->saveState();
    layoutRead_ = true;
}

std::vector<int> MainWindow::SelectedPlayers() const {
    std::vector<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    std::vector<int> players;
    for (const int row : rows)
        players.push_back(model_->NiAt(row));
    return players;
}

QString MainWindow::InformationText() const { return FromCp1252(kelo::InformationText(ctx_, t_)); }

void MainWindow::RefreshTitle() {
    setWindowTitle(FromCp1252(WindowTitle(t_)));
    information_->setText(InformationText());
}

// ---- Font ----

void MainWindow::ChooseFont() {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, FontFromSettings(ctx_.config.font), this);
    if (chosen) AfterCommand(ApplyChosenFont(ctx_, SettingsFromFont(font)));
}

void MainWindow::ApplyFont() {
    list_->setFont(FontFromSettings(ctx_.config.font));
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    SetColumnWidths();
}

// ---- Close ----

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!AskToSave(ctx_, t_)) {
        event->ignore();
        return;
    }
    SaveColumnLayout();
    settings_->sync();
    for (auto& [window, open] : windows_)
        if (open) open->close();
    ctx_.trace.CloseLog(t_.NomMemorise.empty() ? t_.hdr.Tournoi : t_.NomMemorise);
    event->accept();
}

} // namespace kelo::gui
