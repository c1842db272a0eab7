#include "reports/TrfText.h"

namespace kelo {
namespace {

// Control characters, and the five bytes with no character in code page 1252.
bool IsUnreadable(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

} // namespace

std::string OneLine(std::string_view text) {
    std::string clean(text);
    for (char& c : clean)
        if (IsUnreadable(static_cast<unsigned char>(c))) c = ' ';
    return clean;
}

std::string TrfText(std::string_view text) { return OneLine(FoldAccents(text)); }

std::string Fit(std::string_view text, std::size_t width, Align align) {
    if (text.size() >= width) return std::string(text.substr(0, width));
    const std::string pad(width - text.size(), ' ');
    return align == Align::Left ? std::string(text) + pad : pad + std::string(text);
}

std::optional<LocalDate> ReadDayFirst(std::string_view text) {
    LocalDate d;
    if (ScanThreeNumbers(text, d.day, d.month, d.year) != 3) return std::nullopt;
    return d;
}

std::string RoundDateText(const TournamentHeader& h, int round) {
    if (!h.Dates || round < 1 || round > static_cast<int>(h.Dates->size())) return {};
    return (*h.Dates)[static_cast<std::size_t>(round - 1)];
}

std::string RoundDate(const TournamentHeader& h, int round, std::string (*form)(const LocalDate& date)) {
    const std::string text = RoundDateText(h, round);
    if (const auto date = ReadDayFirst(text)) return form(*date);
    return OneLine(text);
}

const char* RatePrefix(const TournamentHeader& h) { return h.StdTournoi == 1 ? "R_" : h.StdTournoi == 2 ? "B_" : "S_"; }

std::string ReportBaseName(const TournamentHeader& h) { return CleanFileName(TrfText(ExportFileName(h.Tournoi, ""))); }

} // namespace kelo
