#include "commands/MainListTable.h"

#include "commands/PlayerListView.h"

namespace kelo {
namespace {

CellKind KindOf(int column) {
    switch (column) {
    case COL_NUMERO:
        return CellKind::RunningNumber;
    case COL_NOM:
        return CellKind::Name;
    case COL_CAT:
        return CellKind::Category;
    case COL_DNAISS:
        return CellKind::BirthDate;
    case COL_PAYS:
        return CellKind::Country;
    default:
        return CellKind::Plain;
    }
}

CategoryListing ListingOf(CategoryGrouping g) {
    switch (g) {
    case CategoryGrouping::First:
        return CategoryListing::First;
    case CategoryGrouping::Second:
        return CategoryListing::Second;
    case CategoryGrouping::FirstThenSecond:
        return CategoryListing::FirstThenSecond;
    case CategoryGrouping::SecondThenFirst:
        return CategoryListing::SecondThenFirst;
    case CategoryGrouping::Off:
        break;
    }
    return CategoryListing::Off;
}

int KeyOf(ListOrder order, int screenKey) {
    switch (order) {
    case ListOrder::Standings:
        return COL_CL;
    case ListOrder::Alphabetical:
        return COL_NOM;
    case ListOrder::Rating:
        return COL_USED;
    case ListOrder::Screen:
        break;
    }
    return screenKey;
}

ListTable TableOf(const PlayerListView& view, const Tournament& t, const std::vector<int>& columns) {
    ListTable table;
    for (const int column : columns) {
        const ColumnDescriptor& d = ListColumnDescriptor(column);
        table.columns.push_back(ListColumnInfo{column, view.Title(column), d.headClass, d.cellClass,
                                               d.align == ColumnAlign::Right, KindOf(column)});
    }
    table.rows.reserve(view.Rows().size());
    for (const ListRow& row : view.Rows()) {
        ListTableRow out{row.Ni, 0, {}};
        if (const JOUEUR* p = t.joueurs.FindNodeByNi(row.Ni)) out.catIndex = p->CatIndex;
        out.cells.reserve(columns.size());
        for (const int column : columns)
            out.cells.push_back(row.Cell(column));
        table.rows.push_back(std::move(out));
    }
    table.sortKey = view.ColonneTri();
    table.standingsOrder = view.ColonneTri() == COL_CL;
    return table;
}

} // namespace

std::vector<int> ShownColumns(const TournamentHeader& h) {
    std::vector<int> columns;
    for (int column = 1; column <= kListColumns; ++column)
        if (!IsColumnHidden(h, column)) columns.push_back(column);
    return columns;
}

std::vector<int> PublishedColumns(const TournamentHeader& h) {
    std::vector<int> columns = {COL_CL, COL_NOM, COL_TITRE, COL_USED, COL_PAYS, COL_CLUB};
    if (h.Categorie != 0) columns.push_back(COL_CAT);
    for (const int column : {COL_PTS, COL_XPTS, COL_PTOT, COL_PERF})
        if (!IsColumnHidden(h, column)) columns.push_back(column);
    for (std::size_t slot = 0; slot < kTieBreakSlots; ++slot)
        if (h.Departages[slot] != TB_AUCUN) columns.push_back(COL_T1 + static_cast<int>(slot));
    return columns;
}

ListProvider MainListProvider(const Context& ctx, const Tournament& t, std::vector<int> columns, int screenKey) {
    return [&ctx, &t, columns = std::move(columns), screenKey](ListOrder order, CategoryGrouping grouping) {
        PlayerListView view;
        view.SetCategoryListing(ListingOf(grouping));
        view.RefillList(ctx, t, KeyOf(order, screenKey));
        return TableOf(view, t, columns);
    };
}

} // namespace kelo
