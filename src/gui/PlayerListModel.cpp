#include "gui/PlayerListModel.h"

#include <unordered_map>
#include <vector>

#include "gui/Texts.h"

namespace kelo::gui {

const QColor PlayerListModel::kBackground{255, 250, 250};

PlayerListModel::PlayerListModel(PlayerListView& view, QObject* parent) : QAbstractTableModel(parent), view_(view) {}

void PlayerListModel::Reload() {
    beginResetModel();
    endResetModel();
}

int PlayerListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(view_.Rows().size());
}

int PlayerListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kListColumns; }

QVariant PlayerListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const int column = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return FromCp1252(view_.Rows()[static_cast<std::size_t>(index.row())].Cell(column));
    case Qt::TextAlignmentRole: {
        const ColumnAlign align = ListColumnDescriptor(column).align;
        const Qt::Alignment horizontal = align == ColumnAlign::Right    ? Qt::AlignRight
                                         : align == ColumnAlign::Centre ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant PlayerListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kListColumns) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return FromCp1252(view_.Title(section + 1));
    return {};
}

// The selection and the current row follow their players to their new rows.
void PlayerListModel::sort(int column, Qt::SortOrder) {
    if (!IsSortableColumn(column + 1)) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> players;
    players.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& i : before)
        players.push_back(NiAt(i.row()));
    view_.ClickHeader(column + 1);
    std::unordered_map<int, int> rowOf;
    for (int row = 0; row < rowCount(); ++row)
        rowOf[NiAt(row)] = row;
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.push_back(index(rowOf[players[static_cast<std::size_t>(i)]], before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int PlayerListModel::NiAt(int row) const {
    if (row < 0 || row >= rowCount()) return 0;
    return view_.Rows()[static_cast<std::size_t>(row)].Ni;
}

int PlayerListModel::RowOf(int ni) const {
    const auto& rows = view_.Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Ni == ni) return static_cast<int>(i);
    return -1;
}

} // namespace kelo::gui
