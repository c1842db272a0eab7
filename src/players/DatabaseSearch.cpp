#include "players/DatabaseSearch.h"

#include "base/KeloConfig.h"
#include "base/RatingDatabase.h"
#include "players/AddFromHit.h"

namespace kelo {
namespace {

constexpr std::size_t kNameMinimum = 4;
constexpr std::size_t kClubMinimum = 3;

} // namespace

std::vector<std::string> HitColumns(std::string_view line) {
    std::vector<std::string> columns;
    std::size_t start = 0;
    while (columns.size() + 1 < static_cast<std::size_t>(kHitColumns)) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) break;
        columns.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    columns.emplace_back(line.substr(std::min(start, line.size())));
    columns.resize(static_cast<std::size_t>(kHitColumns));
    return columns;
}

// Without a database the window opens on the CSV base, otherwise on both lists.
DatabaseSearch::DatabaseSearch(Context& ctx, Tournament& t) : ctx_(ctx), t_(t) {
    const bool noDatabase = ctx.config.PlayerPathFile.empty() && ctx.config.FidePathFile.empty();
    SetMode(noDatabase ? BaseMode::Csv : BaseMode::NationalAndFide);
}

BaseMode DatabaseSearch::Mode() const { return ctx_.databases.Mode(); }

void DatabaseSearch::SetMode(BaseMode mode) {
    ctx_.databases.SetMode(mode);
    if (mode == BaseMode::Csv) UseCsvSource();
}

void DatabaseSearch::SetSeparator(std::string_view text) {
    const std::string separator = text.empty() ? std::string(";") : std::string(1, text.front());
    if (separator == ctx_.config.CsvSep) return;
    ctx_.config.CsvSep = separator;
    WriteKeloIni(ctx_);
    UseCsvSource();
}

void DatabaseSearch::SetCsvFile(const std::string& path) {
    if (path == ctx_.config.BaseCsv) return;
    ctx_.config.BaseCsv = path;
    WriteKeloIni(ctx_);
    UseCsvSource();
}

// The base keeps its records while the source is the same, and reads them again when it changed.
void DatabaseSearch::UseCsvSource() {
    const char separator = ctx_.config.CsvSep.empty() ? ';' : ctx_.config.CsvSep.front();
    ctx_.databases.Csv().SetSource(std::filesystem::path(ctx_.config.BaseCsv), separator);
}

std::optional<std::vector<std::string>> DatabaseSearch::NameTyped(std::string_view name) {
    if (name.size() < kNameMinimum) return std::nullopt;
    ctx_.databases.SearchByName(name);
    if (ShowSqliteError(ctx_, ctx_.databases, "sqliteReadJoueur()")) return std::vector<std::string>{};
    return ctx_.databases.Hits();
}

std::optional<DatabaseSearch::ClubHits> DatabaseSearch::ClubTyped(std::string_view club, bool showNonAffiliated) {
    if (club.size() < kClubMinimum) return std::nullopt;
    ClubHits found{ctx_.clubs.ClubName(club), {}};
    ctx_.databases.SearchByClub(club, !showNonAffiliated);
    if (!ShowSqliteError(ctx_, ctx_.databases, "sqliteReadClub()")) found.hits = ctx_.databases.Hits();
    return found;
}

std::optional<int> DatabaseSearch::Take(std::string_view hitLine) { return AddFromHit(ctx_, t_, hitLine); }

} // namespace kelo
