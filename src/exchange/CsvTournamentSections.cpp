// The sections of the CSV import before the players: the tournament's fields,
// its categories, its round dates and its tie-breaks.

#include <array>

#include "exchange/CsvReader.h"
#include "exchange/ExchangeText.h"
#include "model/NewTournament.h"
#include "model/TextUtil.h"
#include "scoring/CategoryIndex.h"

namespace kelo {
namespace {

// More rounds than any tournament plays: a larger count is a damaged field.
constexpr int kMaxRounds = 999;

struct Named {
    std::string_view name;
    int value;
};

constexpr std::array<Named, 13> kTypes = {{{"SWISS", SWISS},
                                           {"SWISS_ACCELERE", SWISS_ACCELERE},
                                           {"SWISS_ACCELER", SWISS_ACCELERE},
                                           {"SWISS_DBL", SWISS_DBL},
                                           {"SWISS_321", SWISS_321},
                                           {"SW_AMERICAIN", SW_AMERICAIN},
                                           {"SW_AMERICAN", SW_AMERICAIN},
                                           {"SW_AMERICAIN_DBL", SW_AMERICAIN_DBL},
                                           {"SW_AMERICAN_DBL", SW_AMERICAIN_DBL},
                                           {"ROBIN", ROBIN},
                                           {"ROBIN_DBL", ROBIN_DBL},
                                           {"ROBIN_AR", ROBIN_AR}}};
constexpr std::array<Named, 5> kRates = {{{"STD", 0}, {"STANDARD", 0}, {"RAPID", 1}, {"RAPIDE", 1}, {"BLITZ", 2}}};
constexpr std::array<Named, 6> kFederations = {
    {{"NATA", 1}, {"NATB", 2}, {"REGC", 3}, {"REGE", 4}, {"REGD", 5}, {"FIDE", 6}}};
constexpr std::array<Named, 3> kTieBreakChoices = {
    {{"_TB_PERSONEL", TB_PERSO_USER}, {"_TB_ELO_IRREGULIER", 2}, {"_TB_ELO_REGULIER", 3}}};
constexpr std::array<const char*, 3> kRatePrefixes = {"_STD_", "_RAP_", "_BLI_"};

template <std::size_t N> std::optional<int> Lookup(const std::array<Named, N>& names, std::string_view text) {
    for (const Named& n : names)
        if (n.name == text) return n.value;
    return std::nullopt;
}

std::string FirstWord(std::string_view text) {
    text = Trim(text);
    return UpperText(text.substr(0, text.find_first_of(" \t")));
}

std::string DayFirst(const CsvDate& d) { return Format("%02d/%02d/%04d", d.day, d.month, d.year); }

// Fields 4 and 5; an impossible calendar date leaves the text empty without a message.
void ReadHeaderDate(CsvReader& r, std::string_view value, std::string& target) {
    CsvDate date;
    switch (ReadCsvDate(value, date)) {
    case DateRead::Date:
        target = DayFirst(date);
        break;
    case DateRead::NotInCalendar:
        target.clear();
        break;
    case DateRead::Refused:
        target.clear();
        r.Abandon("_CSV_MAUVAISE_DATE");
        break;
    }
}

void ReadChiefArbiter(CsvReader& r, std::string_view value) {
    RatingDatabases& db = r.ctx.databases;
    const std::string name = db.sqliteReadFideMatricule(value, r.ctx.translator);
    if (ShowSqliteError(r.ctx, db, "sqliteReadFideMatricule()")) return r.Abandon("_SQLITE_ERROR");
    if (name.empty())
        r.result.report.LongField(r.LineNumber(), 13, "_CSV_ARBITRE_1", 0, value, "_CSV_ARBITRE_1_INCONNU",
                                  r.Action("csv"));
    r.t.hdr.FideArbitre1 = FieldText(value);
}

void ReadDeputyArbiters(CsvReader& r, std::string_view value) {
    RatingDatabases& db = r.ctx.databases;
    for (std::string_view rest = value; !rest.empty();) {
        const std::size_t end = rest.find_first_of(" \t:");
        const std::string_view id = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (id.empty()) continue;
        const std::string name = db.sqliteReadFideMatricule(id, r.ctx.translator);
        if (ShowSqliteError(r.ctx, db, "sqliteReadFideMatricule()")) return r.Abandon("_SQLITE_ERROR");
        if (name.empty())
            r.result.report.LongField(r.LineNumber(), 14, "_CSV_ARBITRE_2", 0, id, "_CSV_ARBITRE_2_INCONNU",
                                      r.Action("_CSV_IGNORER"));
    }
    r.t.hdr.FideArbitre2 = FieldText(value);
}

// A place in the list of the tournament's rate, or a key of that list.
void ReadTimeControl(CsvReader& r, std::string_view value) {
    const std::size_t rate = static_cast<std::size_t>(std::clamp(r.t.hdr.StdTournoi, 0, 2));
    const std::string prefix = std::string(kRatePrefixes[rate]) + "CADENCE_";
    if (const auto number = WholeNumber(value)) {
        if (*number >= 1 && *number < 100 && r.ctx.translator.texts().Has(prefix + Format("%02d", *number)))
            r.t.hdr.Cadence = *number - 1;
        return;
    }
    const std::string key = TrimCopy(value);
    const std::size_t last = key.rfind('_');
    const int number = last == std::string::npos ? 0 : WholeNumber(std::string_view(key).substr(last + 1)).value_or(0);
    if (!key.starts_with(kRatePrefixes[rate]) || !r.ctx.translator.texts().Has(key) || number < 1)
        return r.Abandon("_CSV_15_MAUVAIS_FICHIER");
    r.t.hdr.Cadence = number - 1;
}

void ReadTieBreakChoice(CsvReader& r, std::string_view value) {
    const std::string choice = TrimCopy(value);
    r.tieBreaksGiven = true;
    if (IsRobin(r.t.hdr.Type) && choice != "_TB_PERSONEL") return r.Abandon("_CSV_17_MAUVAIS_FICHIER");
    if (const auto code = Lookup(kTieBreakChoices, choice)) r.t.hdr.TbPersonel = *code;
}

void ReadField(CsvReader& r, int n, std::string_view value) {
    TournamentHeader& h = r.t.hdr;
    switch (n) {
    case 1:
        h.Tournoi = FieldText(value);
        break;
    case 2:
        h.Organisateur = FieldText(value);
        break;
    case 3:
        h.Lieu = FieldText(value);
        break;
    case 4:
        ReadHeaderDate(r, value, h.DateDebut);
        break;
    case 5:
        ReadHeaderDate(r, value, h.DateFin);
        break;
    case 6:
        if (const auto type = Lookup(kTypes, FirstWord(value))) {
            h.Type = *type;
            ApplyDefaultTieBreaks(h);
        }
        break;
    case 7:
        h.StdTournoi = Lookup(kRates, FirstWord(value)).value_or(h.StdTournoi);
        break;
    case 8: {
        const auto rounds = WholeNumber(value);
        if (rounds && *rounds >= 0 && *rounds <= kMaxRounds) {
            h.NbRondes = *rounds;
            // A second tournament section after the dates: the dates follow the rounds.
            if (h.Dates) h.Dates->resize(static_cast<std::size_t>(h.NbRondes));
        } else {
            r.Warn("_CSV_MAUVAIS_FICHIER");
        }
        break;
    }
    case 9:
        h.Logo = FieldText(value);
        break;
    case 10:
        h.Arbitre1 = FieldText(value);
        break;
    case 11:
        h.Arbitre2 = FieldText(value);
        break;
    case 12:
        h.Fide[0].Id = LeadingInt(value);
        h.FideHomolog = 1;
        break;
    case 13:
        ReadChiefArbiter(r, value);
        break;
    case 14:
        ReadDeputyArbiters(r, value);
        break;
    case 15:
        ReadTimeControl(r, value);
        break;
    case 16:
        h.Federation = Lookup(kFederations, FirstWord(value)).value_or(h.Federation);
        break;
    case 17:
        ReadTieBreakChoice(r, value);
        break;
    }
}

// A number made of digits only (a sign allowed), and not 0.
std::optional<int> CategoryNumber(std::string_view text) {
    const auto value = WholeNumber(text);
    if (!value || *value == 0) return std::nullopt;
    return value;
}

int CategoryClass(std::string_view text) {
    const auto number = CategoryNumber(text);
    if (!number) return CAT_LIBRE;
    return std::abs(*number) > kTopAge ? CAT_ELO : CAT_AGE;
}

} // namespace

void ReadTournamentSection(CsvReader& r) {
    while (!r.result.abandoned) {
        const auto line = r.NextDataLine();
        if (!line) return;
        const auto fields = r.Fields(*line);
        if (fields.size() < 2 || Trim(fields[1]).empty()) continue;
        const auto n = WholeNumber(fields[0]);
        r.t.TournoiOuvert = 1;
        if (!n || *n < 1 || *n > 17) {
            r.Warn("_CSV_MAUVAIS_FICHIER");
            r.result.finished = false;
            continue;
        }
        ReadField(r, *n, Trim(fields[1]));
    }
}

void ReadCategorySection(CsvReader& r) {
    TournamentHeader& h = r.t.hdr;
    h.Val1.fill("");
    h.Val2.fill("");
    h.Categorie = CAT_NONE;
    std::size_t entry = 0;
    while (const auto line = r.NextDataLine()) {
        const std::string_view text = Trim(r.Fields(*line).front());
        const int kind = CategoryClass(text);
        if (h.Categorie == CAT_NONE) {
            h.Categorie = kind;
            entry = kind == CAT_LIBRE ? 0 : kFirstLimit;
        }
        if (kind != h.Categorie) return r.Warn("_CSV_CATEGORIES_INCOHERANTES");
        if (entry >= h.Val1.size()) return r.Warn("_CSV_TROP_DE_CATEGORIES");
        h.Val1[entry++] = kind == CAT_LIBRE ? FieldText(text) : std::to_string(*CategoryNumber(text));
    }
}

void ReadDateSection(CsvReader& r) {
    TournamentHeader& h = r.t.hdr;
    if (h.NbRondes == 0) {
        r.Warn("_CSV_PAS_DE_RONDES");
        r.result.finished = false;
        while (r.NextDataLine()) {
        }
        return;
    }
    h.Dates.emplace();
    while (const auto line = r.NextDataLine()) {
        if (h.Dates->size() == static_cast<std::size_t>(h.NbRondes)) continue;
        CsvDate date;
        const DateRead read = ReadCsvDate(r.Fields(*line).front(), date);
        h.Dates->push_back(read == DateRead::Date ? DayFirst(date) : std::string());
    }
    h.Dates->resize(static_cast<std::size_t>(h.NbRondes));
}

void ReadTieBreakSection(CsvReader& r) {
    TournamentHeader& h = r.t.hdr;
    if (h.TbPersonel != TB_PERSO_USER) {
        r.Warn("_CSV_PERSO_MAUVAIS_FICHIER");
        while (r.NextDataLine()) {
        }
        return;
    }
    while (const auto line = r.NextDataLine()) {
        const int n = LeadingInt(Trim(r.Fields(*line).front()));
        if (n == 0) continue;
        if (n < 0 || n > 99 || !r.ctx.translator.texts().Has(Format("_TB_%02d", n))) continue;
        if (r.tieBreaksAccepted == static_cast<int>(h.Departages.size())) {
            r.Warn("_CSV_TROP_TB_MAUVAIS_FICHIER");
            continue;
        }
        if (r.tieBreaksAccepted == 0) h.Departages.fill(TB_AUCUN);
        h.Departages[static_cast<std::size_t>(r.tieBreaksAccepted++)] = n - 1;
    }
}

} // namespace kelo
