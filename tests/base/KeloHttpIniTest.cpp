#include <sstream>

#include <gtest/gtest.h>

#include "base/KeloConfig.h"
#include "support/TestHome.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

struct ServerLine {
    std::string key;
    std::string value;
    std::string error; // reported when the key is missing
};

// The checked keys in the order they are checked.
const std::vector<ServerLine> kChecked = {
    {"KeloGestionKelo", "$KELO/gestion", "_KELO_HTTP_FILE_ERROR_4"},
    {"LogosDirKELO", "$KELO/logos/", "_KELO_HTTP_FILE_ERROR_3"},
    {"FlagsDirKELO", "$KELO/flags", "_KELO_HTTP_FILE_ERROR_1"},
    {"SigleDirNATA", "$NATA/sigles", "_KELO_HTTP_FILE_ERROR_2"},
    {"InfosFile", "https://k.org/infos.txt", "_KELO_HTTP_FILE_ERROR_5"},
    {"PlayerBase", "https://n.org/players.zip", "_KELO_HTTP_FILE_ERROR_7"},
    {"FideBase", "https://k.org/fide.zip", "_KELO_HTTP_FILE_ERROR_8"},
    {"KeloTournamentUpload", "$KELO/t.php", "_KELO_HTTP_FILE_ERROR_11"},
    {"SMTP_Script", "$KELO/smtp.php", "_KELO_HTTP_FILE_ERROR_12"},
    {"API_ListDirScript", "$KELO/list.php", "_KELO_HTTP_FILE_ERROR_14"},
    {"API_UploadElo", "$KELO/elo.php", "_KELO_HTTP_FILE_ERROR_16"},
    {"API_UploadTournament", "$KELO/result.php", "_KELO_HTTP_FILE_ERROR_17"},
};

// A server file with the five sections and every key but those from `firstLeftOut` on.
std::string ServerFile(std::size_t firstLeftOut = kChecked.size(), const std::string& extra = "") {
    std::string text = "# addresses\n[KELO]\nKeloUrl=https://k.org\nNataUrl=https://n.org\n"
                       "[DIRS]\n[BASES]\n[SCRIPTS]\n[API]\n" +
                       extra;
    for (std::size_t i = 0; i < firstLeftOut; ++i)
        text += kChecked[i].key + "=" + kChecked[i].value + "\n";
    return text;
}

HttpIniReading Parse(const std::string& text) {
    std::istringstream in(text);
    return ParseKeloHttpIni(in);
}

TEST(KeloHttpIniTest, PlaceholdersResolveAndFoldersEndWithASlash) {
    const auto reading = Parse(ServerFile(kChecked.size(), "#FideBase=commented\n/FideBase=commented\n"));
    ASSERT_EQ(reading.error, "");
    const HttpIni& http = reading.http;
    EXPECT_TRUE(http.complete);
    EXPECT_EQ(http.KeloGestionKelo, "https://k.org/gestion");
    EXPECT_EQ(http.FlagsDirKELO, "https://k.org/gestion/flags/"); // "$KELO" twice, then the final "/"
    EXPECT_EQ(http.LogosDirKELO, "https://k.org/gestion/logos/");
    EXPECT_EQ(http.SigleDirNATA, "https://n.org/sigles/");
    EXPECT_EQ(http.FideBase, "https://k.org/fide.zip");
    EXPECT_EQ(http.API_UploadTournament, "https://k.org/gestion/result.php");
}

TEST(KeloHttpIniTest, KeyAnywhereInTheLineValueAfterFirstEquals) {
    const auto reading = Parse(ServerFile(kChecked.size(), "") + "  ; InfosFile=https://k.org/i?a=1\r\n");
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(reading.http.InfosFile, "https://k.org/i?a=1");
}

TEST(KeloHttpIniTest, FirstMissingKeyInCheckOrder) {
    for (std::size_t i = 0; i < kChecked.size(); ++i) {
        SCOPED_TRACE(kChecked[i].key);
        const auto reading = Parse(ServerFile(i));
        EXPECT_EQ(reading.error, kChecked[i].error);
        EXPECT_FALSE(reading.http.complete);
        EXPECT_EQ(reading.http.KeloUrl, ""); // an incomplete file gives no addresses
    }
}

TEST(KeloHttpIniTest, EmptyValueCountsAsMissing) {
    EXPECT_EQ(Parse(ServerFile() + "FideBase=\n").error, "_KELO_HTTP_FILE_ERROR_8");
}

class KeloHttpIniFileTest : public ::testing::Test {
  protected:
    [[nodiscard]] fs::path File() const { return home.data() / "Kelo.Http.ini"; }

    test::TestHome home;
    Context& ctx = *home.ctx;
};

TEST_F(KeloHttpIniFileTest, ShippedFileIsComplete) {
    fs::copy_file(fs::path(KELO_SOURCE_DATA_DIR) / "Kelo.Http.ini", File());
    ASSERT_TRUE(ReadKeloHttpIni(ctx));
    EXPECT_TRUE(home.prompter.shown.empty());
    EXPECT_EQ(ctx.http.KeloGestionKelo, "https://kelo.example.org/gestion");
    EXPECT_EQ(ctx.http.FlagsDirKELO, "https://kelo.example.org/gestion/Flags/");
    EXPECT_EQ(ctx.http.SigleDirNATA, "https://federation.example.org/sigles/");
    EXPECT_EQ(ctx.http.API_ListDirScript, "https://kelo.example.org/gestion/api/listdir.php");
}

TEST_F(KeloHttpIniFileTest, ErrorsAreShownAndLeaveNoAddresses) {
    const struct {
        std::optional<std::string> file; // nullopt: no file at all
        const char* error;
    } cases[] = {
        {std::nullopt, "_KELO_HTTP_FILE_ERROR_9"},
        {[] {
             std::string text = ServerFile();
             text.erase(text.find("[API]"), 5);
             return text;
         }(),
         "_KELO_HTTP_FILE_ERROR_0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        home.prompter.shown.clear();
        fs::remove(File());
        if (c.file) test::WriteFile(File(), *c.file);
        ctx.http.KeloUrl = "stale";
        EXPECT_FALSE(ReadKeloHttpIni(ctx));
        ASSERT_EQ(home.prompter.shown.size(), 1U);
        EXPECT_EQ(home.prompter.shown[0].key, c.error);
        EXPECT_EQ(home.prompter.shown[0].caption, "Kelo.Http.ini");
        EXPECT_EQ(home.prompter.shown[0].icon, Icon::Error);
        EXPECT_EQ(ctx.http.KeloUrl, "");
        EXPECT_FALSE(ctx.http.complete);
    }
}

} // namespace
} // namespace kelo
