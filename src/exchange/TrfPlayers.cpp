// The player lines of a TRF file: identity columns, then one block of ten
// columns per round (opponent, colour, result).

#include <algorithm>
#include <cctype>
#include <charconv>

#include "exchange/ExchangeText.h"
#include "exchange/TrfReading.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "pairing/RoundEntries.h"
#include "players/Registration.h"
#include "scoring/Points.h"

namespace kelo {
namespace {

constexpr std::size_t kFirstBlock = 92;
constexpr std::size_t kBlockWidth = 10;
// More rounds than any tournament plays: the rest of a longer line is ignored.
constexpr int kMaxRounds = 999;

bool IsFemale(char c) { return c == 'w' || c == 'W' || c == 'f' || c == 'F'; }

// Points as "4.5" or "4,5", in tenths; nullopt when the field holds none.
std::optional<int> Tenths(std::string_view text) {
    std::string field(Trim(text));
    std::replace(field.begin(), field.end(), ',', '.');
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size() || value < 0 || value > 9999)
        return std::nullopt;
    return static_cast<int>(value * 10 + 0.5);
}

// A birth date with separators becomes the model's eight digits (or the year alone).
std::string BirthDate(std::string_view text) {
    const std::string digits = StripDateSeparators(Trim(text));
    const bool allDigits = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (allDigits && (digits.size() == 8 || digits.size() == 4)) return digits;
    return FieldText(text);
}

// A game's result as its owner sees it.
int GameResult(char c) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
    case '1':
    case 'F':
        return RES_WIN;
    case '=':
    case 'H':
        return RES_DRAW;
    case '0':
    case 'Z':
        return RES_LOSS;
    case '+':
    case 'W':
        return RES_WIN_FF;
    case '-':
    case 'L':
        return RES_LOSS_FF;
    case 'D':
        return RES_HALF_FF;
    default:
        return RES_NONE;
    }
}

// A round without an opponent: the pairing-allocated bye, a bye that scores
// (full or half point), or an absence. Byes are no games.
RONDE EntryWithoutOpponent(int round, char c, const TournamentHeader& h) {
    switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'U':
        return RONDE{round, TABLE_BYE, -1, ByeResult(h), 0, 0, 0};
    case 'F':
    case '+':
    case 'W':
    case '1':
        return RONDE{round, TABLE_BYE, -1, RES_WIN_FF, 0, 0, 0};
    case 'H':
    case '=':
    case 'D':
        return RONDE{round, TABLE_BYE, -1, RES_HALF_FF, 0, 0, 0};
    default:
        return RONDE{round, TABLE_ABSENT, -1, RES_NONE, 0, 0, 0};
    }
}

RONDE Block(std::string_view line, int round, const TournamentHeader& h) {
    const std::size_t c = kFirstBlock + kBlockWidth * static_cast<std::size_t>(round - 1);
    const int opponent = LeadingInt(Columns(line, c, c + 3));
    const std::string_view colour = Columns(line, c + 5, c + 5);
    const std::string_view result = Columns(line, c + 7, c + 7);
    const char code = result.empty() ? ' ' : result.front();
    if (opponent <= 0) return EntryWithoutOpponent(round, code, h);
    const int color = colour == "w" ? 1 : colour == "b" ? -1 : 0;
    return RONDE{round, 0, opponent, GameResult(code), color, 0, 0};
}

void ReadRounds(TrfReader& r, std::string_view line, JOUEUR& p) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.remove_suffix(1);
    for (int round = 1; kFirstBlock + kBlockWidth * static_cast<std::size_t>(round - 1) <= line.size(); ++round) {
        if (round > kMaxRounds) {
            r.result.messages += Format("%s %d\r\n", r.ctx.Translate("_TRF_TROP_DE_RONDES").c_str(), r.lineNumber);
            return;
        }
        RONDE e = Block(line, round, r.t.hdr);
        e.XtrPt = p.ExtraPts;
        p.Rondes.push_back(e);
    }
}

void Ignore(TrfReader& r) {
    r.result.messages += Format("%s %d\r\n", r.ctx.Translate("_TRF_LIGNE_IGNOREE").c_str(), r.lineNumber);
}

// The entry of round index i that names p back with the other colour.
bool NamesBack(const Tournament& t, const JOUEUR& p, std::size_t i) {
    const RONDE& e = p.Rondes[i];
    const JOUEUR* q = t.joueurs.FindNodeByNi(e.Advers);
    if (!q || q->Ni == p.Ni || !q->HasRound(static_cast<int>(i))) return false;
    const RONDE& back = q->Rondes[i];
    return back.Advers == p.Ni && back.Color == -e.Color && e.Color != 0;
}

} // namespace

std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
    if (first < 1 || first > line.size()) return {};
    return line.substr(first - 1, last - first + 1);
}

std::string_view RecordText(std::string_view line) { return Trim(Columns(line, 5, line.size())); }

std::string TrfDate(std::string_view text) {
    int a = 0, b = 0, c = 0;
    if (ScanThreeNumbers(text, a, b, c) < 3 || a < 0 || b < 1 || b > 12 || c < 1 || c > 31) return "";
    const int year = a < 100 ? 2000 + a : a;
    return year > 9999 ? "" : Format("%02d/%02d/%04d", c, b, year);
}

void ReadPlayerLine(TrfReader& r, std::string_view line) {
    const auto ni = WholeNumber(Columns(line, 5, 8));
    if (!ni || *ni < 1 || r.t.joueurs.FindNodeByNi(*ni)) return Ignore(r);
    JOUEUR p = NewPlayerRecord(r.t);
    p.Rondes.clear(); // the file gives every round of its own
    p.Ni = *ni;
    p.Sexe = IsFemale(Columns(line, 10, 10).empty() ? ' ' : Columns(line, 10, 10).front()) ? 2 : 1;
    p.Titre = TitleFromText(Trim(Columns(line, 11, 13)));
    p.Nom = FieldText(Columns(line, 15, 47));
    const int rating = std::max(0, LeadingInt(Columns(line, 49, 52)));
    const int id = std::max(0, LeadingInt(Columns(line, 58, 68)));
    (r.kind == TrfKind::National ? p.Elo : p.EloFide) = rating;
    (r.kind == TrfKind::National ? p.Matricule : p.MatFIDE) = id;
    p.Pays = FieldText(Columns(line, 54, 56));
    p.DateNaissance = BirthDate(Columns(line, 70, 79));
    if (const auto points = Tenths(Columns(line, 81, 84))) r.filePoints[p.Ni] = *points;
    p.Ranking = std::max(0, LeadingInt(Columns(line, 86, 89)));
    ReadRounds(r, line, p);
    r.t.MaxNi = std::max(r.t.MaxNi, p.Ni);
    r.t.RondesJouees = static_cast<std::int16_t>(std::max<int>(r.t.RondesJouees, p.NbRound()));
    r.t.joueurs.AddPlayer(std::move(p));
}

void MakeRoundsConsistent(TrfReader& r) {
    Tournament& t = r.t;
    for (JOUEUR& p : t.joueurs) {
        for (int round = p.NbRound() + 1; round <= t.RondesJouees; ++round)
            p.Rondes.push_back(RONDE{round, TABLE_ABSENT, -1, RES_NONE, 0, 0, 0});
        for (std::size_t i = 0; i < p.Rondes.size(); ++i) {
            RONDE& e = p.Rondes[i];
            if (e.Advers <= 0 || NamesBack(t, p, i)) continue;
            r.result.messages += Format("%s %d %s (%zu)\r\n", r.ctx.Translate("_TRF_ADVERSAIRE_INCOHERENT").c_str(),
                                        p.Ni, p.Nom.c_str(), i + 1);
            const char kept = IsWinClass(e.Result) ? '+' : IsHalfClass(e.Result) ? '=' : '-';
            e = EntryWithoutOpponent(e.Ronde, kept, t.hdr);
        }
    }
}

} // namespace kelo
