// The records of a TRF file other than the players: the header codes, the
// program's own extension lines, the TRF-2026 records and, in the extended
// dialect, the XX lines of the engine exchange.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "exchange/ExchangeText.h"
#include "exchange/TrfReading.h"
#include "model/NewTournament.h"
#include "model/TextUtil.h"
#include "pairing/RoundEntries.h"

namespace kelo {
namespace {

constexpr int kMaxRounds = 999;
constexpr int kMaxTimeControls = 99;
constexpr std::array<const char*, 3> kTimeControlPrefixes = {"_STD_CADENCE_", "_RAP_CADENCE_", "_BLI_CADENCE_"};

bool Contains(std::string_view text, std::string_view word) {
    return UpperText(text).find(UpperText(word)) != std::string::npos;
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = text.find_first_not_of(" \t", i);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.push_back(text.substr(start, end - start));
        i = end;
    }
    return words;
}

std::optional<double> Number(std::string_view text) {
    std::string field(Trim(text));
    std::replace(field.begin(), field.end(), ',', '.');
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void ReadType(TrfReader& r, std::string_view text) {
    if (r.kind == TrfKind::National) return;
    TournamentHeader& h = r.t.hdr;
    h.StdTournoi = Contains(text, "Blitz") ? 2 : Contains(text, "Rapid") ? 1 : 0;
    if (Contains(text, "Swiss")) h.Type = SWISS;
    if (Contains(text, "Round Robin")) h.Type = ROBIN;
    ApplyDefaultTieBreaks(h);
}

// The time control's text in the list of the tournament's rate; another text is kept as it is.
void ReadTimeControl(TrfReader& r, std::string_view text) {
    TournamentHeader& h = r.t.hdr;
    const char* prefix = kTimeControlPrefixes[static_cast<std::size_t>(std::clamp(h.StdTournoi, 0, 2))];
    for (int n = 1; n <= kMaxTimeControls; ++n) {
        const std::string key = Format("%s%02d", prefix, n);
        if (!r.ctx.translator.texts().Has(key)) {
            h.Cadence = std::max(0, n - 2);
            h.CadenceAutre = FieldText(text);
            return;
        }
        if (r.ctx.Translate(key) == text) {
            h.Cadence = n - 1;
            h.CadenceAutre.clear();
            return;
        }
    }
}

void ReadRoundDates(TrfReader& r, std::string_view text) {
    std::vector<std::string> dates;
    for (std::string_view word : Words(text)) {
        if (dates.size() == static_cast<std::size_t>(kMaxRounds)) break;
        dates.push_back(TrfDate(word));
    }
    r.t.hdr.Dates = dates;
    if (r.settings.totalRounds == 0) r.t.hdr.NbRondes = static_cast<int>(dates.size());
}

std::string_view After(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    return at == std::string_view::npos ? std::string_view() : text.substr(at + key.size());
}

void ReadOwnSettings(TrfReader& r, std::string_view text) {
    TournamentHeader& h = r.t.hdr;
    if (const auto rounds = WholeNumber(Words(After(text, "R=")).empty() ? "" : Words(After(text, "R=")).front());
        rounds && *rounds >= 0 && *rounds <= kMaxRounds)
        h.NbRondes = *rounds;
    if (const std::string_view start = After(text, "S="); !start.empty()) h.DateDebut = FieldText(start.substr(0, 10));
    if (const std::string_view end = After(text, "E="); !end.empty()) h.DateFin = FieldText(end.substr(0, 10));
}

void ReadTotalRounds(TrfReader& r, std::string_view text) {
    const auto rounds = WholeNumber(text);
    if (rounds && *rounds > 0 && *rounds <= kMaxRounds) r.settings.totalRounds = *rounds;
}

void ReadInitialColour(TrfReader& r, std::string_view text) {
    for (std::string_view word : Words(text)) {
        const std::string upper = UpperText(word);
        if (upper == "W" || upper == "WHITE1") r.t.hdr.ApparOrder = 0;
        if (upper == "B" || upper == "BLACK1") r.t.hdr.ApparOrder = 1;
    }
}

// "W 1.0 D 0.5 L 0.0 P 1.0", with or without "=" and blanks between letter and number.
void ReadPointSystem2026(TrfReader& r, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char code = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i++])));
        if (std::string_view("WDLAPX").find(code) == std::string_view::npos) continue;
        while (i < text.size() && (text[i] == ' ' || text[i] == '='))
            ++i;
        const std::size_t start = i;
        while (i < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.' || text[i] == ','))
            ++i;
        if (const auto value = Number(text.substr(start, i - start))) r.settings.points.emplace_back(code, *value);
    }
}

// XXS: CODE=VALUE words; W, D, L and PAB are the ones the model can hold.
void ReadPointSystemXxs(TrfReader& r, std::string_view text) {
    for (std::string_view word : Words(text)) {
        const std::size_t equals = word.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string code = UpperText(word.substr(0, equals));
        const auto value = Number(word.substr(equals + 1));
        if (!value) continue;
        if (code == "W" || code == "D" || code == "L") r.settings.points.emplace_back(code.front(), *value);
        if (code == "PAB") r.settings.points.emplace_back('P', *value);
    }
}

std::vector<int> PlayerNumbers(const std::vector<std::string_view>& words, std::size_t from) {
    std::vector<int> numbers;
    for (std::size_t i = from; i < words.size(); ++i)
        if (const auto n = WholeNumber(words[i]); n && *n > 0) numbers.push_back(*n);
    return numbers;
}

void ReadByes2026(TrfReader& r, std::string_view text) {
    const auto words = Words(text);
    if (words.size() < 3) return;
    const auto round = WholeNumber(words[1]);
    if (!round || *round < 1 || *round > kMaxRounds) return;
    for (const int ni : PlayerNumbers(words, 2))
        r.settings.absences.emplace_back(ni, *round);
}

void ReadForbidden(TrfReader& r, std::string_view text, std::size_t from) {
    const auto numbers = PlayerNumbers(Words(text), from);
    if (numbers.size() >= 2) r.settings.forbidden.push_back(numbers);
}

// The absentees of XXZ miss the round after the last one read.
void ReadAbsentees(TrfReader& r, std::string_view text) {
    for (const int ni : PlayerNumbers(Words(text), 0))
        r.settings.absences.emplace_back(ni, 0);
}

int Quarters(double points) { return static_cast<int>(std::lround(points * 4)); }

std::optional<double> PointsOf(const TrfSettings& s, char code) {
    std::optional<double> value;
    for (const auto& [c, v] : s.points)
        if (c == code) value = v;
    return value;
}

// Standard points set the bye's value; any other scale makes a Swiss a 3-2-1 one.
void ApplyPoints(TrfReader& r) {
    TournamentHeader& h = r.t.hdr;
    const TrfSettings& s = r.settings;
    const double win = PointsOf(s, 'W').value_or(1), draw = PointsOf(s, 'D').value_or(0.5),
                 loss = PointsOf(s, 'L').value_or(0);
    const double bye = PointsOf(s, 'P').value_or(win);
    if (win == 1 && draw == 0.5 && loss == 0) {
        h.ByeValue = bye >= 1 ? 0 : bye > 0 ? 1 : 2;
        return;
    }
    if (!IsSwiss(h.Type)) return;
    h.Type = SWISS_321;
    h.Sw321Win = Quarters(win);
    h.Sw321Nul = Quarters(draw);
    h.Sw321Los = Quarters(loss);
    h.Sw321Bye = Quarters(bye);
    h.ByeValue = 2; // the pairing-allocated bye of 3-2-1 scoring is scored by Sw321Bye
}

void ApplyForbidden(TrfReader& r) {
    std::string groups;
    for (const std::vector<int>& group : r.settings.forbidden) {
        if (!groups.empty()) groups += ':';
        for (std::size_t i = 0; i < group.size(); ++i)
            groups += (i ? "," : "") + std::to_string(group[i]);
    }
    if (groups.empty()) return;
    r.t.hdr.Exclusions = 0;
    r.t.hdr.ExclValues = groups;
}

// Absences announced for rounds not yet played.
void ApplyAbsences(TrfReader& r) {
    for (auto [ni, round] : r.settings.absences) {
        if (round == 0) round = r.t.RondesJouees + 1;
        JOUEUR* p = r.t.joueurs.FindNodeByNi(ni);
        if (!p || round <= r.t.RondesJouees) continue;
        p->AbsentRondes += (p->AbsentRondes.empty() ? "" : ",") + std::to_string(round);
    }
}

} // namespace

bool ReadHeaderRecord(TrfReader& r, std::string_view line) {
    const std::string_view code = line.substr(0, 3);
    const std::string_view text = RecordText(line);
    TournamentHeader& h = r.t.hdr;
    if (code == "012")
        h.Tournoi = FieldText(std::string(text) + (r.kind == TrfKind::National ? " _KELO_" : " _FIDE_"));
    else if (code == "022")
        h.Lieu = FieldText(text);
    else if (code == "032") {
        static constexpr std::array<std::string_view, 6> kFederations = {"NATA", "NATB", "REGC",
                                                                         "REGE", "REGD", "FIDE"};
        const auto* found = std::find(kFederations.begin(), kFederations.end(), UpperText(text));
        if (found != kFederations.end()) h.Federation = static_cast<int>(found - kFederations.begin()) + 1;
    } else if (code == "042")
        h.DateDebut = TrfDate(text).empty() ? h.DateDebut : TrfDate(text);
    else if (code == "052")
        h.DateFin = TrfDate(text).empty() ? h.DateFin : TrfDate(text);
    else if (code == "092")
        ReadType(r, text);
    else if (code == "102")
        h.Arbitre1 = FieldText(text);
    else if (code == "122")
        ReadTimeControl(r, text);
    else if (code == "132")
        ReadRoundDates(r, text);
    else if (code == "00E")
        h.Logo = FieldText(text.substr(std::min(text.find(':') + 1, text.size())));
    else if (code == "00F")
        ReadOwnSettings(r, text);
    else
        return code == "022" || code == "062" || code == "072" || code == "082" || code == "112" || code == "00A";
    return true;
}

bool ReadSettingsRecord(TrfReader& r, std::string_view line) {
    const std::string_view code = line.substr(0, 3);
    const std::string_view text = RecordText(line);
    const bool extended = r.dialect == TrfDialect::Extended;
    if (code == "142" || (extended && code == "XXR"))
        ReadTotalRounds(r, text);
    else if (code == "152" || (extended && code == "XXC"))
        ReadInitialColour(r, text);
    else if (code == "162")
        ReadPointSystem2026(r, text);
    else if (extended && code == "XXS")
        ReadPointSystemXxs(r, text);
    else if (code == "240")
        ReadByes2026(r, text);
    else if (code == "250")
        r.settings.accelerated = true;
    else if (code == "260")
        ReadForbidden(r, text, 2);
    else if (extended && code == "XXP")
        ReadForbidden(r, text, 0);
    else if (extended && code == "XXZ")
        ReadAbsentees(r, text);
    else
        return false;
    return true;
}

void ApplySettings(TrfReader& r) {
    TournamentHeader& h = r.t.hdr;
    if (r.settings.totalRounds != 0) h.NbRondes = r.settings.totalRounds;
    h.NbRondes = std::max<int>(h.NbRondes, r.t.RondesJouees);
    if (h.Dates) h.Dates->resize(static_cast<std::size_t>(h.NbRondes));
    if (r.settings.accelerated && h.Type == SWISS) h.Type = SWISS_ACCELERE;
    ApplyPoints(r);
    for (JOUEUR& p : r.t.joueurs)
        for (RONDE& e : p.Rondes)
            if (e.Table == TABLE_BYE && (e.Result & 0xF0)) e.Result = ByeResult(h);
    ApplyForbidden(r);
    ApplyAbsences(r);
}

} // namespace kelo
