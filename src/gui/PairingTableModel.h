#pragma once
// The rows of the pairing view for a table view: the twelve columns of a round
// with the optional ones left out, or the table of all rounds.

#include <vector>

#include <QAbstractTableModel>

#include "pairing/PairingView.h"

namespace kelo::gui {

class PairingTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    PairingTableModel(const Context& ctx, const Tournament& t, const PairingView& view, QObject* parent = nullptr);

    // The rows of the view's round again, with the columns its options show.
    void ShowRound();
    // The table of all rounds instead of one round's games.
    void ShowAllRounds();
    // One row changed (a result): only it is redrawn.
    void RowChanged(int row);

    [[nodiscard]] bool AllRounds() const { return allRounds_; }
    // The column of the twelve (1-12) shown at this place; 0 in the table of all rounds.
    [[nodiscard]] int LogicalColumn(int column) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    [[nodiscard]] QString GameCell(const PairingRow& row, int column) const;
    [[nodiscard]] QString PlayerCell(const RowPlayer& player, int column) const;
    [[nodiscard]] QString TableCell(const RoundsTableRow& row, int column) const;

    const Context& ctx_;
    const Tournament& t_;
    const PairingView& view_;
    std::vector<int> columns_; // the twelve's numbers, in the order shown
    bool allRounds_ = false;
    std::vector<RoundsTableRow> table_;
};

} // namespace kelo::gui
