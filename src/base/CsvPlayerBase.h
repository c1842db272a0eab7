#pragma once
// The CSV player base: one player per line, for organisers without the rating
// databases. Fields: national id, name, sex, club, birth date, rating, title, country.

#include <filesystem>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

struct RECCSV {
    int IdNumber = 0;
    std::string Name;     // at most 32 characters
    std::string Sex;      // "F", "W", "V" or "M"
    std::string Club;     // at most 8 characters
    std::string Birthday; // "yyyy/mm/dd" or empty
    int Elo = 0;
    std::string Title;   // "GM", "IM", ... or empty
    std::string Country; // three letters or empty
};

// "%s\t%d\t%04d\t%s\t%s\t%d\t%d\t%d\t%s": the nine columns of a database hit line.
[[nodiscard]] std::string CsvHitLine(const RECCSV& r);

class CsvPlayerBase {
  public:
    // The file (a file-system name) and the separator; a change reloads the base at its next use.
    void SetSource(std::filesystem::path file, char separator);
    // Replaces the records with the lines read, sorted by name (byte order).
    void Load(std::istream& in, char separator);

    [[nodiscard]] const std::vector<RECCSV>& Records();
    // Null when nothing matches; id 0 finds nothing.
    [[nodiscard]] const RECCSV* FindById(int id);
    [[nodiscard]] const RECCSV* FindByName(std::string_view name);
    // The hit lines of the names starting with the typed text in name case
    // (at least four characters typed), and of the members of a club.
    [[nodiscard]] std::vector<std::string> SearchByName(std::string_view typed);
    [[nodiscard]] std::vector<std::string> SearchByClub(std::string_view club);

  private:
    // An unreadable file leaves the records as they were and the reload pending.
    void LoadWhenPending();

    std::filesystem::path file_;
    char separator_ = ';';
    bool reloadPending_ = true;
    std::vector<RECCSV> records_;
};

inline constexpr std::size_t kCsvNameSearchMinimum = 4;

} // namespace kelo
