#pragma once
// Small national and FIDE lists written as SQLite files, with the tables and
// columns the program reads.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

#include <sqlite3.h>

namespace kelo::test {

struct NationalPlayer {
    int id = 0;
    std::string name;
    std::string sex = "M";
    std::string club = "101";
    std::string country = "BEL";
    std::string birthday = "1980/05/17";
    std::string elo = "1500";
    int fideId = 0;
    std::string died = "false";
    std::string g = "false";
    std::string affiliated = "true";
};

struct FidePlayer {
    int id = 0;
    std::string name;
    std::string fed = "BEL";
    std::string standard = "2000";
    std::string rapid = "0";
    std::string blitz = "0";
    std::string birthYear = "1980";
    std::string title;
    std::string sex = "M";
};

class RatingListFiles {
  public:
    explicit RatingListFiles(const std::filesystem::path& folder)
        : national_(folder / "players.sqlite"), fide_(folder / "fide.sqlite") {
        nationalDb_ = Create(national_, "create table players(IdNumber integer, Name text, Sex text, Club text, "
                                        "NatFideSign text, Birthday text, Elo text, FideId integer, Died text, "
                                        "G text, Affiliated text)");
        fideDb_ = Create(fide_, "create table fide(IdNumber integer, SRtng text, RRtng text, BRtng text, Name text, "
                                "Fed text, BDay text, Tit text, Sex text)");
    }
    ~RatingListFiles() {
        sqlite3_close(nationalDb_);
        sqlite3_close(fideDb_);
    }
    RatingListFiles(const RatingListFiles&) = delete;
    RatingListFiles& operator=(const RatingListFiles&) = delete;

    RatingListFiles& Add(const NationalPlayer& p) {
        Insert(nationalDb_, "insert into players values(?,?,?,?,?,?,?,?,?,?,?)", p.id,
               {p.name, p.sex, p.club, p.country, p.birthday, p.elo}, p.fideId, {p.died, p.g, p.affiliated});
        return *this;
    }
    RatingListFiles& Add(const FidePlayer& p) {
        Insert(fideDb_, "insert into fide values(?,?,?,?,?,?,?,?,?)", p.id,
               {p.standard, p.rapid, p.blitz, p.name, p.fed, p.birthYear, p.title, p.sex}, std::nullopt, {});
        return *this;
    }

    [[nodiscard]] std::string national() const { return national_.string(); }
    [[nodiscard]] std::string fide() const { return fide_.string(); }

  private:
    static sqlite3* Create(const std::filesystem::path& path, const char* table) {
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "pragma synchronous=off", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db, table, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        return db;
    }

    // An integer, texts, an optional integer, texts: the column order of both tables.
    static void Insert(sqlite3* db, const char* sql, int id, std::initializer_list<std::string> texts,
                       std::optional<int> number, std::initializer_list<std::string> moreTexts) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
        int index = 1;
        sqlite3_bind_int(stmt, index++, id);
        const auto bindTexts = [&](std::initializer_list<std::string> values) {
            for (const std::string& text : values)
                sqlite3_bind_text(stmt, index++, text.c_str(), -1, SQLITE_STATIC);
        };
        bindTexts(texts);
        if (number) sqlite3_bind_int(stmt, index++, *number);
        bindTexts(moreTexts);
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    }

    std::filesystem::path national_;
    std::filesystem::path fide_;
    sqlite3* nationalDb_ = nullptr;
    sqlite3* fideDb_ = nullptr;
};

} // namespace kelo::test
