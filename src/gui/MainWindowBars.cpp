// The frame's bars: menus from the core's menu tree with their shortcuts, the
// toolbar, the section checks and the column bar.

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTableView>
#include <QToolBar>

#include "gui/KeySequences.h"
#include "gui/MainWindow.h"
#include "gui/Texts.h"

namespace kelo::gui {
namespace {

QString CommandName(int id) { return QString("command%1").arg(id); }

// Menu labels get a mnemonic so that the bar opens from the keyboard (Alt and a letter).
QString WithMnemonic(QString label, QString& used) {
    for (qsizetype i = 0; i < label.size(); ++i) {
        const QChar c = label[i].toLower();
        if (c.isLetter() && !used.contains(c)) {
            used += c;
            label.insert(i, '&');
            return label;
        }
    }
    return label;
}

} // namespace

void MainWindow::BuildMenus() {
    MenuItem bar = MainMenu();
    TranslateMenu(bar, ctx_.translator);
    QString used;
    for (const MenuItem& top : bar.items) {
        QMenu* menu = menuBar()->addMenu(WithMnemonic(FromCp1252(top.label), used));
        AddMenuItems(*menu, top);
    }
    shortcuts_ = BuildShortcutEntries(bar);
    LoadShortcuts(ctx_, shortcuts_);
    ApplyShortcuts();
}

void MainWindow::AddMenuItems(QWidget& menuWidget, const MenuItem& item) {
    auto& menu = static_cast<QMenu&>(menuWidget);
    QString used;
    for (const MenuItem& child : item.items) {
        if (child.separator()) {
            menu.addSeparator();
        } else if (child.id == 0) {
            AddMenuItems(*menu.addMenu(WithMnemonic(FromCp1252(child.label), used)), child);
        } else {
            QAction* action = menu.addAction(WithMnemonic(FromCp1252(child.label), used));
            action->setObjectName(CommandName(child.id));
            const int id = child.id;
            connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
            actions_[id] = action;
        }
    }
}

void MainWindow::ApplyShortcuts() {
    ctx_.trace.Trace("CMainFrame::ModifyMenuRacc", "");
    for (const ShortcutEntry& entry : shortcuts_)
        if (QAction* action = Action(entry.id)) action->setShortcut(KeySequenceOf(entry.Current()));
}

void MainWindow::BuildToolbar() {
    QToolBar* toolbar = addToolBar(Tr(ctx_, "_TB_NEW"));
    toolbar->setObjectName("toolbar");
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const kelo::ToolbarButton& button : ToolbarButtons()) {
        QAction* action = toolbar->addAction(Tr(ctx_, ToolbarLabelKey(button, ctx_.config.LanguageKELO)));
        action->setObjectName(QString("toolbar%1").arg(button.id));
        action->setToolTip(Tr(ctx_, button.tooltipKey));
        connect(action, &QAction::triggered, this, [this, button] { ToolbarButton(button); });
    }
}

void MainWindow::BuildSectionChecks() {
    auto* checks = new QToolBar(Tr(ctx_, "_TB_HTML"), centralWidget());
    checks->setObjectName("sectionChecks");
    informationRow_->addWidget(checks, 0, Qt::AlignTop);
    checks->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const SectionCheck& check : SectionChecks()) {
        QAction* action = checks->addAction(Tr(ctx_, check.labelKey));
        action->setObjectName(QString("check%1").arg(check.id));
        action->setToolTip(Tr(ctx_, check.tooltipKey));
        action->setCheckable(true);
        const int id = check.id;
        connect(action, &QAction::triggered, this, [this, id] { ToggleSection(id); });
        sectionActions_[id] = action;
    }
    QAction* connection = checks->addAction(QStringLiteral("WiFi"));
    connection->setObjectName(QString("check%1").arg(frame::CHECK_CONNECTION));
    connection->setToolTip(Tr(ctx_, "_TT_CHECK_WIFI"));
    connect(connection, &QAction::triggered, this, [this] { CheckConnection(); });
}

void MainWindow::BuildColumnBar() {
    addToolBarBreak();
    columnBar_ = addToolBar(Tr(ctx_, "_AFFICHAGE"));
    columnBar_->setObjectName("columnBar");
    columnBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* title = new QLabel(Tr(ctx_, "_AFFICHAGE") + " ", columnBar_);
    columnBar_->addWidget(title);
    for (int column = 1; column <= kListColumns; ++column) {
        QAction* action = columnBar_->addAction(QString::number(column));
        action->setObjectName(QString("column%1").arg(frame::COLUMN_FIRST + column - 1));
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::triggered, this, [this, column](bool shown) { ToggleColumn(column, shown); });
        columnActions_.push_back(action);
    }
}

} // namespace kelo::gui
