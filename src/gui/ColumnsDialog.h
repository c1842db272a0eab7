#pragma once
// The column chooser: one box per column of the main list, shown or hidden.

#include <vector>

#include <QDialog>

class QCheckBox;
class QTableView;

namespace kelo {
class Context;
class PlayerListView;
namespace gui {

class ColumnsDialog final : public QDialog {
    Q_OBJECT
  public:
    ColumnsDialog(Context& ctx, const PlayerListView& view, const QTableView& list, QWidget* parent = nullptr);

  signals:
    void ColumnToggled(int column, bool shown);

  private:
    std::vector<QCheckBox*> boxes_;
};

} // namespace gui
} // namespace kelo
