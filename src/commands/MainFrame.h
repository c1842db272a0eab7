#pragma once
// The main frame around the player list: its toolbar, the section checks of the
// HTML listing, the column bar, and the start-up connection notice.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Context.h"
#include "base/TraceLog.h"
#include "reports/HtmlSections.h"

namespace kelo {

namespace frame {
enum : int {
    TB_NEW = 32811,
    TB_OPEN = 32812,
    TB_SAVE = 32813,
    TB_PRINT = 32814,
    TB_BASE = 32815,
    TB_PAIRING = 32816,
    TB_RESULTS = 32817,
    TB_HTML = 32818,
    TB_SERVER = 32823,
    TB_ELO_NATIONAL = 32971,
    TB_ELO_FIDE = 32972,
    CHECK_CLAS = 32824,
    CHECK_RESU = 32825,
    CHECK_PAIR = 32826,
    CHECK_FICH = 32827,
    CHECK_AMER = 32828,
    CHECK_CAT10 = 32830,
    CHECK_CAT02 = 32831,
    CHECK_CAT12 = 32832,
    CHECK_CAT21 = 32833,
    CHECK_CONNECTION = 32840,
    COLUMN_FIRST = 36001, // the column bar: 36001 .. 36030
};
} // namespace frame

struct ToolbarButton {
    int id;
    const char* labelKey;
    const char* tooltipKey;
    int viewCommand; // the main view's command that does the work
};

// The buttons in toolbar order. The server button's label follows the language.
[[nodiscard]] const std::vector<ToolbarButton>& ToolbarButtons();
[[nodiscard]] const char* ToolbarLabelKey(const ToolbarButton& button, const std::string& languageKelo);

struct SectionCheck {
    int id;
    const char* labelKey;
    const char* tooltipKey;
    bool category; // the four category checks exclude each other
};

inline constexpr int kSectionChecks = kHtmlChecks;
[[nodiscard]] const std::array<SectionCheck, kSectionChecks>& SectionChecks();

// The nine checks are the page's sections as the settings keep them, in the
// order of SectionChecks(). Flips one by its command id; setting a category check
// clears the other three. False for another id.
bool ToggleSection(HtmlSections& sections, int id);
[[nodiscard]] bool SectionChecked(const HtmlSections& sections, int id);

// The column of a column-bar command, nullopt for another command.
[[nodiscard]] std::optional<int> ColumnOfBarCommand(int id);

// A connection is an adapter, other than the loopback, that has an address.
[[nodiscard]] bool HasConnection(const std::vector<NetworkAdapter>& adapters);
// Neither rating database has ever been installed.
[[nodiscard]] bool DatabasesMissing(const KeloIni& config);
// After the start-up connection test: without a connection and without
// databases the user is told once how to get them; the program goes on
// (players can still be registered by hand). True when the notice was shown.
bool StartupConnectionNotice(Context& ctx, bool connected);

// The arbiter's manual in the program's language (English when it has none):
// the data folder's copy first, then the installed one.
[[nodiscard]] std::optional<std::filesystem::path> FindManual(const Context& ctx);
// The help command: the manual in the desktop browser, or "Help not found".
void OpenManual(Context& ctx);

} // namespace kelo
