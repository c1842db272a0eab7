#include "reports/JsonExport.h"

#include <algorithm>

#include "model/Encoding.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "reports/FideNames.h"
#include "reports/ReportFile.h"
#include "reports/ReportOrder.h"
#include "reports/TrfLines.h"
#include "reports/TrfText.h"
#include "scoring/CategoryIndex.h"
#include "scoring/Points.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

using Json = nlohmann::ordered_json;

std::string U(const std::string& cp1252) { return Cp1252ToUtf8(cp1252); }

const char* Pick(int code, std::initializer_list<const char*> texts, const char* other = "Unknown") {
    return code >= 0 && code < static_cast<int>(texts.size()) ? texts.begin()[code] : other;
}

const char* TournamentTypeName(int type) {
    switch (type) {
    case SWISS:
        return "Swiss";
    case SWISS_DBL:
        return "Swiss 2 Meetings";
    case SWISS_321:
        return "Swiss 3210";
    case ROBIN:
        return "Round Robin";
    case ROBIN_DBL:
        return "Round Robin Dbl";
    case ROBIN_AR:
        return "Round Robin 2 Meetings";
    case SW_AMERICAIN:
        return "Americain";
    case SW_AMERICAIN_DBL:
        return "Americain 2 Meeting";
    default:
        return "Unknown";
    }
}

const char* PointValue(int code) { return code == 0 ? "1" : code == 1 ? "\xBD" : "0"; }

// The scheme as a whole (criterion 0) or seen from its first or second criterion.
const char* SchemeName(int scheme, int criterion) {
    if (criterion != 0 && (scheme == CAT_AGE_ELO || scheme == CAT_ELO_AGE))
        return (scheme == CAT_AGE_ELO) == (criterion == 1) ? "AGE" : "ELO";
    return Pick(scheme - 1, {"ELO", "AGE", "AGE_ELO", "ELO_AGE", "Free"});
}

std::string TieBreakName(const EnglishTables& tables, int code) {
    return EnglishName(tables.tieBreaks, TieBreakLongKey(code));
}

int NamedCount(const CategoryTexts& names) {
    return static_cast<int>(std::count_if(names.begin(), names.end(), [](const std::string& n) { return !n.empty(); }));
}

// Category names after the first carry a leading "-".
std::string CategoryText(const CategoryTexts& names, int k) {
    return (k > 1 ? "-" : "") + U(names[static_cast<std::size_t>(k - 1)]);
}

Json CategoryArray(const TournamentHeader& h, const CategoryTexts& names, int criterion) {
    Json array = Json::array();
    for (int k = 1; k <= NamedCount(names); ++k)
        array.push_back({{"Type", SchemeName(h.Categorie, criterion)},
                         {Format("%3d", criterion == 1 ? k * 100 : k), CategoryText(names, k)}});
    return array;
}

void AddFideMembers(Context& ctx, const TournamentHeader& h, Json& d) {
    d["FideHomologation "] = h.FideHomolog;
    if (h.Fide[0].Id != 0) {
        Json& rounds = d["Homologation Round(s)"] = Json::array();
        for (const FideRegistration& f : h.Fide) {
            if (f.Id == 0) break;
            rounds.push_back({{"Round from", f.De}, {"Round to", f.AA}, {"Fide-Id", f.Id}});
        }
    }
    d["FideArbiterId_1"] = U(h.FideArbitre1);
    d["FideArbiterName_1"] = U(FideName(ctx, LeadingInt(h.FideArbitre1)));
    if (h.FideArbitre2.empty()) return;
    d["FideArbiterId_2"] = U(h.FideArbitre2);
    d["FideArbiterName_2"] = U(FideNames(ctx, h.FideArbitre2));
}

void AddCategories(const TournamentHeader& h, Json& d) {
    if (h.Categorie != CAT_NONE) d["Category"] = SchemeName(h.Categorie, 0);
    if (NamedCount(h.Val1) > 0) d["Category_1"] = CategoryArray(h, h.Val1, 1);
    if (NamedCount(h.Val2) > 0) d["Category_2"] = CategoryArray(h, h.Val2, 2);
}

Json Description(Context& ctx, const Tournament& t, const EnglishTables& tables) {
    const TournamentHeader& h = t.hdr;
    Json d = {{"Version", U(h.Version)},
              {"Tournament", U(h.Tournoi)},
              {"Organizer", U(h.Organisateur)},
              {"ClubOrLogo", U(h.Logo)},
              {"Place", U(h.Lieu)},
              {"Arbiter_1", U(h.Arbitre1)},
              {"Arbiter_2", U(h.Arbitre2)},
              {"StartDate", U(h.DateDebut)},
              {"EndDate", U(h.DateFin)},
              {"RateOfPlay", U(EnglishCadence(tables, h))},
              {"NbOfRounds", h.NbRondes},
              {"SepareteCategories", h.CatSepares}};
    if (h.FideHomolog != 0) AddFideMembers(ctx, h, d);
    d["TournamentType"] = TournamentTypeName(h.Type);
    d["AmericainPresence"] = h.SW_AmerPresence;
    d["MultiplePairing"] = h.PlusieursRencontres;
    d["FirstTableNumber"] = h.FirstTable;
    d["SW321_Win"] = FormatPoints(h.Sw321Win);
    d["SW321_Null"] = FormatPoints(h.Sw321Nul);
    d["SW321_Loss"] = FormatPoints(h.Sw321Los);
    d["SW321_Bye"] = FormatPoints(h.Sw321Bye);
    d["SW321_Presence"] = FormatPoints(h.Sw321Pre);
    d["EloUsed"] = Pick(h.EloUsed, {"Elo National", "Elo Fide", "Higher of National and Fide"});
    d["TournamentStd"] = Pick(h.StdTournoi, {"Standard", "Rapid", "Blitz"});
    d["ByeValue"] = U(PointValue(h.ByeValue));
    d["AbsValue"] = U(PointValue(h.AbsValue));
    d["NumberOfTimes"] = h.AbsNbFois;
    d["ToRound"] = h.AbsJusque;
    d["Federation"] = FederationText(h.Federation, false);
    d["NbDates"] = h.NbRondes;
    d["NbPlayers"] = t.NbJoueurs();
    Json& dates = d["DatesArray"] = Json::array();
    for (int r = 1; r <= h.NbRondes; ++r)
        dates.push_back({{"DateValue", U(RoundDateText(h, r))}});
    Json& tieBreaks = d["TieBreaks"] = Json::array();
    for (int code : h.Departages)
        tieBreaks.push_back({{"Type", U(TieBreakName(tables, code))}});
    AddCategories(h, d);
    return d;
}

std::string CategoryOfCriterion(const CategoryTexts& names, int c) {
    return c >= 1 && c <= 12 ? CategoryText(names, c) : "No Value";
}

std::string TableText(int table) {
    if (table == TABLE_ABSENT) return "Absent";
    if (table == TABLE_FORFEIT) return "Forfait";
    if (table == TABLE_BYE) return "BYE";
    return std::to_string(table);
}

Json RoundElement(const Tournament& t, const JOUEUR& p, std::size_t i) {
    const RONDE& e = p.Rondes[i];
    const int round = static_cast<int>(i) + 1;
    std::string result = ScoreText(e.Result, false, Is321(t.hdr.Type), t.hdr.Sw321Bye);
    if (e.Table == TABLE_ABSENT) result = AbsenceEarnsHalf(t.hdr, p, round) ? "\xBD" : "-";
    return {{"RoundNr", round},
            {"Tabel", TableText(e.Table)},
            {"OpponentNi", e.Advers},
            {"OpponentName", e.Advers == -1 ? std::string("NO") : U(t.joueurs.NameOfNi(e.Advers))},
            {"Result", U(result)},
            {"Color", e.Color == 1    ? "White"
                      : e.Color == -1 ? "Black"
                                      : "No Color"},
            {"Float", e.Float == 1    ? "Up"
                      : e.Float == -1 ? "Down"
                                      : "="},
            {"XtraPts", FormatPoints(e.XtrPt)}};
}

const char* PresenceName(int absent) {
    return absent == ABSENT_FORFEIT ? "Forfait" : absent == ABSENT_ABSENT ? "Absent" : "Present";
}

void AddPlayerCategories(const TournamentHeader& h, const JOUEUR& p, Json& j) {
    if (NamedCount(h.Val1) > 0) j["CategoryValue_1"] = CategoryOfCriterion(h.Val1, p.CatIndex / 100);
    if (NamedCount(h.Val2) > 0) j["CategoryValue_2"] = CategoryOfCriterion(h.Val2, p.CatIndex % 100);
}

Json PlayerElement(const Tournament& t, const JOUEUR& p, const EnglishTables& tables) {
    const TournamentHeader& h = t.hdr;
    Json j = {
        {"Ranking", p.Classement}, {"Name", U(p.Nom)}, {"Ni", p.Ni}, {"Rank", p.Ranking}, {"CatIndex", p.CatIndex}};
    AddPlayerCategories(h, p, j);
    j["BirthDate"] = U(p.DateNaissance.substr(0, 4));
    j["Sex"] = p.Sexe == 1 ? "Male" : "Femelle";
    j["Country"] = U(p.Pays);
    j["NationalId"] = p.Matricule;
    j["FideId"] = p.MatFIDE;
    j["Payed"] = p.Paye;
    j["Affiliated"] = p.Affilie;
    j["NationalElo"] = p.Elo;
    j["FideElo"] = p.EloFide;
    j["Titel"] = TitleText(p.Titre);
    j["ClubNumber"] = p.ClubNr;
    j["ClubName"] = U(p.Club);
    j["NbOfParts"] = p.NbParties;
    j["Points"] = FormatPoints(p.Points + (Is321(h.Type) ? p.SpecialPts : p.ExtraPts));
    Json& tieBreaks = j["TieBreak"] = Json::array();
    for (std::size_t s = 0; s < h.Departages.size(); ++s)
        tieBreaks.push_back({{"Type", U(TieBreakName(tables, h.Departages[s]))},
                             {"Points", FormatTieBreak(p.TieBreak[s], h.Departages[s])}});
    j["Performance"] = p.Performance;
    j["Paye"] = p.Paye;
    j["Absent"] = PresenceName(p.Absent);
    j["AbsentAtRounds"] = U(p.AbsentRondes);
    j["ExtraPts"] = FormatPoints(p.ExtraPts);
    j["SpecialPts"] = FormatPoints(p.SpecialPts);
    j["NbRounds"] = p.NbRound();
    if (p.NbRound() == 0) return j;
    Json& rounds = j["RoundArray"] = Json::array();
    for (std::size_t i = 0; i < p.Rondes.size(); ++i)
        rounds.push_back(RoundElement(t, p, i));
    return j;
}

} // namespace

nlohmann::ordered_json TournamentJson(Context& ctx, const Tournament& t, const EnglishTables& tables) {
    Json players = Json::array();
    const ReportOrder order(t);
    for (const JOUEUR* p : order.Players())
        if (p->Classement >= 1) players.push_back(PlayerElement(t, *p, tables));
    return {{"Kelo", {{"TournamentDesc", Description(ctx, t, tables)}, {"Player", std::move(players)}}}};
}

std::string JsonFileName(const Tournament& t) { return CleanFileName(ExportFileName(t.hdr.Tournoi, "")) + ".json"; }

std::optional<std::filesystem::path> WriteJsonExport(Context& ctx, Tournament& t,
                                                     const std::optional<std::filesystem::path>& out) {
    if (!CheckReportable(ctx, t)) return std::nullopt;
    const auto tables = LoadEnglishTables(ctx, "Json");
    if (!tables) return std::nullopt;
    ComputeStandings(ctx, t, true);
    const std::string text =
        TournamentJson(ctx, t, *tables).dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    return WriteReportFile(ctx, out.value_or(ctx.TournamentsFolder() / Cp1252ToUtf8(JsonFileName(t))), text);
}

} // namespace kelo
