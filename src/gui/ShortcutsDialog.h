#pragma once
// The keyboard shortcuts dialog over the core's shortcuts form.

#include <vector>

#include <QDialog>

#include "commands/Shortcuts.h"

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace kelo::gui {

class ShortcutsDialog final : public QDialog {
    Q_OBJECT
  public:
    ShortcutsDialog(Context& ctx, std::vector<ShortcutEntry> entries, QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<ShortcutEntry>& Entries() const { return form_.Entries(); }
    void accept() override;
    void reject() override;

  private:
    void Fill();
    [[nodiscard]] std::size_t Row() const;

    Context& ctx_;
    ShortcutsForm form_;
    QTableWidget* table_ = nullptr;
    QCheckBox* ctrl_ = nullptr;
    QCheckBox* alt_ = nullptr;
    QCheckBox* shift_ = nullptr;
    QLineEdit* key_ = nullptr;
};

} // namespace kelo::gui
