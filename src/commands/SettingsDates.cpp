// The dates page of the tournament settings: one date per round.

#include <algorithm>
#include <chrono>

#include "commands/TournamentSettings.h"
#include "model/TextUtil.h"

namespace kelo {
namespace {

using Day = std::chrono::sys_days;

std::optional<Day> ParseDate(std::string_view text) {
    int day = 0, month = 0, year = 0;
    if (ScanThreeNumbers(text, day, month, year) != 3) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return std::nullopt;
    return Day{date};
}

std::string DateText(Day day) {
    const std::chrono::year_month_day date{day};
    return Format("%02u/%02u/%04d", static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                  static_cast<int>(date.year()));
}

// The two types whose rounds go by pairs on one day.
bool PairsShareDates(int type) { return type == SWISS_DBL || type == ROBIN_DBL; }

// Round 1 on the first day, the others spread evenly up to the last day (the
// fraction of a day carried on, so the last round falls on the last day); a
// tournament of one round, or none, only has the first date.
std::vector<std::string> ScheduleDates(Day first, Day last, int rounds, bool pairs) {
    const long long days = (last - first).count();
    const long long n = pairs ? rounds / 2 : rounds;
    std::vector<std::string> dates;
    for (int row = 0; row < std::max(rounds, 1); ++row) {
        const long long k = pairs ? row / 2 : row; // k > 0 only when n > 1
        dates.push_back(DateText(k == 0 ? first : first + std::chrono::days{k * days / (n - 1)}));
    }
    return dates;
}

} // namespace

std::optional<std::string> NormaliseDate(std::string_view typed) {
    const auto day = ParseDate(typed);
    if (!day) return std::nullopt;
    return DateText(*day);
}

bool TournamentSettings::ComputeDates(Context& ctx, Tournament& t) {
    ctx.trace.Trace("CDates::OnCalculDates", "");
    if (IsRobin(tournoi.type)) SetRobinRounds(t);
    if (!RoundsFitType(ctx)) return false;
    const auto first = ParseDate(tournoi.dateDebut);
    const auto last = ParseDate(tournoi.dateFin);
    if (!first || !last) {
        ctx.Tell("_DATE_INVALID", Icon::Warning);
        return false;
    }
    dates = ScheduleDates(*first, *last, tournoi.nbRondes, PairsShareDates(tournoi.type));
    return true;
}

bool TournamentSettings::AddDate(Context& ctx, std::string_view typed, std::optional<std::size_t> row) {
    ctx.trace.Trace("CDates::OnAddDates", typed);
    const auto day = ParseDate(typed);
    if (!day) {
        ctx.Tell("_DATE_INVALID", Icon::Warning);
        return false;
    }
    const auto first = ParseDate(tournoi.dateDebut);
    const auto last = ParseDate(tournoi.dateFin);
    if (!first || !last || *day < *first || *day > *last) {
        ctx.Tell("_DATE_LIMITE",
                 Format("%s\n\n%s\n%s: %s\n%s: %s", ctx.Translate("_DATE_LIMITE").c_str(), DateText(*day).c_str(),
                        ctx.Translate("_DATE_DU").c_str(), tournoi.dateDebut.c_str(), ctx.Translate("_DATE_AU").c_str(),
                        tournoi.dateFin.c_str()),
                 Icon::Warning);
        return false;
    }
    if (row && *row < dates.size())
        dates[*row] = DateText(*day);
    else
        dates.push_back(DateText(*day));
    return true;
}

void TournamentSettings::DeleteDate(std::size_t row) {
    if (row < dates.size()) dates.erase(dates.begin() + static_cast<std::ptrdiff_t>(row));
}

std::string TournamentSettings::DateRowLabel(std::size_t row) { return Format("R%02zu", row + 1); }

} // namespace kelo
