#pragma once
// The database search window without its window: the mode (both lists, the
// national list alone, the CSV base), the searches as the name or the club is
// typed, and a hit taken into the tournament.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Context.h"
#include "model/Tournament.h"

namespace kelo {

// The nine columns of a hit line: name, national id, national rating,
// country, club, FIDE id, FIDE rating, federation, type.
inline constexpr int kHitColumns = 9;
[[nodiscard]] std::vector<std::string> HitColumns(std::string_view line);

class DatabaseSearch {
  public:
    // Opens on both lists, or on the CSV base when no database file is set.
    DatabaseSearch(Context& ctx, Tournament& t);

    [[nodiscard]] BaseMode Mode() const;
    // The mode buttons; the CSV mode takes the separator and the file of the settings.
    void SetMode(BaseMode mode);
    // The separator's first character (";" when empty) and the CSV base's file,
    // both kept in the settings; a change loads the base again at its next use.
    void SetSeparator(std::string_view text);
    void SetCsvFile(const std::string& path);

    // The hits once at least four characters are typed; nullopt before (the list stays).
    std::optional<std::vector<std::string>> NameTyped(std::string_view name);
    struct ClubHits {
        std::string clubName; // shown beside the number
        std::vector<std::string> hits;
    };
    // Once at least three characters are typed; non-affiliated players only when asked.
    std::optional<ClubHits> ClubTyped(std::string_view club, bool showNonAffiliated);

    // A double click: the player of the hit line joins the tournament; his Ni.
    std::optional<int> Take(std::string_view hitLine);

  private:
    void UseCsvSource();

    Context& ctx_;
    Tournament& t_;
};

} // namespace kelo
