#pragma once
// The main list as the pages and listings read it: the shown columns in their
// order, with titles, classes and cell texts. The list itself belongs to the
// commands; it hands the reports a copy in whatever order they ask for.

#include <functional>
#include <string>
#include <vector>

namespace kelo {

// Columns the pages write in their own way.
enum class CellKind { Plain, RunningNumber, Name, Category, BirthDate, Country };

struct ListColumnInfo {
    int number = 0; // 1..30
    std::string title;
    std::string headClass;
    std::string cellClass;
    bool rightAligned = false;
    CellKind kind = CellKind::Plain;
};

struct ListTableRow {
    int Ni = 0;
    int catIndex = 0;
    std::vector<std::string> cells; // one per shown column, code page 1252
};

struct ListTable {
    std::vector<ListColumnInfo> columns;
    std::vector<ListTableRow> rows;
    int sortKey = 0;             // the column sorted on, negative reversed, 0 unsorted
    bool standingsOrder = false; // sorted by places
};

enum class ListOrder { Screen, Standings, Alphabetical, Rating };
// How the rows are grouped when categories are listed one by one.
enum class CategoryGrouping { Off, First, Second, FirstThenSecond, SecondThenFirst };

using ListProvider = std::function<ListTable(ListOrder, CategoryGrouping)>;

} // namespace kelo
