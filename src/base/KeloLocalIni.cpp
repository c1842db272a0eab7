#include <array>
#include <fstream>

#include "base/Context.h"
#include "base/KeloConfig.h"
#include "base/SafeWrite.h"
#include "model/TextUtil.h"

namespace kelo {
namespace {

constexpr const char* kLocalIni = "Kelo.Local.ini";
// Long enough for a scrambled pair of two 255-byte texts.
constexpr std::size_t kMaxLocalLine = 1023;
constexpr std::size_t kMaxScrambled = 255; // two hexadecimal digits of length

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "<tag>%02x" at pos; moves past it.
bool ScanTaggedHex(std::string_view text, std::size_t& pos, char tag, std::size_t& value) {
    if (pos + 3 > text.size() || text[pos] != tag) return false;
    const int high = HexDigit(text[pos + 1]), low = HexDigit(text[pos + 2]);
    if (high < 0 || low < 0) return false;
    value = static_cast<std::size_t>(high * 16 + low);
    pos += 3;
    return true;
}

std::string Combine(std::string_view text, unsigned char key) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ key);
    return out;
}

} // namespace

std::string ScrambleUserPassword(std::string_view user, std::string_view password, unsigned char key) {
    user = user.substr(0, kMaxScrambled);
    password = password.substr(0, kMaxScrambled);
    return Format("k%02xu%02xp%02x-", unsigned{key}, static_cast<unsigned>(user.size()),
                  static_cast<unsigned>(password.size())) +
           Combine(std::string(user) + std::string(password), key);
}

bool UnscrambleUserPassword(std::string_view value, std::string& user, std::string& password) {
    user.clear();
    password.clear();
    std::size_t pos = 0, key = 0, userLength = 0, passwordLength = 0;
    if (!ScanTaggedHex(value, pos, 'k', key) || !ScanTaggedHex(value, pos, 'u', userLength) ||
        !ScanTaggedHex(value, pos, 'p', passwordLength) || pos >= value.size() || value[pos] != '-')
        return false;
    const std::string_view combined = value.substr(pos + 1);
    if (userLength + passwordLength > combined.size()) return false;
    user = Combine(combined.substr(0, userLength), static_cast<unsigned char>(key));
    password = Combine(combined.substr(userLength, passwordLength), static_cast<unsigned char>(key));
    return true;
}

namespace {

// The upload settings as the file's lines name them; the scrambled pair fills two.
struct LocalKey {
    std::string_view key;
    std::string LocalIni::*field;
    bool ftp;
};
constexpr std::array<LocalKey, 7> kLocalKeys{{
    {"FTP_Name=", &LocalIni::FTP_Name, true},
    {"FTP_Server=", &LocalIni::FTP_Server, true},
    {"FTP_UserName=", &LocalIni::FTP_UserName, true},
    {"FTP_Password=", &LocalIni::FTP_Password, true},
    {"FTP_UploadDir=", &LocalIni::FTP_UploadDir, true},
    {"API_Server=", &LocalIni::API_Server, false},
    {"API_UploadDir=", &LocalIni::API_UploadDir, false},
}};
constexpr std::string_view kCrypt = "FTP_UsrPwdCrypt=";

struct LocalCounts {
    int ftp = 0; // the section and its five settings
    int api = 0; // the section and its two settings
};

std::string_view ValueOf(std::string_view line) { return line.substr(line.find('=') + 1); }

// The scrambled pair comes first: its bytes may hold any other name by chance.
void ReadLocalLine(LocalIni& local, LocalCounts& counts, std::string_view line) {
    if (line.find(kCrypt) != std::string_view::npos) {
        UnscrambleUserPassword(ValueOf(line), local.FTP_UserName, local.FTP_Password);
        counts.ftp += 2;
        return;
    }
    if (line.find("SendMethode=") != std::string_view::npos) {
        local.SendMethode = LeadingInt(ValueOf(line));
        return;
    }
    for (const LocalKey& key : kLocalKeys) {
        if (line.find(key.key) == std::string_view::npos) continue;
        local.*key.field = ValueOf(line);
        ++(key.ftp ? counts.ftp : counts.api);
        return;
    }
    if (line.find("[FTP]") != std::string_view::npos) ++counts.ftp;
    if (line.find("[API]") != std::string_view::npos) ++counts.api;
}

void EndFolder(std::string& folder) {
    if (!folder.ends_with('/')) folder += '/';
}

// The first empty setting of a complete part; an incomplete part is left empty.
std::string CheckFtp(LocalIni& local, int count) {
    if (count != 6) {
        local.FTP_Name = local.FTP_Server = local.FTP_UserName = local.FTP_Password = local.FTP_UploadDir = "";
        return {};
    }
    const std::array<const std::string*, 5> order{&local.FTP_Name, &local.FTP_Server, &local.FTP_UserName,
                                                  &local.FTP_Password, &local.FTP_UploadDir};
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i]->empty()) return Format("_KELO_FTP_LOCAL_ERROR_%zu", i);
    EndFolder(local.FTP_UploadDir);
    return {};
}

std::string CheckApi(LocalIni& local, int count) {
    if (count != 3) {
        local.API_Server = local.API_UploadDir = "";
        return {};
    }
    if (local.API_Server.empty()) return "_KELO_API_LOCAL_ERROR_0";
    if (local.API_UploadDir.empty()) return "_KELO_API_LOCAL_ERROR_1";
    EndFolder(local.API_UploadDir);
    return {};
}

} // namespace

LocalIniReading ParseKeloLocalIni(std::istream& in) {
    LocalIniReading reading;
    LocalCounts counts;
    std::string line;
    while (ReadConfigLine(in, line, kMaxLocalLine)) {
        if (line.size() <= 2 || line.front() == '#' || line.front() == '/') continue;
        ReadLocalLine(reading.local, counts, line);
    }
    reading.error = CheckFtp(reading.local, counts.ftp);
    const std::string api = CheckApi(reading.local, counts.api);
    if (reading.error.empty()) reading.error = api;
    return reading;
}

void ReadKeloLocalIni(Context& ctx) {
    std::ifstream in(ctx.folders.DataFile(kLocalIni), std::ios::binary);
    LocalIniReading reading;
    if (in.is_open()) reading = ParseKeloLocalIni(in);
    ctx.local = std::move(reading.local);
    if (!reading.error.empty()) ctx.Tell(reading.error, Icon::Error, kLocalIni);
}

namespace {

bool IsLineBreaking(unsigned char c) { return c == 0 || c == '\n' || c == '\r'; }

bool KeyFits(std::string_view text, unsigned key) {
    for (char c : text)
        if (IsLineBreaking(static_cast<unsigned char>(static_cast<unsigned char>(c) ^ key))) return false;
    return true;
}

// Keys are drawn from 0x80-0xFF: combined with any ASCII byte they give 0xA0 or
// more, never a zero or a line end, so only bytes above 0x7F can force a new
// draw. When several draws fail, any working key will do; with none (a text of
// more than 84 different bytes can block all of them) the pair is not scrambled.
std::optional<unsigned char> ChooseScrambleKey(std::string_view text, std::mt19937& random) {
    std::uniform_int_distribution<unsigned> draw(0x80, 0xFF);
    for (int attempt = 0; attempt < 16; ++attempt)
        if (const unsigned key = draw(random); KeyFits(text, key)) return static_cast<unsigned char>(key);
    for (unsigned key = 1; key <= 0xFF; ++key)
        if (KeyFits(text, key)) return static_cast<unsigned char>(key);
    return std::nullopt;
}

void FormatUserPassword(std::string& out, const LocalIni& local, std::optional<unsigned char> key) {
    if (key) {
        out += "FTP_UsrPwdCrypt=" + ScrambleUserPassword(local.FTP_UserName, local.FTP_Password, *key) + "\n";
        return;
    }
    out += "FTP_UserName=" + local.FTP_UserName + "\n";
    out += "FTP_Password=" + local.FTP_Password + "\n";
}

bool FtpComplete(const LocalIni& l) {
    return !l.FTP_Name.empty() && !l.FTP_Server.empty() && !l.FTP_UserName.empty() && !l.FTP_Password.empty() &&
           !l.FTP_UploadDir.empty();
}

} // namespace

std::string FormatKeloLocalIni(const LocalIni& local, std::optional<unsigned char> key) {
    std::string out = Format("SendMethode=%d\n\n[FTP]\n", local.SendMethode);
    if (FtpComplete(local)) {
        out += "FTP_Name=" + local.FTP_Name + "\n";
        out += "FTP_Server=" + local.FTP_Server + "\n";
        FormatUserPassword(out, local, key);
        out += "FTP_UploadDir=" + local.FTP_UploadDir + "\n";
    }
    out += "\n[API]\n";
    if (!local.API_Server.empty() && !local.API_UploadDir.empty())
        out += "API_Server=" + local.API_Server + "\nAPI_UploadDir=" + local.API_UploadDir + "\n";
    return out;
}

void WriteKeloLocalIni(Context& ctx) {
    const LocalIni& local = ctx.local;
    const auto key = ChooseScrambleKey(local.FTP_UserName + local.FTP_Password, ctx.random);
    // Holds a password: readable by its owner only.
    ReplaceFile(ctx.folders.DataFile(kLocalIni), FormatKeloLocalIni(local, key), true, "new_");
}

} // namespace kelo
