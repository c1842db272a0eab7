#pragma once
// The commands of the main view and of the application object: the refusals
// each runs first, the core work it hands over to, and what the window layer
// must do afterwards (refresh, sort, open a window).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Context.h"
#include "base/KeloConfig.h"
#include "model/Tournament.h"
#include "pairing/PairingCommand.h"
#include "reports/NameCards.h"
#include "reports/PgnExport.h"

namespace kelo {

// The windows and dialogs that a command leaves to the window layer. The
// modeless ones (print, database search, pairing view, selection) are brought
// to the front when they are already open.
enum class Window {
    None,
    TournamentSettings,
    PairingView,
    Print,
    DatabaseSearch,
    Registration,
    Selection,
    Options,
    Columns,
    Shortcuts,
    About,
    FontChooser,
    SendNationalReport,
    SendFideReport,
    PageUpload,
};

enum class ViewCommandStatus {
    Done,
    Refused,
    Cancelled,
    NotAvailable, // the work is not in the program yet: the menu item is disabled
    Unknown,      // not a command of the main view or of the application object
};

// What the window layer does once the command has run.
struct CommandOutcome {
    ViewCommandStatus status = ViewCommandStatus::Done;
    Window window = Window::None;
    bool refillList = false; // with the current sort key, unless sortKey says otherwise
    bool refreshTitle = false;
    bool refreshMenus = false;
    bool applyFont = false; // the configured font to the list and the pairing view, which is refreshed
    std::optional<int> sortKey = std::nullopt; // the list's new sort key (2: by place)
};

// What the window layer hands to a command besides the tournament.
struct CommandInput {
    std::vector<int> selected{};       // the players selected in the list, by number, in list order
    std::optional<std::string> path{}; // Open: the file; none: the user chooses one
    // New and New As: the modal tournament settings dialog; true when confirmed.
    // Without one the dialog counts as left with Exit.
    std::function<bool(Tournament&)> tournamentSettings = [](Tournament&) { return false; };
    PairingRequest pairing{};
    // A transfer's progress (bytes so far, expected); false cancels it.
    std::function<bool(std::uint64_t, std::uint64_t)> transferProgress{};
    // PGN: the round and boards from their dialog; nullopt when it was left.
    std::function<std::optional<PgnRequest>()> pgnRequest = [] { return std::optional<PgnRequest>(); };
    // Name cards: the options from their dialog; nullopt when it was left.
    std::function<std::optional<NameCardOptions>()> cardOptions = [] { return std::optional<NameCardOptions>(); };
};

using CommandWork = CommandOutcome (*)(Context&, Tournament&, const CommandInput&);

// One row of the command table. The refusals are letters run in order:
// T no tournament, N no name, J no players, O no organiser, S selection active,
// P no round paired, A ask to save the open tournament.
struct ViewCommand {
    int id;
    std::string_view refusals;
    CommandWork work = nullptr;   // the core's share of the command
    Window window = Window::None; // the window that does the rest
};

[[nodiscard]] const std::vector<ViewCommand>& ViewCommands();
[[nodiscard]] const ViewCommand* FindViewCommand(int id);
// False for work the program does not have yet (and for unknown ids).
[[nodiscard]] bool IsCommandAvailable(int id);

// The refusals of the command, in order; the first that fails stops them after
// telling the user (or after the user cancelled the question to save).
[[nodiscard]] ViewCommandStatus RunRefusals(Context& ctx, Tournament& t, const ViewCommand& command);

// A menu command, a toolbar button or a shortcut. Work that is not available
// answers so at once, without refusals or questions.
CommandOutcome RunViewCommand(Context& ctx, Tournament& t, int id, const CommandInput& input = {});

// After the font dialog: the chosen font is kept in the configuration and applied.
CommandOutcome ApplyChosenFont(Context& ctx, const FontSettings& font);

// "Kelo. v6.34 - (file)". Texts in code page 1252.
[[nodiscard]] std::string WindowTitle(const Tournament& t);
// The information pane: the tournament's name and the round the standings are
// after (DerniereRonde, recomputed here).
[[nodiscard]] std::string InformationText(const Context& ctx, Tournament& t);
// The three lines of the About dialog.
[[nodiscard]] std::vector<std::string> AboutLines(const Context& ctx);

} // namespace kelo
