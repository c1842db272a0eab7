#include <fstream>
#include <sstream>
#include <system_error>

#include "base/Context.h"
#include "base/KeloConfig.h"
#include "base/Language.h"
#include "base/SafeWrite.h"
#include "model/TextUtil.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

constexpr std::size_t kMaxIniLine = 255;
constexpr const char* kKeloIni = "Kelo.ini";

// Comment, too short or starred lines carry nothing.
bool IsIgnored(std::string_view line) { return line.size() < 3 || line[1] == '*' || line.front() == ';'; }

// Key before the first "=", value up to the next one; a line without "=" is a key without value.
std::pair<std::string, std::string> SplitPair(std::string_view line) {
    const auto first = line.find('=');
    if (first == std::string_view::npos) return {std::string(line), {}};
    const std::string_view rest = line.substr(first + 1);
    return {std::string(line.substr(0, first)), std::string(rest.substr(0, rest.find('=')))};
}

} // namespace

bool ReadConfigLine(std::istream& in, std::string& line, std::size_t maxChars) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr) return false;
    bool any = false;
    while (line.size() < maxChars) {
        const auto c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) break;
        any = true;
        if (c == '\n') break;
        line += std::char_traits<char>::to_char_type(c);
    }
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any;
}

std::optional<IniSection> IniSection::Read(std::istream& in, std::string_view header) {
    IniSection section;
    bool found = false;
    std::string line;
    while (ReadConfigLine(in, line, kMaxIniLine)) {
        if (IsIgnored(line)) continue;
        if (!found) {
            found = line == header;
            continue;
        }
        if (line.front() == '[') break;
        section.values_.insert(SplitPair(line)); // the first of twin keys stays
    }
    if (!found) return std::nullopt;
    return section;
}

std::optional<IniSection> IniSection::Parse(std::string_view text, std::string_view header) {
    std::istringstream in{std::string(text)};
    return Read(in, header);
}

std::optional<IniSection> IniSection::Load(const fs::path& file, std::string_view header) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    return Read(in, header);
}

const std::string* IniSection::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() || found->second.empty() ? nullptr : &found->second;
}

std::string IniSection::Text(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find(key);
    return value ? *value : std::string(fallback);
}

int IniSection::Int(std::string_view key, int fallback) const {
    const std::string* value = Find(key);
    return value ? LeadingInt(*value) : fallback;
}

unsigned char IniSection::Byte(std::string_view key, unsigned char fallback) const {
    return static_cast<unsigned char>(Int(key, fallback));
}

namespace {

IniSection Section(const Context& ctx, std::string_view header) {
    return IniSection::Load(ctx.folders.DataFile(kKeloIni), header).value_or(IniSection{});
}

unsigned Unsigned(const IniSection& section, std::string_view key, unsigned fallback) {
    const int value = section.Int(key, static_cast<int>(fallback));
    return value < 0 ? fallback : static_cast<unsigned>(value);
}

// "v%d.%d" at the start of the text.
void ScanVersion(std::string_view text, int& major, int& minor) {
    major = minor = 0;
    int patch = 0;
    if (text.starts_with('v')) ScanThreeNumbers(text.substr(1), major, minor, patch);
}

// False on the first run: "[LANGUAGE]" has never been written.
bool ReadLanguage(Context& ctx) {
    const auto section = IniSection::Load(ctx.folders.DataFile(kKeloIni), "[LANGUAGE]");
    if (!section) return false;
    ctx.config.LanguageSYS = section->Text("LanguageSYS", ctx.config.LanguageSYS);
    ctx.config.LanguageKELO = section->Text("LanguageKELO", ctx.config.LanguageKELO);
    return true;
}

void SetUpFirstRun(Context& ctx) {
    ctx.config.firstRun = true;
    ctx.config.KeloPathDir = "KeloTournois/";
    ctx.config.HtmlPathDir = "Html/";
    std::error_code ec;
    fs::create_directories(ctx.TournamentsFolder(), ec);
    fs::create_directories(ctx.HtmlFolder(), ec);
}

void ReadFiles(Context& ctx, bool report) {
    const IniSection section = Section(ctx, "[FILES]");
    KeloIni& c = ctx.config;
    c.PlayerPathFile = section.Text("PlayerPathFile", "");
    c.FidePathFile = section.Text("FidePathFile", "");
    c.KeloPathDir = section.Text("KeloPathDir", "./");
    c.HtmlPathDir = section.Text("HtmlPathDir", "./");
    c.BaseCsv = section.Text("BaseCsv", "");
    c.FideEmail = section.Text("FideEmail", "");
    c.PairingEngine = section.Text("PairingEngine", "");
    if (c.PlayerPathFile.empty() || c.HtmlPathDir.empty()) {
        if (report) ctx.Tell("_OPTIONS_BASES_EMPTY", Icon::Warning, "Kelo");
        c.optionsIncomplete = true;
    }
    if (c.KeloPathDir.empty() || c.FidePathFile.empty()) {
        if (report) ctx.Tell("_OPTIONS_DIR_EMPTY", Icon::Warning, "Kelo");
        c.optionsIncomplete = true;
    }
}

void ReadDivers(KeloIni& c, const IniSection& section) {
    c.CsvSep = section.Text("CsvSep", ";");
    c.NbFiches = Unsigned(section, "NbFiches", 6);
    c.TyFeuilles = Unsigned(section, "TyFeuilles", 0);
    c.Utf8Html = Unsigned(section, "Utf8Html", 0);
    c.Utf8Csv = Unsigned(section, "Utf8Csv", 0);
    c.Utf8Txt = Unsigned(section, "Utf8Txt", 0);
    c.UseTooltip = Unsigned(section, "UseTooltip", 1);
    c.LockWait = Unsigned(section, "LockWait", 10);
    c.FideFederation = section.Text("FideFederation", "BEL");
    c.NetConnectWait = Unsigned(section, "NetConnectWait", 15);
    c.NetStallWait = Unsigned(section, "NetStallWait", 30);
    c.CaFile = section.Text("CaFile", "");
}

void ReadFont(FontSettings& f, const IniSection& section) {
    const FontSettings d;
    f.lfHeight = section.Int("lfHeight", d.lfHeight);
    f.lfWidth = section.Int("lfWidth", d.lfWidth);
    f.lfEscapement = section.Int("lfEscapement", d.lfEscapement);
    f.lfOrientation = section.Int("lfOrientation", d.lfOrientation);
    f.lfWeight = section.Int("lfWeight", d.lfWeight);
    const auto byte = [&section](const char* key, unsigned fallback) {
        return unsigned{section.Byte(key, static_cast<unsigned char>(fallback))};
    };
    f.lfItalic = byte("lfItalic", d.lfItalic);
    f.lfUnderline = byte("lfUnderline", d.lfUnderline);
    f.lfStrikeOut = byte("lfStrikeOut", d.lfStrikeOut);
    f.lfCharSet = byte("lfCharSet", d.lfCharSet);
    f.lfOutPrecision = byte("lfOutPrecision", d.lfOutPrecision);
    f.lfClipPrecision = byte("lfClipPrecision", d.lfClipPrecision);
    f.lfQuality = byte("lfQuality", d.lfQuality);
    f.lfPitchAndFamily = byte("lfPitchAndFamily", d.lfPitchAndFamily);
    f.lfFaceName = section.Text("lfFaceName", d.lfFaceName);
}

// A code that names no tie-break keeps the current one: the lists index tables by it.
void ReadTieBreaks(TieBreakList& list, const IniSection& section, const char* keyFormat) {
    for (int i = 0; i < kTieBreakSlots; ++i) {
        int& slot = list[static_cast<std::size_t>(i)];
        const int code = section.Int(Format(keyFormat, i), slot);
        if (code >= 0 && code < kTieBreakCount) slot = code;
    }
}

void ReadEnvoi(KeloIni& c, const IniSection& section) {
    c.EnvoiMail = section.Text("EnvoiMail", "");
    c.GarderEmail = !c.EnvoiMail.empty();
}

void ReadAdmin(KeloIni& c, const IniSection& section) {
    c.AdminCode = section.Text("AdminCode", "");
    c.TestCode = section.Text("TestCode", "");
}

void ReadUpdate(UpdateStamps& u, const IniSection& section) {
    u = UpdateStamps{};
    ScanThreeNumbers(section.Text("UpdateDate", ""), u.year, u.month, u.day);
    u.PlayerFil = section.Int("UpdatePlayerFil", 0);
    u.FideFil = section.Int("UpdateFideFil", 0);
    u.ClubsFil = section.Int("UpdateClubsFil", 0);
    u.CountryFil = section.Int("UpdateCountryFil", 0);
    u.Lang = section.Int("UpdateLang", 0);
    u.Tooltip = section.Int("UpdateTooltip", 0);
    u.Manuel = section.Int("UpdateManuel", 0);
    u.KeloFil = section.Int("UpdateKeloFil", 0);
    u.LastKeloSetup = section.Text("UpdateLastKeloSetup", "");
    u.PlayerLength = section.Int("UpdatePlayerLength", 0);
    u.FideLength = section.Int("UpdateFideLength", 0);
    u.CountryLength = section.Int("UpdateCountryLength", 0);
    u.ClubsLength = section.Int("UpdateClubsLength", 0);
    u.LangLength = section.Int("UpdateLangLength", 0);
    u.TooltipLength = section.Int("UpdateTooltipLength", 0);
    u.ManuelLength = section.Int("UpdateManuelLength", 0);
    u.KeloLength = section.Int("UpdateKeloLength", 0);
    if (const auto v = u.LastKeloSetup.rfind("_v"); v != std::string::npos && u.LastKeloSetup.ends_with(".exe"))
        ScanVersion(std::string_view(u.LastKeloSetup).substr(v + 1), u.setupMajor, u.setupMinor);
    ScanVersion(kFormatVersion, u.programMajor, u.programMinor);
}

void ReadPreferences(Context& ctx) {
    ReadDivers(ctx.config, Section(ctx, "[DIVERS]"));
    ReadFont(ctx.config.font, Section(ctx, "[FONT]"));
    const IniSection tieBreaks = Section(ctx, "[TIE_BREAK]");
    ReadTieBreaks(ctx.config.TB_PersoSW, tieBreaks, "TB_PersoSW%d");
    ReadTieBreaks(ctx.config.TB_PersoRR, tieBreaks, "TB_PersoRR%d");
    ReadEnvoi(ctx.config, Section(ctx, "[ENVOI_ELO_NATA]"));
    ReadAdmin(ctx.config, Section(ctx, "[ADMIN]"));
    ReadUpdate(ctx.config.update, Section(ctx, "[UPDATE]"));
}

} // namespace

bool ReadKeloIni(Context& ctx, bool reportMissingOptions) {
    ctx.config.firstRun = false;
    ctx.config.optionsIncomplete = false;
    if (!ReadLanguage(ctx)) SetUpFirstRun(ctx);
    if (!SetUpLanguage(ctx)) return false;
    if (!ReadKeloHttpIni(ctx)) ctx.loadProblems |= kLoadProblemConfig;
    if (!ctx.config.firstRun) ReadFiles(ctx, reportMissingOptions);
    ReadPreferences(ctx);
    ctx.ApplyFolders();
    if (ctx.config.firstRun) WriteKeloIni(ctx);
    return true;
}

namespace {

void WriteLine(std::string& out, const std::string& line) { (out += line) += '\n'; }

void FormatFiles(std::string& out, const KeloIni& c) {
    out += "[FILES]\n";
    WriteLine(out, "PlayerPathFile=" + c.PlayerPathFile);
    WriteLine(out, "FidePathFile=" + c.FidePathFile);
    WriteLine(out, "KeloPathDir=" + c.KeloPathDir);
    WriteLine(out, "HtmlPathDir=" + c.HtmlPathDir);
    WriteLine(out, "BaseCsv=" + c.BaseCsv);
    WriteLine(out, "FideEmail=" + c.FideEmail);
    WriteLine(out, "PairingEngine=" + c.PairingEngine);
    out += '\n';
}

void FormatDivers(std::string& out, const KeloIni& c) {
    out += "[DIVERS]\n";
    WriteLine(out, "CsvSep=" + c.CsvSep);
    WriteLine(out, Format("NbFiches=%u", c.NbFiches));
    WriteLine(out, Format("TyFeuilles=%u", c.TyFeuilles));
    WriteLine(out, Format("Utf8Html=%u", c.Utf8Html));
    WriteLine(out, Format("Utf8Csv=%u", c.Utf8Csv));
    WriteLine(out, Format("Utf8Txt=%u", c.Utf8Txt));
    WriteLine(out, Format("UseTooltip=%u", c.UseTooltip));
    WriteLine(out, Format("LockWait=%u", c.LockWait));
    WriteLine(out, "FideFederation=" + c.FideFederation);
    WriteLine(out, Format("NetConnectWait=%u", c.NetConnectWait));
    WriteLine(out, Format("NetStallWait=%u", c.NetStallWait));
    WriteLine(out, "CaFile=" + c.CaFile);
    out += '\n';
}

void FormatFont(std::string& out, const FontSettings& f) {
    out += "[FONT]\n";
    WriteLine(out, Format("lfHeight=%-d", f.lfHeight));
    WriteLine(out, Format("lfWidth=%-d", f.lfWidth));
    WriteLine(out, Format("lfEscapement=%-d", f.lfEscapement));
    WriteLine(out, Format("lfOrientation=%-d", f.lfOrientation));
    WriteLine(out, Format("lfWeight=%-d", f.lfWeight));
    WriteLine(out, Format("lfItalic=%-u", f.lfItalic));
    WriteLine(out, Format("lfUnderline=%-u", f.lfUnderline));
    WriteLine(out, Format("lfStrikeOut=%-u", f.lfStrikeOut));
    WriteLine(out, Format("lfCharSet=%-u", f.lfCharSet));
    WriteLine(out, Format("lfOutPrecision=%-u", f.lfOutPrecision));
    WriteLine(out, Format("lfClipPrecision=%-u", f.lfClipPrecision));
    WriteLine(out, Format("lfQuality=%-u", f.lfQuality));
    WriteLine(out, Format("lfPitchAndFamily=%-u", f.lfPitchAndFamily));
    WriteLine(out, "lfFaceName=" + f.lfFaceName);
    out += '\n';
}

void FormatTieBreaks(std::string& out, const KeloIni& c) {
    out += "[TIE_BREAK]\n";
    for (std::size_t i = 0; i < c.TB_PersoSW.size(); ++i)
        WriteLine(out, Format("TB_PersoSW%zu=%d", i, c.TB_PersoSW[i]));
    for (std::size_t i = 0; i < c.TB_PersoRR.size(); ++i)
        WriteLine(out, Format("TB_PersoRR%zu=%d", i, c.TB_PersoRR[i]));
    out += '\n';
}

void FormatUpdate(std::string& out, const UpdateStamps& u) {
    out += "[UPDATE]\n";
    WriteLine(out, Format("UpdateDate=%d-%d-%d", u.year, u.month, u.day));
    WriteLine(out, Format("UpdatePlayerFil=%d", u.PlayerFil));
    WriteLine(out, Format("UpdateFideFil=%d", u.FideFil));
    WriteLine(out, Format("UpdateClubsFil=%d", u.ClubsFil));
    WriteLine(out, Format("UpdateCountryFil=%d", u.CountryFil));
    WriteLine(out, Format("UpdateLang=%d", u.Lang));
    WriteLine(out, Format("UpdateTooltip=%d", u.Tooltip));
    WriteLine(out, Format("UpdateManuel=%d", u.Manuel));
    WriteLine(out, Format("UpdateKeloFil=%d", u.KeloFil));
    WriteLine(out, "UpdateLastKeloSetup=" + u.LastKeloSetup);
    WriteLine(out, Format("UpdatePlayerLength=%d", u.PlayerLength));
    WriteLine(out, Format("UpdateFideLength=%d", u.FideLength));
    WriteLine(out, Format("UpdateCountryLength=%d", u.CountryLength));
    WriteLine(out, Format("UpdateClubsLength=%d", u.ClubsLength));
    WriteLine(out, Format("UpdateLangLength=%d", u.LangLength));
    WriteLine(out, Format("UpdateTooltipLength=%d", u.TooltipLength));
    WriteLine(out, Format("UpdateManuelLength=%d", u.ManuelLength));
    WriteLine(out, Format("UpdateKeloLength=%d", u.KeloLength));
    out += '\n';
}

} // namespace

std::string FormatKeloIni(const KeloIni& c) {
    std::string out;
    WriteLine(out, "[GLOBAL]");
    WriteLine(out, Format("Version=\"%s\"", kFormatVersion));
    out += '\n';
    WriteLine(out, "[LANGUAGE]");
    WriteLine(out, "LanguageSYS=" + c.LanguageSYS);
    WriteLine(out, "LanguageKELO=" + c.LanguageKELO);
    out += '\n';
    FormatFiles(out, c);
    FormatDivers(out, c);
    if (!c.fontReset) FormatFont(out, c.font);
    if (c.writeTieBreaks) FormatTieBreaks(out, c);
    if (c.GarderEmail) {
        WriteLine(out, "[ENVOI_ELO_NATA]");
        WriteLine(out, "EnvoiMail=" + c.EnvoiMail);
        out += '\n';
    }
    if (!c.AdminCode.empty() || !c.TestCode.empty()) {
        WriteLine(out, "[ADMIN]");
        WriteLine(out, "AdminCode=" + c.AdminCode);
        WriteLine(out, "TestCode=" + c.TestCode);
        out += '\n';
    }
    FormatUpdate(out, c.update);
    return out;
}

void WriteKeloIni(Context& ctx) {
    if (const WriteError error = ReplaceFile(ctx.folders.DataFile(kKeloIni), FormatKeloIni(ctx.config), false, "new_");
        error.code != 0)
        ctx.trace.Trace("WriteKeloIni", error.description);
    ctx.config.fontReset = false;
}

} // namespace kelo
