#pragma once
// The main list's item model: the core's player list view as thirty columns.
// Cells are read from the view's rows; nothing of the tournament is copied here.

#include <QAbstractTableModel>
#include <QColor>

#include "commands/PlayerListView.h"

namespace kelo::gui {

class PlayerListModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit PlayerListModel(PlayerListView& view, QObject* parent = nullptr);

    // The core refilled or sorted the view: every row and title may have changed.
    void Reload();

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Header clicks sort through the core (its keys, its comparison).
    void sort(int column, Qt::SortOrder order) override;

    // The player number of a row.
    [[nodiscard]] int NiAt(int row) const;
    // The row of a player, -1 when he is not listed.
    [[nodiscard]] int RowOf(int ni) const;

    static const QColor kBackground;

  private:
    PlayerListView& view_;
};

} // namespace kelo::gui
