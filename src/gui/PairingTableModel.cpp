#include "gui/PairingTableModel.h"

#include "base/Context.h"
#include "gui/Texts.h"
#include "model/Codes.h"
#include "model/Format.h"

namespace kelo::gui {
namespace {

constexpr int kResultColumn = 7;
constexpr int kTableFixedColumns = 3; // rank, name, points, then one per round

bool IsWhiteColumn(int column) { return column < kResultColumn; }

} // namespace

PairingTableModel::PairingTableModel(const Context& ctx, const Tournament& t, const PairingView& view, QObject* parent)
    : QAbstractTableModel(parent), ctx_(ctx), t_(t), view_(view) {
    ShowRound();
}

void PairingTableModel::ShowRound() {
    beginResetModel();
    allRounds_ = false;
    table_.clear();
    columns_.clear();
    for (int column = 1; column <= 12; ++column) {
        const int within = IsWhiteColumn(column) ? column : column - 6; // 4-6 and 10-12 are optional
        if ((within == 4 && !view_.ShowRating()) || (within == 5 && !view_.ShowRank()) ||
            (within == 6 && !view_.ShowCountry()))
            continue;
        columns_.push_back(column);
    }
    endResetModel();
}

void PairingTableModel::ShowAllRounds() {
    beginResetModel();
    allRounds_ = true;
    table_ = RoundsTable(ctx_, t_);
    endResetModel();
}

void PairingTableModel::RowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }

int PairingTableModel::LogicalColumn(int column) const {
    if (allRounds_ || column < 0 || static_cast<std::size_t>(column) >= columns_.size()) return 0;
    return columns_[static_cast<std::size_t>(column)];
}

int PairingTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(allRounds_ ? table_.size() : view_.Rows().size());
}

int PairingTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return allRounds_ ? kTableFixedColumns + t_.RondesJouees : static_cast<int>(columns_.size());
}

QVariant PairingTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole) {
        const int column = LogicalColumn(index.column());
        const bool name = column == 2 || column == 8 || (allRounds_ && index.column() == 1);
        return QVariant::fromValue(Qt::AlignVCenter | (name ? Qt::AlignLeft : Qt::AlignHCenter));
    }
    if (role != Qt::DisplayRole) return {};
    const auto row = static_cast<std::size_t>(index.row());
    if (allRounds_) return TableCell(table_[row], index.column());
    return GameCell(view_.Rows()[row], LogicalColumn(index.column()));
}

QString PairingTableModel::GameCell(const PairingRow& row, int column) const {
    if (column == 1) return row.table > 0 && row.table < TABLE_BYE ? QString::number(row.table) : QString();
    if (column == kResultColumn) return FromCp1252(row.result);
    if (IsWhiteColumn(column)) return PlayerCell(row.white, column);
    if (column == 8) return FromCp1252(row.black.Nom);
    return row.IsGame() ? PlayerCell(row.black, column - 6) : QString();
}

// Columns 2-6 of a player: name, points, rating, rank number, country.
QString PairingTableModel::PlayerCell(const RowPlayer& player, int column) const {
    switch (column) {
    case 2:
        return FromCp1252(player.Nom);
    case 3: // an accelerated round pairs on the points with the extra points
        return FromCp1252(FormatPoints(player.points + (IsAccelerated(t_.hdr.Type) ? player.XtrPt : 0)));
    case 4:
        return player.Rating > 0 ? QString::number(player.Rating) : QString();
    case 5:
        return QString::number(player.Ranking);
    case 6:
        return FromCp1252(player.Pays);
    default:
        return {};
    }
}

QString PairingTableModel::TableCell(const RoundsTableRow& row, int column) const {
    if (column == 0) return QString::number(row.Ranking);
    if (column == 1) return FromCp1252(row.Nom);
    if (column == 2) return FromCp1252(FormatPoints(row.points));
    const auto round = static_cast<std::size_t>(column - kTableFixedColumns);
    return round < row.rounds.size() ? FromCp1252(row.rounds[round]) : QString();
}

QVariant PairingTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    if (allRounds_) {
        static constexpr const char* kFixed[] = {"_APPA_COL05", "_APPA_COL02", "_APPA_COL03"};
        if (section < kTableFixedColumns) return Tr(ctx_, kFixed[section]);
        return QString::number(section - kTableFixedColumns + 1);
    }
    const int column = LogicalColumn(section);
    if (column == 3 && IsAccelerated(t_.hdr.Type)) return Tr(ctx_, "_APPA_COL03B");
    return Tr(ctx_, QString::asprintf("_APPA_COL%02d", column).toStdString());
}

} // namespace kelo::gui
