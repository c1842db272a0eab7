#pragma once
// The club list (club number -> name) and the country list (code -> name).

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

class Context;

struct ClubEntry {
    std::string number; // as written in the file, e.g. "101"; at most 7 characters
    std::string name;
};

struct CountryEntry {
    std::string code; // e.g. "BEL"; at most 7 characters
    std::string name;
};

class ClubList {
public:
    // Replaces the list with the entries of a club file: ("000", "") first, then
    // the others sorted by the value of their number, file order among equals.
    void Load(std::istream& in);
    void Clear() { entries_.clear(); }
    [[nodiscard]] const std::vector<ClubEntry>& entries() const { return entries_; }
    // The first entry whose number text is exactly this one; -1 when none.
    [[nodiscard]] int ClubIndex(std::string_view number) const;
    // ClubIndex of the number written "%03d".
    [[nodiscard]] int ClubIndexOfNumber(int n) const;
    // "" for a number text beginning with "0" (no club); the club's name when the
    // number is listed; otherwise the number text itself.
    [[nodiscard]] std::string ClubName(std::string_view number) const;
    // "" for 0; otherwise ClubName of the number written "%d".
    [[nodiscard]] std::string ClubNameOfNumber(int n) const;

private:
    std::vector<ClubEntry> entries_;
};

class CountryList {
public:
    // Replaces the list with the entries of a country file, sorted by code byte by byte.
    void Load(std::istream& in);
    void Clear() { entries_.clear(); }
    [[nodiscard]] const std::vector<CountryEntry>& entries() const { return entries_; }
    // The first entry whose code has the same first three characters; -1 when none.
    [[nodiscard]] int CountryIndex(std::string_view code) const;
    // "" for an index outside the list (-1 included).
    [[nodiscard]] std::string CountryCode(int index) const;

private:
    std::vector<CountryEntry> entries_;
};

inline constexpr int kLoadProblemClubs = 1;
inline constexpr int kLoadProblemCountries = 2;
inline constexpr int kLoadProblemConfig = 4;

// Load the lists named by "_BASE_CLUBS" and "_BASE_COUNTRY" from the data folder.
// A missing file is reported, flagged in ctx.loadProblems, and leaves the list as
// it was; a successful load clears the flag.
bool LoadClubs(Context& ctx);
bool LoadCountries(Context& ctx);

} // namespace kelo
