#include "reports/FideReport.h"

#include "base/ModelTexts.h"
#include "base/RatingDatabase.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "reports/FideNames.h"
#include "reports/ReportFile.h"
#include "reports/ReportOrder.h"
#include "reports/TrfText.h"
#include "scoring/Points.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

std::string SlashDate(const LocalDate& d) { return Format("%04d/%02d/%02d", d.year, d.month, d.day); }
std::string ShortDate(const LocalDate& d) { return Format("%02d/%02d/%02d", d.year - 2000, d.month, d.day); }

std::string Arbiter(Context& ctx, std::string_view idText) {
    const int id = LeadingInt(idText);
    return Format("%d %s", id, TrfText(FideName(ctx, id)).c_str());
}

std::string DeputyArbiters(Context& ctx, const std::string& ids) {
    std::string line;
    for (const std::string& id : SplitIds(ids))
        line += (line.empty() ? "" : "; ") + Arbiter(ctx, id);
    return line;
}

// The free text stands for the last entry of the list ("Other").
std::string TimeControl(const EnglishTables& tables, const TournamentHeader& h) {
    const std::string key = CadenceKey(h.StdTournoi, h.Cadence + 1);
    if (!tables.cadences.Has(key)) return "Unknown";
    if (!tables.cadences.Has(CadenceKey(h.StdTournoi, h.Cadence + 2))) return TrfText(h.CadenceAutre);
    return tables.cadences.Lookup(key);
}

std::string Header(Context& ctx, const Tournament& t, const FideReportRequest& rq, const EnglishTables& tables,
                   const ReportOrder& order) {
    const TournamentHeader& h = t.hdr;
    const auto [first, last] = rq.span;
    const std::string name = TrfText(h.Tournoi);
    std::string out = first == last ? Format("012 %s Round %d\n", name.c_str(), first)
                                    : Format("012 %s Rounds %d - %d\n", name.c_str(), first, last);
    out += "022 " + TrfText(h.Lieu) + "\n";
    out += "032 " + TrfText(rq.federation) + "\n";
    out += "042 " + RoundDate(h, first, SlashDate) + "\n";
    out += "052 " + RoundDate(h, last, SlashDate) + "\n";
    out += Format("062 %zu\n", order.Players().size());
    int rated = 0;
    for (const JOUEUR* p : order.Players())
        rated += p->EloFide != 0 ? 1 : 0;
    out += Format("072 %d\n", rated);
    out += "082 0\n";
    out += "092 " + TournamentKindText(h) + "\n";
    out += "102 " + Arbiter(ctx, h.FideArbitre1) + "\n";
    if (!h.FideArbitre2.empty()) out += "112 " + DeputyArbiters(ctx, h.FideArbitre2) + "\n";
    out += "122 " + TimeControl(tables, h) + "\n";
    return out + RoundDatesLine(h, rq.span, ShortDate);
}

std::string Cell(const Tournament& t, const JOUEUR& p, int round, const ReportOrder& order) {
    const RONDE* e = EntryOf(p, round - 1);
    if (!e) return NoGameCell('Z');
    if (e->Table == TABLE_BYE) return NoGameCell('U');
    if (e->Table == TABLE_ABSENT) return NoGameCell(AbsenceEarnsHalf(t.hdr, p, round) ? 'H' : 'Z');
    if (e->Table == TABLE_FORFEIT) return NoGameCell('Z');
    const int opponent = order.LineOf(e->Advers);
    if (opponent == 0) return NoGameCell(FideResultChar(e->Result));
    return GameCell(opponent, e->Color, FideResultChar(e->Result));
}

std::string PlayerLine(Context& ctx, const Tournament& t, const JOUEUR& p, int number, const ReportSpan& span,
                       const ReportOrder& order) {
    std::string name = FideName(ctx, p.MatFIDE);
    TrfPlayer line{number, p.Sexe,    p.Titre,         name.empty() ? p.Nom : name,    p.EloFide,
                   p.Pays, p.MatFIDE, p.DateNaissance, SumPoints(t.hdr, p, span.last), p.Ranking};
    std::string out = TrfPlayerStart(line);
    for (int r = span.first; r <= span.last; ++r)
        out += Cell(t, p, r, order);
    return out + "\n";
}

// The FIDE registration and the fields the rating officers need: every missing one is told.

} // namespace

char FideResultChar(int code) {
    switch (code) {
    case RES_WIN:
        return '1';
    case RES_DRAW:
    case RES_HALF_ZERO:
    case RES_HALF_FF:
    case RES_BYE_HALF:
        return '=';
    // The side that got nothing of a "½-0" played its game too: a reader that
    // checks both cells of a game must not find a forfeit facing a draw.
    case RES_LOSS:
    case RES_ZERO_HALF:
        return '0';
    case RES_WIN_FF:
    case RES_BYE_1:
        return '+';
    case RES_LOSS_FF:
    case RES_DOUBLE_FF:
    case RES_BYE_0:
    case RES_ZERO_ZERO:
        return '-';
    default:
        return ' ';
    }
}

bool CheckFideFields(Context& ctx, const TournamentHeader& h) {
    if (h.FideHomolog == 0) {
        ctx.Tell("_TOURNOI_NON_FIDE", Icon::Warning);
        return false;
    }
    bool complete = true;
    for (const auto& [text, key] :
         {std::pair{&h.Tournoi, "_TOURNOI_TOURNOI_OBLI"}, std::pair{&h.Lieu, "_TOURNOI_LIEU_OBLI"},
          std::pair{&h.FideArbitre1, "_TOURNOI_ARBITRE1_OBLI"}}) {
        if (!Trim(*text).empty()) continue;
        ctx.Tell(key, Icon::Warning);
        complete = false;
    }
    return complete;
}

std::string FideReportText(Context& ctx, const Tournament& t, const FideReportRequest& request,
                           const EnglishTables& tables) {
    const ReportOrder order(t);
    std::string out = Header(ctx, t, request, tables, order);
    int number = 0;
    for (const JOUEUR* p : order.Players())
        out += PlayerLine(ctx, t, *p, ++number, request.span, order);
    return out;
}

std::string FideReportFileName(const Tournament& t, const FideReportRequest& request) {
    const TournamentHeader& h = t.hdr;
    const bool known = request.block >= 1 && request.block <= kFideRegistrations;
    const int id = known ? h.Fide[static_cast<std::size_t>(request.block - 1)].Id : 0;
    const auto date = ReadDayFirst(RoundDateText(h, request.span.last)).value_or(LocalDate{});
    return Format("%sFIDE_%d_%s_%04d%02d%02d.txt", RatePrefix(h), id, ReportBaseName(h).c_str(), date.year, date.month,
                  date.day);
}

std::optional<std::filesystem::path> WriteFideReport(Context& ctx, Tournament& t, const FideReportRequest& request,
                                                     const std::optional<std::filesystem::path>& out) {
    if (!CheckReportable(ctx, t) || !CheckFideFields(ctx, t.hdr) || !CheckReportSpan(ctx, t, request.span))
        return std::nullopt;
    const auto tables = LoadEnglishTables(ctx, "Kelo FIDE");
    if (!tables) return std::nullopt;
    ComputeStandings(ctx, t, true);
    const std::string text = FideReportText(ctx, t, request, *tables);
    return WriteReportFile(ctx, out.value_or(ctx.TournamentsFolder() / Cp1252ToUtf8(FideReportFileName(t, request))),
                           text);
}

} // namespace kelo
