#include "commands/PageCommands.h"

#include <system_error>

#include "base/Checks.h"
#include "base/KeloConfig.h"
#include "base/SafeWrite.h"
#include "commands/MainListTable.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "reports/OutputEncoding.h"
#include "scoring/Standings.h"

namespace kelo {
namespace {

constexpr const char* kSectionsFile = "Kelo.Html.ini";

bool Refuse(Context& ctx, const char* key) {
    ctx.Tell(key, Icon::Warning);
    return false;
}

bool Allowed(Context& ctx, const Tournament& t, const PageOrder& order) {
    const PageKindInfo& info = PageInfo(order.kind);
    if (!CheckTournamentOpen(ctx, t) || !CheckPlayers(ctx, t)) return false;
    if (info.robinOnly && !IsRobin(t.hdr.Type)) return Refuse(ctx, "_PAGE_PAS_ROUND_ROBIN");
    if (info.needsRound && t.RondesJouees == 0) return Refuse(ctx, "_PAS_DE_RONDE_EN_COURS");
    if (order.kind == PageKind::Sheets && ctx.FiltreActif) return Refuse(ctx, "_SEL_IMPOSSIBLE");
    return true;
}

// A page reads its style sheet, logos and flags beside it: the HTML folder gets
// copies of the data folder's ones, without replacing those already there.
void CopyPageAssets(const Context& ctx, const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::equivalent(folder, ctx.folders.data, ec)) return;
    for (const char* name : {"Logos", "Flags"}) {
        const fs::path source = ctx.folders.data / name;
        if (!fs::is_directory(source, ec)) continue;
        fs::create_directories(folder / name, ec);
        for (const fs::directory_entry& file : fs::directory_iterator(source, ec))
            if (!fs::exists(folder / name / file.path().filename(), ec))
                fs::copy_file(file.path(), folder / name / file.path().filename(), ec);
    }
}

std::filesystem::path Destination(const Context& ctx, const Tournament& t, const PageOrder& order) {
    if (!order.out.empty()) return order.out;
    return ctx.HtmlFolder() / Cp1252ToUtf8(PageFileName(t.hdr, order.kind));
}

} // namespace

std::optional<std::filesystem::path> WritePageCommand(Context& ctx, Tournament& t, const PageOrder& order) {
    if (!Allowed(ctx, t, order)) return std::nullopt;
    PageRequest request;
    request.sections = order.sections ? *order.sections : SavedSections(ctx, t.hdr);
    // A complete page with no section at all is surely a mistake: say which checks exist.
    if (order.kind == PageKind::Complete && request.sections.None()) {
        ctx.Tell("_PAGE_AUCUNE_SECTION",
                 ctx.Translate("_PAGE_AUCUNE_SECTION") + "\n" + SectionStates(request.sections, ctx.translator),
                 Icon::Information, "Html");
        return std::nullopt;
    }
    ComputeStandings(ctx, t, true);
    request.round = order.round;
    request.compteurImages = order.compteurImages;
    request.modeEnvoi = order.modeEnvoi;
    request.list =
        MainListProvider(ctx, t, order.columns.empty() ? PublishedColumns(t.hdr) : order.columns, order.screenKey);
    const std::string page = WritePage(ctx, t, order.kind, request);
    const std::filesystem::path path = Destination(ctx, t, order);
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    CopyPageAssets(ctx, path.has_parent_path() ? path.parent_path() : std::filesystem::current_path(ignored));
    const WriteError error = ReplaceFile(path, ForOutput(page, ctx.config.Utf8Html != 0));
    if (error.code != 0) {
        ctx.Tell("_PAGE_ECRITURE_IMPOSSIBLE",
                 Format("%s\n%s (%s)", ctx.Translate("_PAGE_ECRITURE_IMPOSSIBLE").c_str(),
                        Utf8ToCp1252ForDisplay(path.string()).c_str(),
                        Utf8ToCp1252ForDisplay(error.description).c_str()),
                 Icon::Warning);
        return std::nullopt;
    }
    return path;
}

void OpenInBrowser(Context& ctx, const std::filesystem::path& page) { ctx.prompter.OpenInBrowser(page.string()); }

HtmlSections SavedSections(const Context& ctx, const TournamentHeader& h) {
    const auto section = IniSection::Load(ctx.folders.DataFile(kSectionsFile), "[HTML]");
    if (!section) return DefaultSections(h);
    HtmlSections s;
    for (int c = 0; c < kHtmlChecks; ++c)
        s.checked[static_cast<std::size_t>(c)] = section->Int(CheckName(static_cast<HtmlCheck>(c)), 0) != 0;
    return s;
}

bool SaveSections(const Context& ctx, const HtmlSections& sections) {
    std::string text = "[HTML]\n";
    for (int c = 0; c < kHtmlChecks; ++c)
        text += Format("%s=%d\n", CheckName(static_cast<HtmlCheck>(c)),
                       sections.checked[static_cast<std::size_t>(c)] ? 1 : 0);
    return ReplaceFile(ctx.folders.DataFile(kSectionsFile), text).code == 0;
}

} // namespace kelo
