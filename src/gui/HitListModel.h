#pragma once
// The hit lines of a database search as the nine columns of the search window.

#include <string>
#include <vector>

#include <QAbstractTableModel>

#include "base/Context.h"

namespace kelo::gui {

class HitListModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit HitListModel(const Context& ctx, QObject* parent = nullptr);

    // The new hits in one change, so that the list never shows a half-filled state.
    void SetHits(const std::vector<std::string>& lines);
    [[nodiscard]] const std::string& Line(int row) const { return lines_.at(static_cast<std::size_t>(row)); }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const Context& ctx_;
    std::vector<std::string> lines_;
    std::vector<std::vector<QString>> cells_;
};

} // namespace kelo::gui
