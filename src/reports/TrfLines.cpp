#include "reports/TrfLines.h"

#include <algorithm>

#include "model/Format.h"
#include "model/TextUtil.h"
#include "reports/TrfText.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

// Stored as eight digits year, month, day; anything else is written empty.
std::string BirthDate(std::string_view stored) {
    if (stored.size() < 8 ||
        !std::all_of(stored.begin(), stored.begin() + 8, [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    return std::string(stored.substr(0, 4)) + "/" + std::string(stored.substr(4, 2)) + "/" +
           std::string(stored.substr(6, 2));
}

std::string Number(int value, std::size_t width) { return Fit(std::to_string(value), width, Align::Right); }

} // namespace

std::string TrfPlayerStart(const TrfPlayer& p) {
    std::string line = "001 ";
    line += Number(p.number, 4) + " ";
    line += p.sexe == 2 ? "w" : "m";
    line += Fit(TitleText(p.titre), 3, Align::Right) + " ";
    line += Fit(TrfText(p.name), 33, Align::Left) + " ";
    line += Number(p.rating, 4) + " ";
    line += Fit(TrfText(p.federation), 3, Align::Left) + " ";
    line += Number(p.id, 11) + " ";
    line += Fit(BirthDate(p.birth), 10, Align::Right) + " ";
    line += Fit(Format("%4.1f", p.quarters * 0.25), 4, Align::Right) + " ";
    line += Number(p.ranking, 4) + "  ";
    return line;
}

std::string GameCell(int opponentLine, int color, char result) {
    const char* colour = color == 1 ? "w" : color == -1 ? "b" : "-";
    return Number(opponentLine, 4) + " " + colour + " " + result + "  ";
}

std::string NoGameCell(char result) { return std::string("0000 - ") + result + "  "; }

std::string TournamentKindText(const TournamentHeader& h) {
    const char* rate = h.StdTournoi == 1 ? "Rapid" : h.StdTournoi == 2 ? "Blitz" : "Standard";
    return Format("%s - %s - Individual", rate, IsRobin(h.Type) ? "Round Robin" : "Swiss");
}

std::string RoundDatesLine(const TournamentHeader& h, ReportSpan span, std::string (*form)(const LocalDate& date)) {
    std::string line = Fit("132", 91, Align::Left);
    for (int r = span.first; r <= span.last; ++r)
        line += Fit(RoundDate(h, r, form), 8, Align::Right) + "  ";
    return line + "\n";
}

bool AbsenceEarnsHalf(const TournamentHeader& h, const JOUEUR& p, int round) {
    return AbsenceResultCode(h, p, round - 1) == RES_DRAW;
}

} // namespace kelo
