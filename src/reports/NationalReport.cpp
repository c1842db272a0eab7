#include "reports/NationalReport.h"

#include <array>
#include <zlib.h>

#include "base/ModelTexts.h"
#include "model/Encoding.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "reports/ReportFile.h"
#include "reports/ReportOrder.h"
#include "reports/TrfText.h"
#include "scoring/Points.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

constexpr std::array<const char*, 9> kKindCodes = {"S1", "S2", "SX", "S3", "R1", "R2", "RA", "A1", "A2"};

std::string DottedDate(const LocalDate& d) { return Format("%02d.%02d.%04d", d.day, d.month, d.year); }
std::string ShortDottedDate(const LocalDate& d) { return Format("%02d.%02d.%02d", d.day, d.month, d.year - 2000); }

bool Counted(const NationalReportRequest& rq, const JOUEUR& p) { return !rq.affiliatedOnly || p.Affilie == 1; }

// Decisive and drawn games of the span, each seen once from each side.
std::string Statistics(const Tournament& t, const NationalReportRequest& rq, std::size_t players) {
    const auto [first, last] = rq.span;
    int wins = 0, draws = 0, losses = 0;
    for (const JOUEUR& p : t.joueurs) {
        if (!Counted(rq, p)) continue;
        for (int r = first; r <= last; ++r) {
            const RONDE* e = EntryOf(p, r - 1);
            if (!e || IsNonGame(p, r - 1)) continue;
            wins += e->Result == RES_WIN ? 1 : 0;
            draws += e->Result == RES_DRAW ? 1 : 0;
            losses += e->Result == RES_LOSS ? 1 : 0;
        }
    }
    return Format("00F P=%03zu R=%02d S=%s E=%s +%d =%d -%d\n", players, last - first + 1,
                  RoundDate(t.hdr, first, DottedDate).c_str(), RoundDate(t.hdr, last, DottedDate).c_str(), wins, draws,
                  losses);
}

std::string ControlBlock(const Tournament& t, const NationalReportRequest& rq, std::size_t players) {
    const auto [first, last] = rq.span;
    std::string block = Format("00A Kelo Version : %s\n", kFormatVersion);
    block += Format("00B %d rondes\n", last - first + 1);
    block += Format("00C Envoi des rondes %d \xE0 %d\n", first, last);
    block += "00D Envoi par : " + OneLine(rq.sender) + "\n";
    block += "00E Envoi par le club : " + OneLine(rq.club) + "\n";
    block += Statistics(t, rq, players);
    return block + Format("00Z CRC=0x%X\n", ReportChecksum(block));
}

// The tournament's time control in the user's language; the free text for the last entry ("Other").
std::string TimeControl(const Context& ctx, const TournamentHeader& h) {
    if (!ctx.translator.texts().Has(CadenceKey(h.StdTournoi, h.Cadence + 2))) return TrfText(h.CadenceAutre);
    return TrfText(CadenceText(ctx.translator, h));
}

std::string Header(const Context& ctx, const Tournament& t, const NationalReportRequest& rq, const ReportOrder& order) {
    const TournamentHeader& h = t.hdr;
    std::string out = "012 " + TrfText(h.Tournoi) + "\n";
    out += "022 " + TrfText(h.Lieu) + "\n";
    out += std::string("032 ") + FederationText(h.Federation, h.FideHomolog != 0) + "\n";
    out += "042 " + RoundDate(h, rq.span.first, DottedDate) + "\n";
    out += "052 " + RoundDate(h, rq.span.last, DottedDate) + "\n";
    out += Format("062 %zu\n", order.Players().size());
    int rated = 0;
    for (const JOUEUR* p : order.Players())
        rated += UsedRating(h, *p) != 0 ? 1 : 0;
    out += Format("072 %d\n", rated);
    out += "082 0\n";
    out += "092 " + TournamentKindText(h) + "\n";
    out += "102 " + TrfText(h.Arbitre1) + "\n";
    out += "112 " + TrfText(h.Arbitre2) + "\n";
    out += "122 " + TimeControl(ctx, h) + "\n";
    return out + RoundDatesLine(h, rq.span, ShortDottedDate);
}

char ByeChar(const TournamentHeader& h) { return h.ByeValue == 0 ? '+' : h.ByeValue == 1 ? '=' : '-'; }

bool IsPlayedResult(int code) { return code == RES_LOSS || code == RES_DRAW || code == RES_WIN; }

std::string Cell(const Tournament& t, const NationalReportRequest& rq, const JOUEUR& p, int round,
                 const ReportOrder& order) {
    const RONDE* e = EntryOf(p, round - 1);
    if (!Counted(rq, p) || !e) return NoGameCell(' ');
    if (e->Table == TABLE_BYE) return NoGameCell(ByeChar(t.hdr));
    if (e->Table == TABLE_FORFEIT) return NoGameCell('Z');
    if (e->Table == TABLE_ABSENT) return NoGameCell(AbsenceEarnsHalf(t.hdr, p, round) ? '=' : 'Z');
    const int opponent = order.LineOf(e->Advers);
    if (opponent != 0 && (e->Color == 1 || e->Color == -1) && IsPlayedResult(e->Result))
        return GameCell(opponent, e->Color, NationalResultChar(e->Result));
    return NoGameCell(NationalResultChar(e->Result));
}

int ReportedRating(const TournamentHeader& h, const JOUEUR& p) {
    if (p.Matricule != 0) return UsedRating(h, p);
    return p.EloFide != 0 ? p.EloFide : p.Elo;
}

std::string PlayerLine(const Tournament& t, const NationalReportRequest& rq, const JOUEUR& p, int number,
                       const ReportOrder& order) {
    const TrfPlayer line{number,
                         p.Sexe,
                         p.Titre,
                         p.Nom,
                         ReportedRating(t.hdr, p),
                         p.Pays,
                         p.Matricule,
                         p.DateNaissance,
                         SumPoints(t.hdr, p, rq.span.last),
                         p.Ranking};
    std::string out = TrfPlayerStart(line);
    for (int r = rq.span.first; r <= rq.span.last; ++r)
        out += Cell(t, rq, p, r, order);
    return out + "\n";
}

} // namespace

const char* KindCode(int type) {
    return type >= 0 && type < static_cast<int>(kKindCodes.size()) ? kKindCodes[static_cast<std::size_t>(type)] : "XX";
}

std::uint32_t ReportChecksum(std::string_view text) {
    const auto* bytes = reinterpret_cast<const Bytef*>(text.data());
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(text.size())));
}

char NationalResultChar(int code) {
    switch (code) {
    case RES_WIN:
        return '1';
    case RES_DRAW:
    case RES_HALF_ZERO:
        return '=';
    case RES_LOSS:
    case RES_ZERO_HALF:
        return '0';
    case RES_WIN_FF:
        return '+';
    case RES_HALF_FF:
        return 'H';
    case RES_LOSS_FF:
    case RES_DOUBLE_FF:
    case RES_ZERO_ZERO:
        return '-';
    default:
        return ' ';
    }
}

std::string NationalReportText(Context& ctx, const Tournament& t, const NationalReportRequest& request) {
    const ReportOrder order(t);
    std::string out = ControlBlock(t, request, order.Players().size()) + Header(ctx, t, request, order);
    int number = 0;
    for (const JOUEUR* p : order.Players())
        out += PlayerLine(t, request, *p, ++number, order);
    return out;
}

std::string NationalReportFileName(const Tournament& t, const NationalReportRequest& request) {
    const TournamentHeader& h = t.hdr;
    return Format("%sKELO_%s_%s_R%02d-%02d.%s", RatePrefix(h), KindCode(h.Type), ReportBaseName(h).c_str(),
                  request.span.first, request.span.last, CleanFileName(h.Logo).c_str());
}

std::optional<std::filesystem::path> WriteNationalReport(Context& ctx, Tournament& t,
                                                         const NationalReportRequest& request,
                                                         const std::optional<std::filesystem::path>& out) {
    if (!CheckReportable(ctx, t) || !CheckReportSpan(ctx, t, request.span)) return std::nullopt;
    if (Trim(request.sender).empty()) {
        ctx.Tell("_NOM_OU_EMAIL", Icon::Warning);
        return std::nullopt;
    }
    ComputeStandings(ctx, t, true);
    const std::string text = NationalReportText(ctx, t, request);
    return WriteReportFile(
        ctx, out.value_or(ctx.TournamentsFolder() / Cp1252ToUtf8(NationalReportFileName(t, request))), text);
}

} // namespace kelo
