#pragma once
// The forbidden pairs of the tournament: one block per group of listed players.

#include <QDialog>

#include "base/Context.h"
#include "model/Tournament.h"

class QTableWidget;

namespace kelo::gui {

class ForbiddenPairsWindow final : public QDialog {
    Q_OBJECT
  public:
    ForbiddenPairsWindow(const Context& ctx, const Tournament& t, QWidget* parent = nullptr);

    [[nodiscard]] QTableWidget& Table() const { return *table_; }

  private:
    QTableWidget* table_ = nullptr;
};

} // namespace kelo::gui
