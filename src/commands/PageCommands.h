#pragma once
// The page commands: checks, standings, the page written in its final encoding
// into the HTML folder (or where asked), and showing it in the browser.

#include <filesystem>
#include <optional>
#include <vector>

#include "base/Context.h"
#include "model/Tournament.h"
#include "reports/HtmlPages.h"
#include "reports/HtmlSections.h"

namespace kelo {

struct PageOrder {
    PageKind kind = PageKind::Complete;
    int round = 0;                        // 0: the last created round
    std::optional<HtmlSections> sections; // nullopt: as saved in the settings
    std::vector<int> columns;             // empty: PublishedColumns
    int screenKey = 2;                    // the list's current sort key
    std::filesystem::path out;            // empty: the HTML folder under the page's name
    int* compteurImages = nullptr;        // the program's image counter (null: from 0)
    bool modeEnvoi = false;               // the page of the result upload
};

// The written file, or nullopt after telling the user why nothing was written.
std::optional<std::filesystem::path> WritePageCommand(Context& ctx, Tournament& t, const PageOrder& order);
// Shows a written page through the desktop's browser.
void OpenInBrowser(Context& ctx, const std::filesystem::path& page);

// The nine section checks as last saved ("Kelo.Html.ini"), the defaults on a first run.
[[nodiscard]] HtmlSections SavedSections(const Context& ctx, const TournamentHeader& h);
bool SaveSections(const Context& ctx, const HtmlSections& sections);

} // namespace kelo
