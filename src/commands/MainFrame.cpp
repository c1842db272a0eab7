#include "commands/MainFrame.h"

#include <algorithm>

#include "commands/CommandIds.h"
#include "commands/PlayerListView.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"

namespace kelo {

const std::vector<ToolbarButton>& ToolbarButtons() {
    using namespace frame;
    static const std::vector<ToolbarButton> buttons = {
        {TB_NEW, "_TB_NEW", "_TT_NEW", command::NEW},
        {TB_OPEN, "_TB_OPEN", "_TT_OPEN", command::OPEN},
        {TB_SAVE, "_TB_SAVE", "_TT_SAVE", command::SAVE},
        {TB_PRINT, "_TB_PRINT", "_TT_PRINT", command::PRINT},
        {TB_BASE, "_TB_BASE", "_TT_BASE", command::DATABASE_SEARCH},
        {TB_PAIRING, "_TB_PAIRING", "_TT_PAIRING", command::PAIRING},
        {TB_RESULTS, "_TB_RESULTATS", "_TT_RESULTATS", command::PAIRING_VIEW},
        {command::HELP, "_TB_HELP", "_TT_HELP", command::HELP},
        {TB_HTML, "_TB_HTML", "_TT_HTML", command::LIST_HTML},
        {command::UPLOAD_PAGES, "_TB_UPLOAD", "_TT_UPLOAD", command::UPLOAD_PAGES},
        {TB_ELO_NATIONAL, "_TB_ELONAT", "_TT_ELONAT", command::REPORT_NATIONAL},
        {TB_ELO_FIDE, "_TB_ELOFID", "_TT_ELOFID", command::REPORT_FIDE},
        {TB_SERVER, "_TB_SERVER_NATA", "_TT_SERVER", command::SEND_RESULTS},
    };
    return buttons;
}

const char* ToolbarLabelKey(const ToolbarButton& button, const std::string& languageKelo) {
    if (button.id == frame::TB_SERVER && languageKelo == "nl") return "_TB_SERVER_NATB";
    return button.labelKey;
}

const std::array<SectionCheck, kSectionChecks>& SectionChecks() {
    using namespace frame;
    static constexpr std::array<SectionCheck, kSectionChecks> checks = {{
        {frame::CHECK_CLAS, "_ABR_CLAS", "_TT_CHECK_CLAS", false},
        {frame::CHECK_RESU, "_ABR_RESU", "_TT_CHECK_RESU", false},
        {frame::CHECK_PAIR, "_ABR_PAIR", "_TT_CHECK_PAIR", false},
        {frame::CHECK_FICH, "_ABR_FICH", "_TT_CHECK_FICH", false},
        {frame::CHECK_AMER, "_ABR_AMER", "_TT_CHECK_AMER", false},
        {frame::CHECK_CAT10, "_ABR_CAT10", "_TT_CHECK_CAT10", true},
        {frame::CHECK_CAT02, "_ABR_CAT02", "_TT_CHECK_CAT02", true},
        {frame::CHECK_CAT12, "_ABR_CAT12", "_TT_CHECK_CAT12", true},
        {frame::CHECK_CAT21, "_ABR_CAT21", "_TT_CHECK_CAT21", true},
    }};
    return checks;
}

namespace {

std::optional<std::size_t> SectionIndex(int id) {
    const auto& checks = SectionChecks();
    const auto found = std::find_if(checks.begin(), checks.end(), [id](const SectionCheck& c) { return c.id == id; });
    if (found == checks.end()) return std::nullopt;
    return static_cast<std::size_t>(found - checks.begin());
}

} // namespace

bool ToggleSection(HtmlSections& sections, int id) {
    const auto index = SectionIndex(id);
    if (!index) return false;
    auto& checked = sections.checked;
    const bool set = !checked[*index];
    if (set && SectionChecks()[*index].category)
        for (std::size_t i = 0; i < checked.size(); ++i)
            if (SectionChecks()[i].category) checked[i] = false;
    checked[*index] = set;
    return true;
}

bool SectionChecked(const HtmlSections& sections, int id) {
    const auto index = SectionIndex(id);
    return index && sections.checked[*index];
}

std::optional<int> ColumnOfBarCommand(int id) {
    const int column = id - frame::COLUMN_FIRST + 1;
    if (column < 1 || column > kListColumns) return std::nullopt;
    return column;
}

bool HasConnection(const std::vector<NetworkAdapter>& adapters) {
    return std::any_of(adapters.begin(), adapters.end(), [](const NetworkAdapter& a) {
        return !a.firstAddress.empty() && !a.firstAddress.starts_with("127.");
    });
}

bool DatabasesMissing(const KeloIni& config) {
    return !config.PlayerPathFile.ends_with(".sqlite") || !config.FidePathFile.ends_with(".sqlite");
}

bool StartupConnectionNotice(Context& ctx, bool connected) {
    if (connected || !DatabasesMissing(ctx.config)) return false;
    ctx.Tell("_KELO_NO_CONNECTIONS",
             Format("%s\n\n%s\n%s\n%s", ctx.Translate("_KELO_NO_CONNECTIONS").c_str(),
                    ctx.Translate("_USE_FIRST_TIME_1").c_str(), ctx.Translate("_USE_FIRST_TIME_2").c_str(),
                    ctx.Translate("_USE_FIRST_TIME_3").c_str()),
             Icon::Warning);
    return true;
}

std::optional<std::filesystem::path> FindManual(const Context& ctx) {
    const std::filesystem::path places[] = {ctx.folders.data / "Docs" / "manual",
                                            ctx.folders.installed / "Docs" / "manual",
                                            std::filesystem::path(KELO_SOURCE_DATA_DIR) / ".." / "docs" / "manual"};
    const std::string language = ctx.config.LanguageKELO.empty() ? ctx.config.LanguageSYS : ctx.config.LanguageKELO;
    for (const std::string& code : {language, std::string("en")})
        for (const auto& place : places) {
            std::error_code ec;
            const auto page = place / code / "index.html";
            if (std::filesystem::is_regular_file(page, ec)) return page.lexically_normal();
        }
    return std::nullopt;
}

void OpenManual(Context& ctx) {
    const std::optional<std::filesystem::path> manual = FindManual(ctx);
    if (manual) {
        ctx.prompter.OpenInBrowser(manual->string());
        return;
    }
    const std::string language = ctx.config.LanguageKELO.empty() ? ctx.config.LanguageSYS : ctx.config.LanguageKELO;
    const auto expected = ctx.folders.data / "Docs" / "manual" / language / "index.html";
    ctx.Tell("_HELP_NOT_FOUND", Utf8ToCp1252ForDisplay(expected.string()), Icon::Error, "Help not found");
    ctx.trace.Trace("CMainFrame::OnToolHelp", "manual not found");
}

} // namespace kelo
