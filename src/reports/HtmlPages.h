#pragma once
// The pages: the complete page and the single-topic ones, their file names and
// what each one needs before it can be written.

#include <optional>
#include <string>
#include <vector>

#include "reports/HtmlWriter.h"

namespace kelo {

enum class PageKind { Complete, Norm, American, Table, Rounds, Robin, PairingsTable, PairingsAlpha, Sheets, Berger };

struct PageKindInfo {
    PageKind kind;
    const char* name;   // as the command line names it
    const char* suffix; // "CLA" of "NAME_CLA.html"; none for the complete page
    bool needsRound;    // refused while no round exists
    bool robinOnly;
};

[[nodiscard]] const std::vector<PageKindInfo>& PageKinds();
[[nodiscard]] const PageKindInfo& PageInfo(PageKind kind);
[[nodiscard]] std::optional<PageKind> PageKindNamed(std::string_view name);

// The file name in the HTML folder (code page 1252), from the tournament's name.
[[nodiscard]] std::string PageFileName(const TournamentHeader& h, PageKind kind);

// The page as text in code page 1252. The tournament must come out of a standings run.
[[nodiscard]] std::string WritePage(Context& ctx, const Tournament& t, PageKind kind, const PageRequest& request);

} // namespace kelo
