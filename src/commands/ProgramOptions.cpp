#include "commands/ProgramOptions.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <filesystem>
#include <system_error>

#include "base/AdminCode.h"
#include "base/Context.h"
#include "base/KeloConfig.h"
#include "base/Language.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

enum class Kind {
    Language,
    Folder,   // created when missing
    Database, // a rating database: the look-ups open the new file
    Path,     // a file-system name, kept as typed
    Text,     // a text of the program, code page 1252
    Separator,
    Federation, // three capital letters
    Number,
    Secret, // an administrator code: only its hash is kept
};

struct ProgramOption {
    const char* key;
    Kind kind;
    std::string KeloIni::* text = nullptr;
    unsigned KeloIni::* number = nullptr;
};

const ProgramOption kOptions[] = {
    {"LanguageKELO", Kind::Language, &KeloIni::LanguageKELO},
    {"KeloPathDir", Kind::Folder, &KeloIni::KeloPathDir},
    {"HtmlPathDir", Kind::Folder, &KeloIni::HtmlPathDir},
    {"PlayerPathFile", Kind::Database, &KeloIni::PlayerPathFile},
    {"FidePathFile", Kind::Database, &KeloIni::FidePathFile},
    {"BaseCsv", Kind::Path, &KeloIni::BaseCsv},
    {"FideEmail", Kind::Text, &KeloIni::FideEmail},
    {"CsvSep", Kind::Separator, &KeloIni::CsvSep},
    {"NbFiches", Kind::Number, nullptr, &KeloIni::NbFiches},
    {"TyFeuilles", Kind::Number, nullptr, &KeloIni::TyFeuilles},
    {"Utf8Html", Kind::Number, nullptr, &KeloIni::Utf8Html},
    {"Utf8Csv", Kind::Number, nullptr, &KeloIni::Utf8Csv},
    {"Utf8Txt", Kind::Number, nullptr, &KeloIni::Utf8Txt},
    {"UseTooltip", Kind::Number, nullptr, &KeloIni::UseTooltip},
    {"LockWait", Kind::Number, nullptr, &KeloIni::LockWait},
    {"FideFederation", Kind::Federation, &KeloIni::FideFederation},
    {"PairingEngine", Kind::Path, &KeloIni::PairingEngine},
    {"NetConnectWait", Kind::Number, nullptr, &KeloIni::NetConnectWait},
    {"NetStallWait", Kind::Number, nullptr, &KeloIni::NetStallWait},
    {"CaFile", Kind::Path, &KeloIni::CaFile},
    {"AdminCode", Kind::Secret, &KeloIni::AdminCode},
    {"TestCode", Kind::Secret, &KeloIni::TestCode},
};

constexpr std::string_view kLanguages[] = {"fr", "en", "nl", "de", "it", "es"};

const ProgramOption* FindOption(std::string_view key) {
    for (const ProgramOption& o : kOptions)
        if (key == o.key) return &o;
    return nullptr;
}

std::string Shown(const KeloIni& c, const ProgramOption& o) {
    if (o.kind == Kind::Number) return std::to_string(c.*o.number);
    if (o.kind == Kind::Secret) return (c.*o.text).empty() ? "" : "********";
    return o.kind == Kind::Text || o.kind == Kind::Separator ? Cp1252ToUtf8(c.*o.text) : c.*o.text;
}

bool Refuse(Context& ctx, const char* key, const std::string& detail) {
    ctx.Tell(key, ctx.Translate(key) + " " + Utf8ToCp1252ForDisplay(detail), Icon::Warning);
    return false;
}

// The language files of the new language replace the texts at once; a language
// without files keeps the current one.
bool SetLanguage(Context& ctx, const std::string& code) {
    if (std::find(std::begin(kLanguages), std::end(kLanguages), code) == std::end(kLanguages))
        return Refuse(ctx, "_OPTIONS_LANGUE", code);
    const std::string current = ctx.config.LanguageKELO;
    ctx.config.LanguageKELO = code;
    if (SetUpLanguage(ctx)) return true;
    ctx.config.LanguageKELO = current;
    SetUpLanguage(ctx);
    return false;
}

// Relative folders are taken in the data folder, as the program reads them.
bool SetFolder(Context& ctx, std::string& setting, std::string value) {
    if (value.empty()) value = "./";
    if (value.back() != '/') value += '/';
    const fs::path folder = fs::path(value).is_absolute() ? fs::path(value) : ctx.folders.data / value;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return Refuse(ctx, "_OPTIONS_DOSSIER", folder.string());
    setting = std::move(value);
    return true;
}

bool SetNumber(Context& ctx, unsigned& setting, const ProgramOption& o, const std::string& value) {
    unsigned number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size())
        return Refuse(ctx, "_OPTIONS_NOMBRE", std::string(o.key) + "=" + value);
    setting = number;
    return true;
}

bool SetSeparator(Context& ctx, std::string& setting, const std::string& value) {
    if (value.size() != 1) return Refuse(ctx, "_OPTIONS_SEPARATEUR", Cp1252ToUtf8(value));
    setting = value;
    return true;
}

bool SetFederation(Context& ctx, std::string& setting, const std::string& value) {
    if (value.size() != 3 || !std::all_of(value.begin(), value.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return Refuse(ctx, "_OPTIONS_FEDERATION", value);
    setting = value;
    return true;
}

bool SetOption(Context& ctx, const ProgramOption& o, const std::string& value) {
    // "Kelo.ini" holds one value a line and cuts it at an "=".
    if (value.find_first_of("=\r\n") != std::string::npos)
        return Refuse(ctx, "_OPTIONS_VALEUR", std::string(o.key) + "=" + value);
    KeloIni& c = ctx.config;
    switch (o.kind) {
    case Kind::Language: return SetLanguage(ctx, value);
    case Kind::Folder: return SetFolder(ctx, c.*o.text, value);
    case Kind::Number: return SetNumber(ctx, c.*o.number, o, value);
    case Kind::Separator: return SetSeparator(ctx, c.*o.text, value);
    case Kind::Federation: return SetFederation(ctx, c.*o.text, value);
    case Kind::Secret: c.*o.text = value.empty() ? std::string() : HashAdminCode(value); return true;
    case Kind::Text:
    case Kind::Database:
    case Kind::Path: c.*o.text = value; return true;
    }
    return false;
}

struct Change {
    const ProgramOption* option;
    std::string value; // texts of the program already in code page 1252
};

// KEY=VALUE with a known key; an unknown key, a missing "=" or a text that code
// page 1252 cannot hold is a usage error.
std::optional<std::vector<Change>> ReadChanges(Context& ctx, const std::vector<std::string>& args) {
    std::vector<Change> changes;
    for (const std::string& arg : args) {
        const auto equals = arg.find('=');
        const ProgramOption* o = equals == std::string::npos ? nullptr : FindOption(arg.substr(0, equals));
        std::optional<std::string> value;
        if (o != nullptr) value = arg.substr(equals + 1);
        if (value && (o->kind == Kind::Text || o->kind == Kind::Separator)) value = Utf8ToCp1252(*value);
        if (!value) {
            Refuse(ctx, "_CLI_USAGE", arg);
            return std::nullopt;
        }
        changes.push_back({o, std::move(*value)});
    }
    return changes;
}

// Writing "Kelo.ini" whole must not lose the user's own tie-breaks.
void KeepTieBreaks(Context& ctx) {
    ctx.config.writeTieBreaks = IniSection::Load(ctx.folders.DataFile("Kelo.ini"), "[TIE_BREAK]").has_value();
}

} // namespace

std::vector<std::pair<std::string, std::string>> ProgramOptionTexts(const KeloIni& config) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const ProgramOption& o : kOptions) texts.emplace_back(o.key, Shown(config, o));
    return texts;
}

OptionsChange ChangeProgramOptions(Context& ctx, const std::vector<std::string>& keyValues) {
    const auto changes = ReadChanges(ctx, keyValues);
    if (!changes) return OptionsChange::Usage;
    // The first refusal stops the change: nothing is written, and the options
    // in use go back to what they were (a window keeps running with them).
    const KeloIni before = ctx.config;
    for (const Change& change : *changes)
        if (!SetOption(ctx, *change.option, change.value)) {
            const bool languageChanged = ctx.config.LanguageKELO != before.LanguageKELO;
            ctx.config = before;
            if (languageChanged) SetUpLanguage(ctx);
            return OptionsChange::Refused;
        }
    ctx.ApplyFolders();
    ctx.databases.SetPaths(ctx.config.PlayerPathFile, ctx.config.FidePathFile); // changed paths: opened anew
    KeepTieBreaks(ctx);
    WriteKeloIni(ctx);
    return OptionsChange::Done;
}

} // namespace kelo
