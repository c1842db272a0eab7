#include "exchange/CsvImport.h"

#include <array>

#include "exchange/CsvReader.h"
#include "exchange/ExchangeText.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "pairing/InitialOrder.h"
#include "scoring/CategoryIndex.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

enum class Section { Tournament, Category, Date, Player, TieBreak };

struct SectionNames {
    Section section;
    std::array<const char*, 3> names; // fixed names; the translated one is added
    const char* key;
};

constexpr std::array<SectionNames, 5> kSections = {{
    {Section::Tournament, {"[TOURNOI]", "[TOURNAMENT]", "[TOERNOOI]"}, "_TOURNOI"},
    {Section::Category, {"[CATEGORIE]", "[CATEGORY]", nullptr}, "_CATEGORIE"},
    {Section::Date, {"[DATE]", "[DATUM]", nullptr}, "_DATE"},
    {Section::Player, {"[JOUEUR]", "[PLAYER]", "[SPELER]"}, "_JOUEUR"},
    {Section::TieBreak, {"[TIE_BREAK]", nullptr, nullptr}, nullptr},
}};

std::optional<Section> SectionOf(const Context& ctx, std::string_view name) {
    const std::string upper = UpperText(Trim(name));
    for (const SectionNames& s : kSections) {
        for (const char* fixed : s.names)
            if (fixed && upper == fixed) return s.section;
        if (s.key && upper == "[" + UpperText(ctx.Translate(s.key)) + "]") return s.section;
    }
    return std::nullopt;
}

void ReadSection(CsvReader& r, Section section) {
    switch (section) {
    case Section::Tournament:
        ReadTournamentSection(r);
        break;
    case Section::Category:
        ReadCategorySection(r);
        break;
    case Section::Date:
        ReadDateSection(r);
        break;
    case Section::Player:
        ReadPlayerSection(r);
        break;
    case Section::TieBreak:
        ReadTieBreakSection(r);
        break;
    }
}

// Section lines start with "[" once trimmed.
bool IsSectionLine(std::string_view line) { return Trim(line).starts_with('['); }

void ReadSections(CsvReader& r) {
    while (r.next < r.lines.size() && !IsSectionLine(r.lines[r.next]))
        ++r.next;
    while (r.next < r.lines.size() && !r.result.abandoned) {
        const std::string_view line = Trim(r.lines[r.next++]);
        const auto section = SectionOf(r.ctx, r.Fields(line).front());
        if (!section) {
            r.result.report.Line(r.LineNumber(), "_CSV_MAUVAIS_FICHIER",
                                 Format("%d: %s (%s). %s\r\n", r.LineNumber(),
                                        r.ctx.Translate("_CSV_MAUVAIS_FICHIER").c_str(), r.fileName.c_str(),
                                        r.ctx.Translate("_CSV_ABANDON").c_str()),
                                 Severity::Error);
            r.result.abandoned = true;
            return;
        }
        ReadSection(r, *section);
        // A section that stopped early leaves the rest of its lines unread.
        while (r.NextDataLine()) {
        }
    }
    if (!r.result.abandoned && r.tieBreaksGiven && r.tieBreaksAccepted == 0) r.Abandon("_CSV_TB_MAUVAIS_FICHIER");
}

// The closing steps of a complete import: categories and the initial order.
void Finish(Context& ctx, Tournament& t) {
    if (t.hdr.Categorie != CAT_LIBRE) AssignCategories(t);
    ApplyInitialOrder(ctx, t, InitialOrderMethod::Normal);
}

} // namespace

std::optional<std::string_view> CsvReader::NextDataLine() {
    while (next < lines.size()) {
        const std::string_view line = Trim(lines[next]);
        if (line.starts_with('[')) return std::nullopt;
        ++next;
        if (!line.empty() && !line.starts_with('/')) return line;
    }
    return std::nullopt;
}

std::vector<std::string_view> CsvReader::Fields(std::string_view line) const { return SplitFields(line, separator); }

std::string CsvReader::Action(std::string_view key) const {
    return key.starts_with('_') ? ctx.Translate(key) : std::string(key);
}

void CsvReader::Warn(std::string_view key, std::string_view action) {
    result.report.Message(LineNumber(), key, Action(action), Severity::Warning);
}

void CsvReader::Abandon(std::string_view key) {
    result.report.Message(LineNumber(), key, Action("_CSV_ABANDON"), Severity::Error);
    result.abandoned = true;
}

DateRead ReadCsvDate(std::string_view text, CsvDate& date) {
    int a = 0, b = 0, c = 0;
    if (ScanThreeNumbers(text, a, b, c) < 3) return DateRead::Refused;
    if (a < 1000 && c > 31) std::swap(a, c);
    if (a < 1000) return DateRead::Refused;
    date = {a, b, c};
    static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
    if (a > 9999 || b < 1 || b > 12 || c < 1) return DateRead::NotInCalendar;
    const int days = b == 2 && !leap ? 28 : kDays[static_cast<std::size_t>(b - 1)];
    return c <= days ? DateRead::Date : DateRead::NotInCalendar;
}

CsvImportResult ReadCsvExchange(Context& ctx, Tournament& t, std::string_view text, std::string_view fileName,
                                bool markPresent) {
    CsvImportResult result{ImportReport(ctx)};
    CsvReader r{.ctx = ctx,
                .t = t,
                .result = result,
                .lines = SplitLines(text),
                .separator = ctx.config.CsvSep.empty() ? ';' : ctx.config.CsvSep.front(),
                .fileName = std::string(fileName),
                .markPresent = markPresent};
    // The categories are replaced only by a category section: the players
    // import into an open tournament keeps that tournament's own.
    ReadSections(r);
    if (result.finished && !result.abandoned) Finish(ctx, t);
    return result;
}

CommandResult ImportCsv(Context& ctx, Tournament& t, const std::filesystem::path& path, bool markPresent) {
    ctx.trace.Trace("ImportCsv.cpp::ImportCsv", path.string());
    const auto bytes = ReadImportFile(ctx, path);
    if (!bytes) return CommandResult::Refused;
    Tournament copy = t;
    const CsvImportResult result =
        ReadCsvExchange(ctx, copy, ImportedText(*bytes), Utf8ToCp1252ForDisplay(path.filename().string()), markPresent);
    if (result.report.HasEvents())
        ctx.Tell("_CSV_MAUVAIS_FICHIER", result.report.Text(), result.report.Errors() ? Icon::Error : Icon::Warning);
    if (result.abandoned) return CommandResult::Refused;
    t = std::move(copy);
    if (t.joueurs.empty()) ctx.Tell("_PAS_DE_JOUEURS_IMPORTES", Icon::Warning);
    if (!t.joueurs.empty()) ComputeStandings(ctx, t, true);
    t.Modifie = MODIFIE_USER;
    return CommandResult::Done;
}

} // namespace kelo
