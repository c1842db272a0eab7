#include "commands/MainViewCommands.h"

#include <algorithm>
#include <utility>

#include "base/Checks.h"
#include "exchange/CsvExport.h"
#include "commands/CommandIds.h"
#include "commands/ExportCommands.h"
#include "commands/FederationUploads.h"
#include "commands/ServerSettings.h"
#include "commands/FileCommands.h"
#include "commands/ImportCommands.h"
#include "commands/ListingCommands.h"
#include "commands/PageCommands.h"
#include "model/Encoding.h"
#include "model/NewTournament.h"
#include "model/RoundState.h"
#include "players/DatabaseUpdate.h"
#include "players/PlayerStatus.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

using Status = ViewCommandStatus;

CommandOutcome Outcome(Status status) { return CommandOutcome{.status = status}; }

Status StatusOf(CommandResult r) {
    switch (r) {
    case CommandResult::Done: return Status::Done;
    case CommandResult::Cancelled: return Status::Cancelled;
    default: return Status::Refused;
    }
}

// Work that may have changed the tournament, even when it stopped half-way.
CommandOutcome Refreshed(Status status) {
    return CommandOutcome{.status = status, .refillList = true, .refreshTitle = true, .refreshMenus = true};
}

CommandOutcome ShownByPlace(Status status) {
    CommandOutcome out = Refreshed(status);
    out.sortKey = 2;
    return out;
}

void CloseLogOf(Context& ctx, const Tournament& t) {
    ctx.trace.CloseLog(t.NomMemorise.empty() ? t.hdr.Tournoi : t.NomMemorise);
}

// ---- File commands ----

CommandOutcome New(Context& ctx, Tournament& t, const CommandInput& in) {
    CloseLogOf(ctx, t);
    CloseTournament(t, Today(ctx.clock));
    const bool confirmed = in.tournamentSettings(t);
    if (confirmed) t.TournoiOuvert = 1;
    return Refreshed(confirmed ? Status::Done : Status::Cancelled);
}

CommandOutcome Open(Context& ctx, Tournament& t, const CommandInput& in) {
    // The refusals asked whether to save: the Open sequence must not ask again,
    // and an open that does not happen leaves the tournament as it was.
    const int modifie = std::exchange(t.Modifie, MODIFIE_NON);
    const CommandResult r = OpenCommand(ctx, t, in.path);
    if (r != CommandResult::Done) {
        t.Modifie = modifie;
        return Outcome(StatusOf(r));
    }
    return ShownByPlace(Status::Done);
}

CommandOutcome NewAs(Context& ctx, Tournament& t, const CommandInput& in) {
    t.Modifie = MODIFIE_NON; // asked already; the tournament is closed next
    return Refreshed(StatusOf(NewAsCommand(ctx, t, in.tournamentSettings)));
}

CommandOutcome Save(Context& ctx, Tournament& t, const CommandInput&) {
    return CommandOutcome{.status = StatusOf(SaveCommand(ctx, t)), .refreshTitle = true};
}

CommandOutcome SaveAs(Context& ctx, Tournament& t, const CommandInput&) {
    return CommandOutcome{.status = StatusOf(SaveAsCommand(ctx, t)), .refreshTitle = true};
}

// ---- Standings, pairing, players ----

CommandOutcome Standings(Context& ctx, Tournament& t, const CommandInput&) {
    ComputeStandings(ctx, t, true);
    return ShownByPlace(Status::Done);
}

// The pairing view is closed while pairing and shown again afterwards.
CommandOutcome Pairing(Context& ctx, Tournament& t, const CommandInput& in) {
    PairingRequest request = in.pairing;
    request.saveRound = SaveBeforePairing;
    const bool paired = OnTournoiPairing(ctx, t, request) == PairingResult::Paired;
    CommandOutcome out = Refreshed(paired ? Status::Done : Status::Refused);
    if (paired) out.window = Window::PairingView;
    return out;
}

template <PresenceKind kind>
CommandOutcome MarkPresence(Context& ctx, Tournament& t, const CommandInput& in) {
    return Refreshed(StatusOf(SetPresent(ctx, t, in.selected, kind)));
}

template <FeeKind kind>
CommandOutcome MarkFee(Context& ctx, Tournament& t, const CommandInput& in) {
    return Refreshed(StatusOf(SetPaye(ctx, t, in.selected, kind)));
}

template <Presence presence>
CommandOutcome MarkAllPresence(Context& ctx, Tournament& t, const CommandInput&) {
    return Refreshed(StatusOf(SetAllPresent(ctx, t, presence)));
}

template <Fee fee>
CommandOutcome MarkAllFees(Context& ctx, Tournament& t, const CommandInput&) {
    return Refreshed(StatusOf(SetAllPaye(ctx, t, fee)));
}

template <DatabaseUpdate what>
CommandOutcome Update(Context& ctx, Tournament& t, const CommandInput&) {
    return Refreshed(StatusOf(UpdateFromDatabase(ctx, t, what)));
}

// ---- Application object ----

CommandOutcome About(Context& ctx, Tournament&, const CommandInput&) {
    ctx.trace.Trace("CKeloViewApp::OnAppAbout", "");
    return CommandOutcome{.window = Window::About};
}

CommandOutcome Shortcuts(Context& ctx, Tournament&, const CommandInput&) {
    ctx.trace.Trace("CKeloViewApp::OnAppRaccourcis", "");
    return CommandOutcome{.window = Window::Shortcuts};
}

CommandOutcome FontKept(Context& ctx) {
    WriteKeloIni(ctx);
    return CommandOutcome{.refillList = true, .applyFont = true};
}

CommandOutcome FontReset(Context& ctx, Tournament&, const CommandInput&) {
    if (ctx.Ask("_FONT_RESET", ctx.Translate("_FONT_RESET"), Buttons::YesNo, Icon::Warning, "Font") != Answer::Yes)
        return Outcome(Status::Cancelled);
    ctx.config.font = FontSettings{};
    ctx.config.fontReset = true; // the next start takes the default too
    return FontKept(ctx);
}

CommandOutcome Releases(Context& ctx, Tournament&, const CommandInput&) {
    const auto page = ctx.folders.data / "Docs" / ("Kelo-Release-" + ctx.config.LanguageKELO + ".html");
    ctx.prompter.OpenInBrowser(page.string());
    return Outcome(Status::Done);
}

// The results to the federation; missing fields open the tournament settings.
CommandOutcome SendResultsCommand(Context& ctx, Tournament& t, const CommandInput& input) {
    if (!ReadServerSettings(ctx)) return Outcome(Status::Refused);
    TransferSettings settings = SettingsOf(ctx);
    settings.progress = input.transferProgress;
    switch (SendResults(ctx, t, settings)) {
    case ResultsSent::Sent: return CommandOutcome{.refreshTitle = true};
    case ResultsSent::FieldsMissing: return CommandOutcome{.status = Status::Refused, .window = Window::TournamentSettings};
    case ResultsSent::Refused: break;
    }
    return Outcome(Status::Refused);
}

// ---- Refusals ----

bool Refuse(Context& ctx, const char* key) {
    ctx.Tell(key, Icon::Warning);
    return false;
}

bool Passes(Context& ctx, Tournament& t, char refusal) {
    switch (refusal) {
    case 'T': return CheckTournamentOpen(ctx, t);
    case 'N': return CheckTournamentName(ctx, t);
    case 'J': return CheckPlayers(ctx, t);
    case 'O': return CheckOrganiser(ctx, t);
    case 'S': return !ctx.FiltreActif || Refuse(ctx, "_SEL_IMPOSSIBLE");
    case 'P': return t.AppariementFait != 0 || Refuse(ctx, "_PAS_DE_APPARIEMENTS");
    default: return true;
    }
}

// The page of the command, written into the HTML folder and shown in the browser.
template <PageKind kind>
CommandOutcome ShowPage(Context& ctx, Tournament& t, const CommandInput&) {
    PageOrder order;
    order.kind = kind;
    const auto written = WritePageCommand(ctx, t, order);
    if (!written) return Outcome(Status::Refused);
    OpenInBrowser(ctx, *written);
    return Outcome(Status::Done);
}

// A new tournament from a file the user chooses.
template <TournamentImport kind>
CommandOutcome Import(Context& ctx, Tournament& t, const CommandInput&) {
    return ShownByPlace(StatusOf(ChooseAndImport(ctx, t, kind)));
}

CommandOutcome ExportCsv(Context& ctx, Tournament& t, const CommandInput&) {
    return Outcome(StatusOf(ExportCsvCommand(ctx, t)));
}

CommandOutcome ExportPgn(Context& ctx, Tournament& t, const CommandInput& in) {
    const auto request = in.pgnRequest();
    if (!request) return Outcome(Status::Cancelled);
    return Outcome(StatusOf(ExportPgnCommand(ctx, t, *request)));
}

CommandOutcome ExportJson(Context& ctx, Tournament& t, const CommandInput&) {
    return ShownByPlace(StatusOf(ExportJsonCommand(ctx, t)));
}

// The cards show places: the list is refilled with the standings they computed.
CommandOutcome NameCards(Context& ctx, Tournament& t, const CommandInput& in) {
    const auto options = in.cardOptions();
    if (!options) return Outcome(Status::Cancelled);
    const bool written = WriteNameCards(ctx, t, *options, std::nullopt).has_value();
    return CommandOutcome{.status = written ? Status::Done : Status::Refused, .refillList = true};
}

template <OpenImport kind>
CommandOutcome ImportIntoOpenTournament(Context& ctx, Tournament& t, const CommandInput&) {
    return Refreshed(StatusOf(ChooseAndImportIntoOpen(ctx, t, kind)));
}

// The main list as a text or CSV file, in a file the user chooses.
template <bool csv>
CommandOutcome ViewFile(Context& ctx, Tournament& t, const CommandInput&) {
    return Outcome(WriteViewFile(ctx, t, csv, ListingOrder{}) ? Status::Done : Status::Cancelled);
}

std::vector<ViewCommand> BuildTable() {
    using namespace command;
    return {
        {NEW, "A", New},
        {OPEN, "A", Open},
        {NEW_AS, "A", NewAs},
        {SAVE, "TNS", Save},
        {SAVE_AS, "TNS", SaveAs},
        {VIEW_SETTINGS, "T", nullptr, Window::TournamentSettings},
        {TOURNAMENT_SETTINGS, "T", nullptr, Window::TournamentSettings},
        {PRINT, "TJ", nullptr, Window::Print},
        {IMPORT_PAIRTWO, "A", Import<TournamentImport::OtherProgram>},
        {IMPORT_CSV, "A", Import<TournamentImport::Csv>},
        {EXPORT_CSV, "TN", ExportCsv},
        {IMPORT_TRF, "A", Import<TournamentImport::Trf>},
        {STANDINGS, "TJ", Standings},
        {PAIRING_VIEW, "TJP", nullptr, Window::PairingView},
        {OPTIONS, "", nullptr, Window::Options},
        {PLAYER_ADD, "TS", nullptr, Window::Registration},
        {DATABASE_SEARCH, "T", nullptr, Window::DatabaseSearch},
        {PAIRING, "TJS", Pairing},
        {LIST_CSV, "TJ", ViewFile<true>},
        {LIST_HTML, "TJ", ShowPage<PageKind::Complete>},
        {LIST_TEXT, "TJ", ViewFile<false>},
        {REPORT_FIDE, "TJS", nullptr, Window::SendFideReport},
        {REPORT_NATIONAL, "TJS", nullptr, Window::SendNationalReport},
        {HTML_PAIRINGS_BY_TABLE, "T", ShowPage<PageKind::PairingsTable>},
        {HTML_STANDINGS, "TJ", ShowPage<PageKind::Norm>},
        {HTML_AMERICAN_GRID, "TJ", ShowPage<PageKind::American>},
        {HTML_PAIRINGS_ALPHA, "T", ShowPage<PageKind::PairingsAlpha>},
        {HTML_ROUND_RESULTS, "TJ", ShowPage<PageKind::Rounds>},
        {HTML_CROSSTABLE, "", ShowPage<PageKind::Robin>},
        {HTML_RESULT_SHEETS, "TJS", ShowPage<PageKind::Sheets>},
        {HTML_STANDINGS_TABLE, "TJ", ShowPage<PageKind::Table>},
        {MARK_ABSENT, "S", MarkPresence<PresenceKind::Absent>},
        {MARK_FORFEIT, "S", MarkPresence<PresenceKind::Forfeit>},
        {ALL_ABSENT, "S", MarkAllPresence<ABSENT_ABSENT>},
        {ALL_PRESENT, "S", MarkAllPresence<ABSENT_PRESENT>},
        {COLUMNS, "", nullptr, Window::Columns},
        {BERGER_TABLE, "T", ShowPage<PageKind::Berger>},
        {UPDATE_AFFILIATION, "TJS", Update<DatabaseUpdate::Affiliation>},
        {UPDATE_NATIONAL_RATING, "TJS", Update<DatabaseUpdate::NationalRating>},
        {UPDATE_CLUB, "TJS", Update<DatabaseUpdate::Club>},
        {UPDATE_NATIONALITY, "TJS", Update<DatabaseUpdate::Nationality>},
        {UPDATE_ALL, "TJS", Update<DatabaseUpdate::All>},
        {EXPORT_PGN, "TJ", ExportPgn},
        {SELECTION, "TJ", nullptr, Window::Selection},
        {EXPORT_JSON, "TJ", ExportJson},
        {SEND_RESULTS, "TJS", SendResultsCommand},
        {UPLOAD_PAGES, "", nullptr, Window::PageUpload},
        {NAME_CARDS, "TJO", NameCards},
        {MARK_PAID, "S", MarkFee<FeeKind::Paid>},
        {MARK_FREE, "S", MarkFee<FeeKind::Free>},
        {ALL_PAID, "S", MarkAllFees<PAYE_OUI>},
        {ALL_UNPAID, "S", MarkAllFees<PAYE_NON>},
        {IMPORT_RESULTS, "TN", ImportIntoOpenTournament<OpenImport::Results>},
        {IMPORT_PLAYERS_CSV, "TN", ImportIntoOpenTournament<OpenImport::Players>},
        {APP_ABOUT, "", About},
        {SHORTCUTS, "", Shortcuts},
        {FONT_SET, "", nullptr, Window::FontChooser},
        {FONT_RESET, "", FontReset},
        {RELEASES, "", Releases},
    };
}

bool Available(const ViewCommand& c) { return c.work != nullptr || c.window != Window::None; }

} // namespace

const std::vector<ViewCommand>& ViewCommands() {
    static const std::vector<ViewCommand> table = BuildTable();
    return table;
}

const ViewCommand* FindViewCommand(int id) {
    const auto& table = ViewCommands();
    const auto found = std::find_if(table.begin(), table.end(), [id](const ViewCommand& c) { return c.id == id; });
    return found == table.end() ? nullptr : &*found;
}

bool IsCommandAvailable(int id) {
    const ViewCommand* c = FindViewCommand(id);
    return c != nullptr && Available(*c);
}

ViewCommandStatus RunRefusals(Context& ctx, Tournament& t, const ViewCommand& command) {
    for (const char refusal : command.refusals) {
        if (refusal == 'A') {
            if (!AskToSave(ctx, t)) return Status::Cancelled;
        } else if (!Passes(ctx, t, refusal)) {
            return Status::Refused;
        }
    }
    return Status::Done;
}

CommandOutcome RunViewCommand(Context& ctx, Tournament& t, int id, const CommandInput& input) {
    const ViewCommand* command = FindViewCommand(id);
    if (command == nullptr) return Outcome(Status::Unknown);
    if (!Available(*command)) return Outcome(Status::NotAvailable);
    if (const Status refused = RunRefusals(ctx, t, *command); refused != Status::Done) return Outcome(refused);
    if (command->work != nullptr) return command->work(ctx, t, input);
    return CommandOutcome{.window = command->window};
}

CommandOutcome ApplyChosenFont(Context& ctx, const FontSettings& font) {
    ctx.config.font = font;
    return FontKept(ctx);
}

std::string WindowTitle(const Tournament& t) {
    std::string title = std::string("Kelo. ") + kFormatVersion + " - ";
    if (!t.FichierCourant.empty()) title += "(" + Utf8ToCp1252ForDisplay(t.FichierCourant) + ")";
    return title;
}

std::string InformationText(const Context& ctx, Tournament& t) {
    std::string text = "   ";
    if (!t.hdr.Tournoi.empty()) text += ctx.Translate("_TOURNOI") + ": " + t.hdr.Tournoi + ". ";
    t.DerniereRonde = ComputeDerniereRonde(t);
    if (t.DerniereRonde > 0)
        text += "\n   " + ctx.Translate("_CLASSEMENT_APRES") + " " + std::to_string(t.DerniereRonde) + ".";
    return text;
}

std::vector<std::string> AboutLines(const Context& ctx) {
    const KeloIni& c = ctx.config;
    return {
        ctx.Translate("_VERSION") + ": " + kFormatVersion,
        ctx.Translate("_LANGUAGE") + "    SYS:" + c.LanguageSYS + "    KELO:" + c.LanguageKELO,
        ctx.Translate("_FICHIER") + "    " + Utf8ToCp1252ForDisplay(ctx.translator.languageFile),
    };
}

} // namespace kelo
