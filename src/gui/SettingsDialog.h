#pragma once
// The tournament settings dialog: six pages over the core's settings form;
// Ok runs the form's checks in order and stores all pages at once.

#include <vector>

#include <QDialog>

#include "commands/TournamentSettings.h"

class QTabWidget;

namespace kelo::gui {

class SettingsPage;

class SettingsDialog final : public QDialog {
    Q_OBJECT
  public:
    SettingsDialog(Context& ctx, Tournament& t, TournamentSettings form, bool isNew, QWidget* parent = nullptr);

    [[nodiscard]] QTabWidget& Tabs() const { return *tabs_; }
    [[nodiscard]] const TournamentSettings& Form() const { return form_; }
    void accept() override;

  private:
    Context& ctx_;
    Tournament& t_;
    TournamentSettings form_;
    bool isNew_;
    QTabWidget* tabs_ = nullptr;
    std::vector<SettingsPage*> pages_;
};

} // namespace kelo::gui
