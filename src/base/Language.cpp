#include "base/Language.h"

#include <array>
#include <fstream>
#include <system_error>

#include "base/Context.h"
#include "model/TextUtil.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

constexpr std::array<std::string_view, 6> kLanguages = {"fr", "nl", "de", "en", "it", "es"};

// Only a known code may become part of a file name.
std::string SafeCode(const std::string& code) {
    for (std::string_view known : kLanguages)
        if (code == known) return code;
    return "fr";
}

std::string LanguageFileName(const char* kind, const std::string& code) {
    return std::string("Kelo.") + kind + "." + SafeCode(code) + ".ini";
}

// The file in the data folder, copied from the installed "Languages" folder when missing.
fs::path FindFile(Context& ctx, const char* kind, bool report) {
    const std::string name = LanguageFileName(kind, ctx.config.LanguageKELO);
    const fs::path inData = ctx.folders.DataFile(name);
    if (report) ctx.trace.Trace("KeloLangue::TestExistLangue() Fn1", inData.string());
    if (std::ifstream(inData).is_open()) return inData;
    const fs::path installed = ctx.folders.data / "Languages" / name;
    std::error_code ec;
    fs::copy_file(installed, inData, fs::copy_options::overwrite_existing, ec);
    if (report) ctx.trace.Trace("KeloLangue::TestExistLangue()", inData.string());
    if (std::ifstream(inData).is_open()) return inData;
    if (report)
        ctx.Tell("_LANGUAGE_FILE_ERROR",
                 Format("Language File Error\nNo Kelo.Lang.xx.ini Found\n(%s \nor %s)", inData.string().c_str(),
                        installed.string().c_str()),
                 Icon::Error, "Open Error");
    return {};
}

} // namespace

std::string DetectSystemLanguage(const EnvLookup& env) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = env(variable);
        if (!value || value->empty()) continue;
        const std::string code = value->substr(0, 2);
        for (std::string_view known : kLanguages)
            if (code == known) return code;
        return "fr";
    }
    return "fr";
}

std::string FindLanguageFile(Context& ctx) {
    if (ctx.config.LanguageKELO.empty()) ctx.config.LanguageKELO = ctx.config.LanguageSYS;
    return FindFile(ctx, "Lang", true).string();
}

bool LoadLanguage(Context& ctx) {
    ctx.trace.Trace("KeloLangue::LoadLanguage()", ctx.config.LanguageKELO);
    const std::string path = FindLanguageFile(ctx);
    ctx.translator.languageFile = path;
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return false;
    ctx.translator.texts().Load(in);
    ctx.trace.TraceNumber("KeloLangue::LoadLanguage() NbLang", static_cast<int>(ctx.translator.texts().size()));
    return true;
}

bool LoadTooltips(Context& ctx) {
    ctx.translator.tooltips().Clear();
    const fs::path path = FindFile(ctx, "Tooltip", false);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in.is_open()) return false;
    ctx.translator.tooltips().Load(in);
    return true;
}

bool SetUpLanguage(Context& ctx) {
    if (ctx.config.LanguageKELO.empty()) ctx.config.LanguageKELO = ctx.config.LanguageSYS;
    if (!LoadLanguage(ctx)) return false;
    LoadTooltips(ctx);
    return true;
}

} // namespace kelo
