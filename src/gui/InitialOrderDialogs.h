#pragma once
// The two dialogs of the initial order before a round robin's first round:
// the method, and the manual order typed by clicks in the rank cells.

#include <optional>

#include <QDialog>

#include "base/Context.h"
#include "model/Tournament.h"
#include "pairing/InitialOrder.h"

class QLabel;
class QTableWidget;

namespace kelo::gui {

// The method dialog, modal; nullopt when it was cancelled (the pairing then stops).
std::optional<InitialOrderMethod> ChooseInitialOrder(Context& ctx, QWidget* parent);

class ManualOrderWindow final : public QDialog {
    Q_OBJECT
  public:
    ManualOrderWindow(Context& ctx, Tournament& t, ManualOrderForm& form, QWidget* parent = nullptr);

    [[nodiscard]] QTableWidget& Table() const { return *table_; }

  protected:
    void accept() override;

  private:
    void ShowForm();

    Context& ctx_;
    Tournament& t_;
    ManualOrderForm& form_;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
};

// The manual order run in its window, as the pairing asks for it.
[[nodiscard]] ManualOrderDialog ManualOrderInWindow(QWidget* parent);

} // namespace kelo::gui
