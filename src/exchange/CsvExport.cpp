#include "exchange/CsvExport.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/Checks.h"
#include "base/Context.h"
#include "base/SafeWrite.h"
#include "base/TextFiles.h"
#include "model/Encoding.h"
#include "model/Format.h"
#include "model/TextUtil.h"

namespace kelo {
namespace {

constexpr const char* kEol = "\r\n";
constexpr std::array<const char*, 9> kTypeNames = {"SWISS",     "SWISS_DBL",    "SWISS_ACCELERE",
                                                   "SWISS_321", "ROBIN",        "ROBIN_DBL",
                                                   "ROBIN_AR",  "SW_AMERICAIN", "SW_AMERICAIN_DBL"};
constexpr std::array<const char*, 3> kRateKeys = {"_TOURNOI_STANDARD", "_TOURNOI_RAPID", "_TOURNOI_BLITZ"};

// The separator inside a text would split its field when read back.
std::string Clean(std::string_view text, const std::string& separator) {
    std::string out(text);
    if (separator.empty()) return out;
    for (std::size_t at = out.find(separator); at != std::string::npos; at = out.find(separator, at))
        out.erase(at, separator.size());
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

// A category entry that is a number (a sign allowed), not 0.
std::optional<int> LimitNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int value = LeadingInt(text);
    return value != 0 ? std::optional(value) : std::nullopt;
}

class CsvWriter {
  public:
    CsvWriter(const Context& ctx, const Tournament& t) : ctx_(ctx), t_(t), sep_(ctx.config.CsvSep) {}

    std::string Write() {
        Header();
        Categories();
        Dates();
        Players();
        return std::move(out_);
    }

  private:
    void Field(int n, std::string_view value) { out_ += std::to_string(n) + sep_ + Clean(value, sep_) + kEol; }
    void Field(int n, int value) { Field(n, std::to_string(value)); }

    void Header() {
        const TournamentHeader& h = t_.hdr;
        out_ += std::string("[TOURNAMENT]") + kEol;
        Field(1, h.Tournoi);
        Field(2, h.Organisateur);
        Field(3, h.Lieu);
        Field(4, h.DateDebut);
        Field(5, h.DateFin);
        Field(6, h.Type >= 0 && h.Type < 9 ? kTypeNames[static_cast<std::size_t>(h.Type)] : "");
        Field(7, ctx_.Translate(kRateKeys[static_cast<std::size_t>(std::clamp(h.StdTournoi, 0, 2))]));
        Field(8, h.NbRondes);
        if (!h.Logo.empty()) Field(9, h.Logo);
        if (!h.Arbitre1.empty()) Field(10, h.Arbitre1);
        if (!h.Arbitre2.empty()) Field(11, h.Arbitre2);
        const int fideId = h.Fide[0].Id;
        if (fideId > 0) Field(12, fideId);
        if (fideId > 0 && !h.FideArbitre1.empty()) Field(13, h.FideArbitre1);
        if (fideId > 0 && !h.FideArbitre2.empty()) Field(14, h.FideArbitre2);
        Field(15, h.Cadence + 1);
        Field(16, FederationText(h.Federation, false));
        out_ += kEol;
    }

    void Categories() {
        const auto& names = t_.hdr.Val1;
        if (names[0].empty()) return;
        out_ += std::string("[CATEGORY]") + kEol;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i].empty()) continue;
            const auto number = LimitNumber(names[i]);
            out_ += (number ? Format(i == 0 ? "'+%d" : "'-%d", *number) : Clean(names[i], sep_)) + kEol;
        }
        out_ += kEol;
    }

    void Dates() {
        const auto& dates = t_.hdr.Dates;
        if (!dates || std::all_of(dates->begin(), dates->end(), [](const std::string& d) { return Trim(d).empty(); }))
            return;
        out_ += std::string("[DATE]") + kEol;
        for (int r = 0; r < t_.hdr.NbRondes && r < static_cast<int>(dates->size()); ++r)
            out_ += Clean((*dates)[static_cast<std::size_t>(r)], sep_) + kEol;
        out_ += kEol;
    }

    void Players() {
        std::vector<const JOUEUR*> players;
        for (const JOUEUR& p : t_.joueurs)
            players.push_back(&p);
        std::stable_sort(players.begin(), players.end(),
                         [](const JOUEUR* a, const JOUEUR* b) { return a->Ni < b->Ni; });
        out_ += std::string("[PLAYER]") + kEol;
        for (const JOUEUR* p : players)
            PlayerLine(*p);
    }

    void PlayerLine(const JOUEUR& p) {
        const int id = p.Matricule != 0 ? p.Matricule : p.MatFIDE;
        const std::string& birth = p.DateNaissance;
        const std::string date =
            Format("%-4.4s/%-2.2s/%-2.2s", birth.c_str(), birth.size() > 4 ? birth.c_str() + 4 : "",
                   birth.size() > 6 ? birth.c_str() + 6 : "");
        const char* sex = p.Sexe == 1 ? "M" : p.Sexe == 2 ? "F" : "?";
        const std::array<std::string, 9> fields = {id != 0 ? std::to_string(id) : std::string(),
                                                   Clean(p.Nom, sep_),
                                                   sex,
                                                   std::to_string(p.ClubNr),
                                                   date,
                                                   std::to_string(p.Elo),
                                                   TitleText(p.Titre),
                                                   Clean(p.Pays, sep_),
                                                   std::to_string(p.CatIndex / 100)};
        for (std::size_t i = 0; i < fields.size(); ++i)
            out_ += (i ? sep_ : std::string()) + fields[i];
        out_ += kEol;
    }

    const Context& ctx_;
    const Tournament& t_;
    std::string sep_;
    std::string out_;
};

} // namespace

std::string CsvExchangeText(const Context& ctx, const Tournament& t) { return CsvWriter(ctx, t).Write(); }

std::filesystem::path DefaultCsvExchangePath(const Context& ctx, const Tournament& t) {
    return ctx.TournamentsFolder() / Cp1252ToUtf8(CleanFileName(TrimCopy(t.hdr.Tournoi)) + "_ExpCsv.csv");
}

bool WriteCsvExchange(Context& ctx, const Tournament& t, const std::filesystem::path& path) {
    ctx.trace.Trace("CKeloView::OnTournoiExpCsv", path.string());
    const std::string text = CsvExchangeText(ctx, t);
    const WriteError error = ReplaceFile(path, ctx.config.Utf8Csv ? Cp1252ToUtf8(text) : text);
    if (error.code == 0) return true;
    ReportOpenError(ctx, path, error.code);
    return false;
}

CommandResult ExportCsvCommand(Context& ctx, const Tournament& t) {
    if (!CheckTournamentOpen(ctx, t) || !CheckTournamentName(ctx, t)) return CommandResult::Refused;
    const auto chosen = ctx.prompter.ChooseSaveFile(
        {ctx.TournamentsFolder().string(), DefaultCsvExchangePath(ctx, t).string(), "Csv Files", "*.csv"});
    if (!chosen || chosen->empty()) return CommandResult::Cancelled;
    return WriteCsvExchange(ctx, t, *chosen) ? CommandResult::Done : CommandResult::Refused;
}

} // namespace kelo
