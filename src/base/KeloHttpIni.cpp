#include <array>
#include <fstream>

#include "base/Context.h"
#include "base/KeloConfig.h"

namespace kelo {
namespace {

constexpr std::size_t kMaxServerLine = 1023;

enum class Base { None, KeloUrl, KeloGestionKelo, NataUrl };

struct ServerKey {
    std::string_view key; // as it appears in the file, "=" included
    std::string HttpIni::*field;
    Base base;              // what its placeholder stands for
    std::string_view error; // when missing; empty for the two site addresses
    bool folder;
};

// In the order the keys are checked.
constexpr std::array<ServerKey, 14> kServerKeys{{
    {"KeloUrl=", &HttpIni::KeloUrl, Base::None, "", false},
    {"NataUrl=", &HttpIni::NataUrl, Base::None, "", false},
    {"KeloGestionKelo=", &HttpIni::KeloGestionKelo, Base::KeloUrl, "_KELO_HTTP_FILE_ERROR_4", false},
    {"LogosDirKELO=", &HttpIni::LogosDirKELO, Base::KeloGestionKelo, "_KELO_HTTP_FILE_ERROR_3", true},
    {"FlagsDirKELO=", &HttpIni::FlagsDirKELO, Base::KeloGestionKelo, "_KELO_HTTP_FILE_ERROR_1", true},
    {"SigleDirNATA=", &HttpIni::SigleDirNATA, Base::NataUrl, "_KELO_HTTP_FILE_ERROR_2", true},
    {"InfosFile=", &HttpIni::InfosFile, Base::None, "_KELO_HTTP_FILE_ERROR_5", false},
    {"PlayerBase=", &HttpIni::PlayerBase, Base::None, "_KELO_HTTP_FILE_ERROR_7", false},
    {"FideBase=", &HttpIni::FideBase, Base::None, "_KELO_HTTP_FILE_ERROR_8", false},
    {"KeloTournamentUpload=", &HttpIni::KeloTournamentUpload, Base::KeloGestionKelo, "_KELO_HTTP_FILE_ERROR_11", false},
    {"SMTP_Script=", &HttpIni::SMTP_Script, Base::KeloGestionKelo, "_KELO_HTTP_FILE_ERROR_12", false},
    {"API_ListDirScript=", &HttpIni::API_ListDirScript, Base::KeloGestionKelo, "_KELO_HTTP_FILE_ERROR_14", false},
    {"API_UploadElo=", &HttpIni::API_UploadElo, Base::KeloGestionKelo, "_KELO_HTTP_FILE_ERROR_16", false},
    {"API_UploadTournament=", &HttpIni::API_UploadTournament, Base::KeloGestionKelo, "_KELO_HTTP_FILE_ERROR_17", false},
}};

constexpr std::array<std::string_view, 5> kSections{"[KELO]", "[DIRS]", "[BASES]", "[SCRIPTS]", "[API]"};

void ReplaceAll(std::string& text, std::string_view what, std::string_view by) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
}

// The value after the first "=", its placeholder replaced by the address read so far.
void Keep(HttpIni& http, const ServerKey& key, std::string_view line) {
    std::string value(line.substr(line.find('=') + 1));
    switch (key.base) {
    case Base::None:
        break;
    case Base::KeloUrl:
        ReplaceAll(value, "$KELO", http.KeloUrl);
        break;
    case Base::KeloGestionKelo:
        ReplaceAll(value, "$KELO", http.KeloGestionKelo);
        break;
    case Base::NataUrl:
        ReplaceAll(value, "$NATA", http.NataUrl);
        break;
    }
    http.*key.field = std::move(value);
}

void ReadServerLine(HttpIni& http, std::array<bool, kSections.size()>& present, std::string_view line) {
    for (const ServerKey& key : kServerKeys)
        if (line.find(key.key) != std::string_view::npos) return Keep(http, key, line);
    for (std::size_t i = 0; i < kSections.size(); ++i)
        if (line.find(kSections[i]) != std::string_view::npos) present[i] = true;
}

std::string_view FirstProblem(HttpIni& http, const std::array<bool, kSections.size()>& present) {
    for (bool p : present)
        if (!p) return "_KELO_HTTP_FILE_ERROR_0";
    for (const ServerKey& key : kServerKeys) {
        std::string& value = http.*key.field;
        if (value.empty() && !key.error.empty()) return key.error;
        if (key.folder && !value.ends_with('/')) value += '/';
    }
    return {};
}

} // namespace

HttpIniReading ParseKeloHttpIni(std::istream& in) {
    HttpIniReading reading;
    std::array<bool, kSections.size()> present{};
    std::string line;
    while (ReadConfigLine(in, line, kMaxServerLine)) {
        if (line.size() <= 2 || line.front() == '#' || line.front() == '/') continue;
        ReadServerLine(reading.http, present, line);
    }
    reading.error = FirstProblem(reading.http, present);
    if (!reading.error.empty()) reading.http = HttpIni{};
    reading.http.complete = reading.error.empty();
    return reading;
}

bool ReadKeloHttpIni(Context& ctx) {
    std::ifstream in(ctx.folders.DataFile("Kelo.Http.ini"), std::ios::binary);
    HttpIniReading reading;
    if (in.is_open())
        reading = ParseKeloHttpIni(in);
    else
        reading.error = "_KELO_HTTP_FILE_ERROR_9";
    ctx.http = std::move(reading.http);
    if (reading.error.empty()) return true;
    ctx.Tell(reading.error, Icon::Error, "Kelo.Http.ini");
    return false;
}

} // namespace kelo
