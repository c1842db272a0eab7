#pragma once
// The two rating databases (national list and FIDE list, SQLite files opened
// read-only), the CSV player base that stands in for them, the player record
// they fill, and the hit lines of their searches.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/CsvPlayerBase.h"

namespace kelo {

class Context;
class Translator;

// The player record of the databases: texts cut to the widths of the old
// fixed-size record (see kWidth in RatingDatabase.cpp), code page 1252.
// Name and FideName are padded with blanks to 32 characters, as the lists show them.
struct RECPLAY {
    std::string IdNumber, Name, Sex, Club, Birthday, Elo, Title, Country, Status, FideId;
    std::array<std::string, 3> Ratings; // standard, rapid, blitz
    std::string Fed, FideName, FideBirth, FideTitle, FideSex;

    // Name, sex, birth date, title and country from the FIDE half.
    void CopyFideOverNational();
};

// A CSV record in the shape of a database record (id and rating as "%d").
[[nodiscard]] RECPLAY RecplayFromCsv(const RECCSV& csv);

// A list of FIDE ids split at blanks, tabs, ":", ";" and ",".
[[nodiscard]] std::vector<std::string> SplitIds(std::string_view text);

// Code page 1252 letters: "é" -> "É", "ÿ" -> "Ÿ".
[[nodiscard]] std::string UpperCase(std::string_view text);
// "DE LA FUENTE, JOSÉ" -> "De La Fuente, José": upper case, then lower case after a letter.
[[nodiscard]] std::string NameCase(std::string_view text);

enum class BaseMode : int { NationalAndFide = 0, NationalOnly = 1, Csv = 2 };

// Results of sqliteReadFideMat.
inline constexpr int kFideOnly = 0x100;
inline constexpr int kFideAndNational = 0x110;
inline constexpr int kFideAndNationalAffiliated = 0x111;

// Searches stop adding lines from the FIDE list beyond this many, and take at
// most this many rows from each list.
inline constexpr int kSearchLimit = 100;

class RatingDatabases {
  public:
    RatingDatabases();
    ~RatingDatabases();
    RatingDatabases(const RatingDatabases&) = delete;
    RatingDatabases& operator=(const RatingDatabases&) = delete;

    // The files (UTF-8 paths); a change is taken at the next look-up.
    void SetPaths(std::string national, std::string fide);
    // After a new file was put in place: the next look-up opens it.
    void Reopen() { reopen_ = true; }
    void SetMode(BaseMode mode);
    [[nodiscard]] BaseMode Mode() const { return mode_; }
    [[nodiscard]] bool NationalEnabled() const { return nationalEnabled_; }
    [[nodiscard]] bool FideEnabled() const { return fideEnabled_; }

    // Every look-up empties the error text, opens the files when needed and
    // (unless said otherwise) clears rec. A failed opening answers "not found".

    // 0 not found, 1 found, 2 found but his FIDE id is not in the FIDE list.
    int sqliteReadMatricule(int nationalId, RECPLAY& rec);
    // 0, kFideOnly, kFideAndNational or kFideAndNationalAffiliated.
    int sqliteReadFideMat(int fideId, RECPLAY& rec);
    // The FIDE half alone, without clearing rec.
    bool ReadFideOnly(int fideId, RECPLAY& rec);
    // The national half of the player with this FIDE id, without clearing rec
    // (so that a FIDE half read just before stays).
    bool ReadNationalByFideId(int fideId, RECPLAY& rec);
    bool IsFideIdInPlayers(int fideId);
    // Name prefix: national lines first, then FIDE-only lines; returns their number.
    int sqliteReadJoueur(std::string_view name);
    int sqliteReadClub(std::string_view club, bool excludeNonAffiliated);
    // The names of FIDE ids separated by blanks, tabs, ":", ";" or ",".
    std::string sqliteReadFideMatricule(std::string_view ids, const Translator& tr);

    // The searches of the mode in use: the databases or the CSV base.
    int SearchByName(std::string_view name);
    int SearchByClub(std::string_view club, bool excludeNonAffiliated);

    [[nodiscard]] CsvPlayerBase& Csv() { return csv_; }
    [[nodiscard]] const std::vector<std::string>& Hits() const { return hits_; }
    [[nodiscard]] const std::string& LastError() const { return lastError_; }

  private:
    struct Connection;
    bool Open();
    void StartLookUp(RECPLAY& rec);
    bool ReadFide(int fideId, RECPLAY& rec);
    bool ReadNational(const char* sql, int id, RECPLAY& rec);
    void ReadFideHalves(std::vector<RECPLAY>& recs);
    void AddFideOnlyHits(const std::string& pattern);
    void AddHit(const RECPLAY& rec);

    std::unique_ptr<Connection> db_;
    std::string nationalPath_, fidePath_;
    bool reopen_ = false;
    BaseMode mode_ = BaseMode::NationalAndFide;
    bool nationalEnabled_ = true;
    bool fideEnabled_ = true;
    CsvPlayerBase csv_;
    std::vector<std::string> hits_;
    std::string lastError_;
};

// Shows the last database error with the caller's function text; true when there was one.
bool ShowSqliteError(Context& ctx, const RatingDatabases& db, const char* function);

} // namespace kelo
