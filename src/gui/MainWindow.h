#pragma once
// The application window: menus from the core's menu tree, the toolbar, the
// section checks, the column bar, the information pane and the player list.
// Every command goes to the core; the window opens what the core asks for.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QMainWindow>
#include <QPointer>

#include "base/Context.h"
#include "commands/MainFrame.h"
#include "commands/MainViewCommands.h"
#include "commands/MenuTree.h"
#include "commands/ReportSending.h"
#include "commands/PlayerListView.h"
#include "commands/Shortcuts.h"
#include "model/Tournament.h"
#include "players/Registration.h"

class QAction;
class QFileSystemWatcher;
class QHBoxLayout;
class QLabel;
class QTableView;
class QToolBar;
class QSettings;

namespace kelo::gui {

class DatabaseSearchWindow;
class PlayerListModel;

class MainWindow final : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(Context& ctx, Tournament& t, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The view's first update: opens the file named on the command line, if any.
    void FirstUpdate(const std::optional<std::string>& file);
    // The start-up connection test, off the window's thread; its notice follows when it ends.
    void StartConnectionCheck();

    // A menu command, a toolbar button or a shortcut.
    void RunCommand(int id);
    // The list again from the tournament, sorted by the key, the column layout kept.
    void Refill(int key);

    [[nodiscard]] QAction* Action(int id) const;
    [[nodiscard]] QTableView& List() const { return *list_; }
    [[nodiscard]] PlayerListModel& Model() const { return *model_; }
    [[nodiscard]] const PlayerListView& View() const { return view_; }
    [[nodiscard]] const HtmlSections& Sections() const { return sections_; }
    [[nodiscard]] QString InformationText() const;
    [[nodiscard]] const std::vector<ShortcutEntry>& ShortcutEntries() const { return shortcuts_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenus();
    void AddMenuItems(QWidget& menu, const MenuItem& item);
    void BuildToolbar();
    void BuildSectionChecks();
    void BuildColumnBar();
    void BuildList();
    void SetColumnWidths();
    void ApplyShortcuts();

    void AfterCommand(const CommandOutcome& out);
    void OpenWindow(Window window);
    void ShowOnce(Window window, const std::function<QWidget*()>& make);
    void ClosePairingViewBefore(int id);
    void ClosePairingView();
    void EditPlayer(int ni);
    void Register(RegistrationForm form);
    DatabaseSearchWindow* OpenDatabaseSearch();
    void PlayerChanged(int ni);
    void ShowPlayerCard(int ni);
    void TellNotAvailable();
    void ToolbarButton(const kelo::ToolbarButton& button);
    void ToggleSection(int id);
    void ShowSections();
    void ToggleColumn(int column, bool shown);
    void CheckConnection();
    // The network windows (MainWindowNetwork.cpp).
    void SendReport(ReportKind kind);
    void UploadPage();
    void ShowUpdatesOffered(const std::string& listing);
    void WatchTournamentFile();
    void FileChangedOnDisk();

    bool EditSettings(Tournament& t, bool isNew, bool fromTemplate);
    void ChooseFont();
    void ApplyFont();
    void RefreshTitle();
    void RefreshColumnBar();
    void SaveColumnLayout();
    void RestoreColumnLayout();
    [[nodiscard]] std::vector<int> SelectedPlayers() const;

    Context& ctx_;
    Tournament& t_;
    PlayerListView view_;
    PlayerListModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QLabel* information_ = nullptr;
    QHBoxLayout* informationRow_ = nullptr;
    QToolBar* columnBar_ = nullptr;
    QSettings* settings_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr; // the open tournament's file, for changes made by others
    std::map<int, QAction*> actions_;
    std::map<int, QAction*> sectionActions_;
    std::vector<QAction*> columnActions_;
    std::map<Window, QPointer<QWidget>> windows_;
    QPointer<QThread> connectionCheck_; // the start-up check, while it runs
    HtmlSections sections_;
    std::vector<ShortcutEntry> shortcuts_;
    int currentNi_ = 0;       // the player selected again after a refill
    bool layoutRead_ = false; // the kept column layout is in the list: it may be written back
    QByteArray savedLayout_; // the layout last written to the settings
};

} // namespace kelo::gui
