#include "gui/HitListModel.h"

#include "gui/Texts.h"
#include "model/TextUtil.h"
#include "players/DatabaseSearch.h"

namespace kelo::gui {

HitListModel::HitListModel(const Context& ctx, QObject* parent) : QAbstractTableModel(parent), ctx_(ctx) {}

void HitListModel::SetHits(const std::vector<std::string>& lines) {
    beginResetModel();
    lines_ = lines;
    cells_.clear();
    cells_.reserve(lines.size());
    for (const std::string& line : lines) {
        std::vector<QString> row;
        for (const std::string& cell : HitColumns(line))
            row.push_back(FromCp1252(cell).trimmed());
        cells_.push_back(std::move(row));
    }
    endResetModel();
}

int HitListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(cells_.size());
}

int HitListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kHitColumns; }

QVariant HitListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (index.column() == 0 ? Qt::AlignLeft : Qt::AlignHCenter));
    if (role != Qt::DisplayRole) return {};
    return cells_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
}

QVariant HitListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return Tr(ctx_, Format("_BASE_COL%02d", section + 1));
}

} // namespace kelo::gui
