#pragma once
// The configuration files of the data folder: "Kelo.ini" (preferences),
// "Kelo.Http.ini" (service addresses, read only), "Kelo.Local.ini" (upload settings).

#include <cstddef>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/Codes.h"

namespace kelo {

class Context;

struct FontSettings {
    int lfHeight = -12;
    int lfWidth = 0;
    int lfEscapement = 0;
    int lfOrientation = 0;
    int lfWeight = 400;
    unsigned lfItalic = 0;
    unsigned lfUnderline = 0;
    unsigned lfStrikeOut = 0;
    unsigned lfCharSet = 1;
    unsigned lfOutPrecision = 0;
    unsigned lfClipPrecision = 0;
    unsigned lfQuality = 0;
    unsigned lfPitchAndFamily = 0;
    std::string lfFaceName = "Segoe UI";
    bool operator==(const FontSettings&) const = default;
};

struct UpdateStamps {
    int year = 0, month = 0, day = 0; // UpdateDate
    int PlayerFil = 0, FideFil = 0, ClubsFil = 0, CountryFil = 0, Lang = 0, Tooltip = 0, Manuel = 0, KeloFil = 0;
    std::string LastKeloSetup;
    int PlayerLength = 0, FideLength = 0, CountryLength = 0, ClubsLength = 0, LangLength = 0, TooltipLength = 0,
        ManuelLength = 0, KeloLength = 0;
    // From "_v%d.%d.exe" of LastKeloSetup and "v%d.%d" of the program's version.
    int setupMajor = 0, setupMinor = 0, programMajor = 0, programMinor = 0;
    bool operator==(const UpdateStamps&) const = default;
};

// "Kelo.ini"
struct KeloIni {
    std::string LanguageSYS = "fr";
    std::string LanguageKELO;
    std::string PlayerPathFile;
    std::string FidePathFile;
    std::string KeloPathDir = "./";
    std::string HtmlPathDir = "./";
    std::string BaseCsv;
    std::string FideEmail;
    std::string PairingEngine; // the Swiss engine command; empty: kelo-dutch beside the program
    std::string CsvSep = ";";
    unsigned NbFiches = 6;
    unsigned TyFeuilles = 0;
    unsigned Utf8Html = 0;
    unsigned Utf8Csv = 0;
    unsigned Utf8Txt = 0;
    unsigned UseTooltip = 1;
    unsigned LockWait = 10; // seconds a change waits for another program writing the same tournament
    std::string FideFederation = "BEL"; // the national federation's FIDE code, in the FIDE report
    unsigned NetConnectWait = 15; // seconds a transfer waits for its server to answer
    unsigned NetStallWait = 30;   // seconds without a byte after which a transfer gives up
    std::string CaFile;           // certificates to trust instead of the system's (a federation's own)
    // SHA-256 (hexadecimal) of the administrator codes of the sending dialog; empty: none.
    std::string AdminCode, TestCode;
    FontSettings font;
    bool fontReset = false; // leave "[FONT]" out of the next save
    TieBreakList TB_PersoSW = kSwissTieBreaks;
    TieBreakList TB_PersoRR = kRobinTieBreaks;
    bool writeTieBreaks = false; // "[TIE_BREAK]" is written while the open tournament's list is the user's own
    std::string EnvoiMail;
    bool GarderEmail = false;
    UpdateStamps update;
    bool firstRun = false;
    // A database or folder is missing from "[FILES]": the options dialog must be shown.
    bool optionsIncomplete = false;
    bool operator==(const KeloIni&) const = default;
};

// "Kelo.Http.ini", placeholders resolved, folders ending with "/".
struct HttpIni {
    std::string KeloUrl, NataUrl, KeloGestionKelo, LogosDirKELO, FlagsDirKELO, SigleDirNATA, InfosFile, PlayerBase,
        FideBase, KeloTournamentUpload, SMTP_Script, API_ListDirScript, API_UploadElo, API_UploadTournament;
    bool complete = false;
};

// "Kelo.Local.ini". The FTP password is a secret: never traced or shown.
struct LocalIni {
    int SendMethode = 0; // 0 FTP, 1 API
    std::string FTP_Name, FTP_Server, FTP_UserName, FTP_Password, FTP_UploadDir;
    std::string API_Server, API_UploadDir;
    bool operator==(const LocalIni&) const = default;
};

// One section of an INI text, as "Kelo.ini" is read: key = text before the
// first "=", value = text up to the next "=".
class IniSection {
  public:
    // nullopt when the file does not open or the section is not in it.
    static std::optional<IniSection> Load(const std::filesystem::path& file, std::string_view header);
    static std::optional<IniSection> Parse(std::string_view text, std::string_view header);
    static std::optional<IniSection> Read(std::istream& in, std::string_view header);

    // A missing key or a key without value gives the fallback.
    [[nodiscard]] std::string Text(std::string_view key, std::string_view fallback) const;
    [[nodiscard]] int Int(std::string_view key, int fallback) const;
    [[nodiscard]] unsigned char Byte(std::string_view key, unsigned char fallback) const;

  private:
    [[nodiscard]] const std::string* Find(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> values_;
};

// One line of a configuration file as fgets reads it: at most maxChars
// characters, a longer line coming back in pieces; the line end is dropped.
// False at the end of the input.
bool ReadConfigLine(std::istream& in, std::string& line, std::size_t maxChars);

// The scrambled "FTP_UsrPwdCrypt" value and its reverse. The reverse gives
// false, and empty texts, for a damaged value.
[[nodiscard]] std::string ScrambleUserPassword(std::string_view user, std::string_view password, unsigned char key);
bool UnscrambleUserPassword(std::string_view value, std::string& user, std::string& password);

// A reading of a server or upload file: the settings, and the key of the
// error to report (empty when there is none).
struct HttpIniReading {
    HttpIni http;
    std::string error;
};
struct LocalIniReading {
    LocalIni local;
    std::string error;
};
[[nodiscard]] HttpIniReading ParseKeloHttpIni(std::istream& in);
[[nodiscard]] LocalIniReading ParseKeloLocalIni(std::istream& in);
// The text that WriteKeloLocalIni writes; key scrambles the FTP user and password.
[[nodiscard]] std::string FormatKeloLocalIni(const LocalIni& local, std::optional<unsigned char> key);
// The text that WriteKeloIni writes.
[[nodiscard]] std::string FormatKeloIni(const KeloIni& config);

// False when the language could not be set up.
// reportMissingOptions: tell the user when the database or folder settings are
// missing (the window then opens the options dialog; the command line has none).
bool ReadKeloIni(Context& ctx, bool reportMissingOptions = true);
void WriteKeloIni(Context& ctx);
bool ReadKeloHttpIni(Context& ctx);
void ReadKeloLocalIni(Context& ctx);
void WriteKeloLocalIni(Context& ctx);
// Copies a configuration file into the "Backup" folder of the data folder.
bool BackupIni(Context& ctx, const std::string& fileName);

} // namespace kelo
