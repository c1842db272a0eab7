#include "exchange/ResultsImport.h"

#include <array>

#include "base/Context.h"
#include "exchange/ExchangeText.h"
#include "model/Format.h"
#include "model/TextUtil.h"
#include "pairing/PairingView.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

constexpr std::array<std::string_view, 3> kResultSections = {"[RESULTATS]", "[RESULTS]", "[RESULTATEN]"};
constexpr std::array<std::string_view, 2> kRoundSections = {"[RONDE]", "[ROUND]"};

template <std::size_t N> bool OneOf(const std::array<std::string_view, N>& names, std::string_view text) {
    const std::string upper = UpperText(Trim(text));
    for (std::string_view name : names)
        if (upper == name) return true;
    return false;
}

struct ResultsReader {
    Context& ctx;
    Tournament& t;
    ResultsImportResult& result;
    char separator;
    int line = 0;
    int round = 0; // 0 before the first round line
    bool inResults = false;

    void Refuse(std::string_view key, std::string_view detail = {}) {
        std::string text = ctx.Translate(key);
        if (!detail.empty()) text += " (" + std::string(detail) + ")";
        result.report.Message(line, key, ctx.Translate("_CSV_IGNORER"), Severity::Error, text);
    }
};

RONDE* EntryOf(Tournament& t, int ni, int round) {
    JOUEUR* p = t.joueurs.FindNodeByNi(ni);
    return p && p->HasRound(round - 1) ? &p->Rondes[static_cast<std::size_t>(round - 1)] : nullptr;
}

void ReadRoundLine(ResultsReader& r, const std::vector<std::string_view>& fields) {
    const auto round = fields.size() > 1 ? WholeNumber(fields[1]) : std::nullopt;
    r.round = 0;
    if (!round || *round < 1 || *round > r.t.RondesJouees)
        return r.Refuse("_RES_CSV_RONDE_INCONNUE", Trim(fields.size() > 1 ? fields[1] : ""));
    r.round = *round;
}

// The result as the first player scores it, written into both entries.
void ReadGameLine(ResultsReader& r, const std::vector<std::string_view>& fields) {
    if (r.round == 0) return r.Refuse("_RES_CSV_PAS_DE_RONDE");
    const std::string_view secondText = fields.size() > 1 ? Trim(fields[1]) : std::string_view();
    const int first = WholeNumber(fields[0]).value_or(0);
    const int second = WholeNumber(secondText).value_or(0);
    const std::string resultText = fields.size() > 2 ? TrimCopy(fields[2]) : std::string();
    if (first < 1 || !r.t.joueurs.FindNodeByNi(first)) return r.Refuse("_JOUEUR_INCONNU", Trim(fields[0]));
    if (second < 1 || !r.t.joueurs.FindNodeByNi(second)) return r.Refuse("_JOUEUR_INCONNU", secondText);
    const auto code = ParseResultArgument(resultText);
    if (!code || *code == RES_NONE) return r.Refuse("_RES_CSV_RESULTAT_INCONNU", resultText);
    RONDE* a = EntryOf(r.t, first, r.round);
    RONDE* b = EntryOf(r.t, second, r.round);
    if (!a || !b || a->Advers != second || b->Advers != first)
        return r.Refuse("_RES_CSV_PAS_D_APPARIEMENT", Format("%d - %d", first, second));
    const std::string text = ResultText(*code);
    const int mine = ParseResult(text, ResultSide::White);
    const int theirs = ParseResult(text, ResultSide::Black);
    if (a->Result != RES_NONE && (a->Result != mine || b->Result != theirs))
        return r.Refuse("_RES_CSV_DEJA_ENTRE",
                        Format("%d - %d: %s", first, second, TrimCopy(ResultText(a->Result)).c_str()));
    a->Result = mine;
    b->Result = theirs;
    ++r.result.entered;
}

void ReadLine(ResultsReader& r, std::string_view line) {
    const auto fields = SplitFields(line, r.separator);
    if (OneOf(kResultSections, fields.front())) {
        r.inResults = true;
        return;
    }
    if (!r.inResults) return;
    if (OneOf(kRoundSections, fields.front())) return ReadRoundLine(r, fields);
    if (line.starts_with('[')) {
        r.inResults = false;
        return;
    }
    ReadGameLine(r, fields);
}

} // namespace

ResultsImportResult ReadResultsCsv(Context& ctx, Tournament& t, std::string_view text) {
    ResultsImportResult result{ImportReport(ctx)};
    Tournament copy = t;
    ResultsReader r{ctx, copy, result, ctx.config.CsvSep.empty() ? ';' : ctx.config.CsvSep.front()};
    for (std::string_view raw : SplitLines(text)) {
        ++r.line;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.starts_with('/')) continue;
        ReadLine(r, line);
    }
    if (result.report.Errors() == 0 && result.entered > 0) {
        t = std::move(copy);
        t.Modifie = MODIFIE_USER;
    }
    return result;
}

CommandResult ImportResults(Context& ctx, Tournament& t, const std::filesystem::path& path) {
    ctx.trace.Trace("CKeloView::OnTournoiImportResult", path.string());
    const auto bytes = ReadImportFile(ctx, path);
    if (!bytes) return CommandResult::Refused;
    const ResultsImportResult result = ReadResultsCsv(ctx, t, ImportedText(*bytes));
    if (result.report.HasEvents()) ctx.Tell("_CSV_MAUVAIS_FICHIER", result.report.Text(), Icon::Error);
    if (result.report.Errors() != 0) return CommandResult::Refused;
    if (result.entered == 0) {
        ctx.Tell("_RES_CSV_AUCUN_RESULTAT", Icon::Warning);
        return CommandResult::Refused;
    }
    ComputeStandings(ctx, t, true);
    return CommandResult::Done;
}

} // namespace kelo
