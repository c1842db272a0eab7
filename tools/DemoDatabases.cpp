#include "DemoDatabases.h"

#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <span>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace kelo::demo {
namespace {

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// The rows go in first and the indexes are built after: much faster than
// keeping them up to date row by row.
struct ListSchema {
    const char* table;
    const char* insert;
    std::span<const char* const> indexes;
};

constexpr const char* kPlayersIndexes[] = {
    "CREATE INDEX players_FideId ON players(FideId)",
    "CREATE INDEX players_Club ON players(Club)",
    "CREATE INDEX players_Name ON players(Name COLLATE NOCASE)",
};
constexpr ListSchema kPlayersSchema = {
    "CREATE TABLE players (IdNumber INTEGER PRIMARY KEY, Name TEXT, Sex TEXT, Club TEXT, NatFideSign TEXT, "
    "Birthday TEXT, Elo INTEGER, FideId INTEGER, Died TEXT, G TEXT, Affiliated TEXT)",
    "INSERT INTO players VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", kPlayersIndexes};

constexpr const char* kFideIndexes[] = {"CREATE INDEX fide_Name ON fide(Name COLLATE NOCASE)"};
constexpr ListSchema kFideSchema = {
    "CREATE TABLE fide (IdNumber INTEGER PRIMARY KEY, SRtng INTEGER, RRtng INTEGER, BRtng INTEGER, Name TEXT, "
    "Fed TEXT, BDay INTEGER, Tit TEXT, Sex TEXT)",
    "INSERT INTO fide VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", kFideIndexes};

// The rows outlive each step, so SQLite need not copy the texts (a null destructor is SQLITE_STATIC).
void BindText(sqlite3_stmt* s, int column, std::string_view text) {
    sqlite3_bind_text(s, column, text.data(), static_cast<int>(text.size()), nullptr);
}

// Both spellings of a true flag occur in the lists; the demo shows both.
std::string_view TrueFalse(bool flag) { return flag ? "true" : "false"; }
std::string_view OneZero(bool flag) { return flag ? "1" : "0"; }

void BindRow(sqlite3_stmt* s, const NationalRow& r) {
    sqlite3_bind_int(s, 1, r.IdNumber);
    BindText(s, 2, r.Name);
    BindText(s, 3, r.Sex);
    BindText(s, 4, r.Club);
    BindText(s, 5, r.NatFideSign);
    BindText(s, 6, r.Birthday);
    sqlite3_bind_int(s, 7, r.Elo);
    sqlite3_bind_int(s, 8, r.FideId);
    BindText(s, 9, TrueFalse(r.Died));
    BindText(s, 10, OneZero(r.G));
    BindText(s, 11, TrueFalse(r.Affiliated));
}

void BindRow(sqlite3_stmt* s, const FideRow& r) {
    sqlite3_bind_int(s, 1, r.IdNumber);
    sqlite3_bind_int(s, 2, r.SRtng);
    sqlite3_bind_int(s, 3, r.RRtng);
    sqlite3_bind_int(s, 4, r.BRtng);
    BindText(s, 5, r.Name);
    BindText(s, 6, r.Fed);
    sqlite3_bind_int(s, 7, r.BDay);
    BindText(s, 8, r.Tit);
    BindText(s, 9, r.Sex);
}

std::string ErrorOf(sqlite3* db, const fs::path& file) { return file.string() + ": " + sqlite3_errmsg(db); }

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

template <class Row> bool InsertRows(sqlite3* db, const char* insert, const std::vector<Row>& rows) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, insert, -1, &raw, nullptr) != SQLITE_OK) return false;
    const Statement statement(raw, &sqlite3_finalize);
    for (const Row& row : rows) {
        BindRow(raw, row);
        if (sqlite3_step(raw) != SQLITE_DONE) return false;
        sqlite3_reset(raw);
    }
    return true;
}

bool CreateIndexes(sqlite3* db, const ListSchema& schema) {
    for (const char* index : schema.indexes)
        if (!Exec(db, index)) return false;
    return true;
}

// The file is thrown away on failure, so no journal is needed while it is written.
template <class Row>
std::string WriteFileContents(sqlite3* db, const fs::path& file, const ListSchema& schema,
                              const std::vector<Row>& rows) {
    const bool written = Exec(db, "PRAGMA journal_mode=OFF") && Exec(db, "BEGIN") && Exec(db, schema.table) &&
                         InsertRows(db, schema.insert, rows) && CreateIndexes(db, schema) && Exec(db, "COMMIT");
    return written ? std::string() : ErrorOf(db, file);
}

template <class Row>
std::string WriteList(const fs::path& file, const ListSchema& schema, const std::vector<Row>& rows) {
    fs::path temporary = file;
    temporary += ".tmp";
    std::error_code ec;
    fs::remove(temporary, ec);
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(temporary.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw, &sqlite3_close);
    std::string error = opened == SQLITE_OK ? WriteFileContents(raw, temporary, schema, rows) : ErrorOf(raw, temporary);
    db.reset();
    if (error.empty()) fs::rename(temporary, file, ec);
    if (error.empty() && ec) error = file.string() + ": " + ec.message();
    if (!error.empty()) fs::remove(temporary, ec);
    return error;
}

} // namespace

fs::path SourceClubList() { return fs::path(KELO_SOURCE_DATA_DIR) / "Kelo.Clubs.ini"; }

std::vector<std::string> ReadClubNumbers(const fs::path& clubList) {
    std::ifstream in(clubList, std::ios::binary);
    std::vector<std::string> numbers;
    bool inClubs = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with('[')) inClubs = line.starts_with("[CLUBS]");
        const auto digits = line.find_first_not_of("0123456789");
        if (inClubs && digits != 0 && digits != std::string::npos) numbers.push_back(line.substr(0, digits));
    }
    return numbers;
}

std::string WriteDemoDatabases(const DemoLists& lists, const fs::path& folder) {
    std::string error = WriteList(folder / kNationalFile, kPlayersSchema, lists.national);
    if (error.empty()) error = WriteList(folder / kFideFile, kFideSchema, lists.fide);
    return error;
}

} // namespace kelo::demo
