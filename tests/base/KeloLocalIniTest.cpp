#include <sstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "base/KeloConfig.h"
#include "support/TestHome.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

using test::ReadFile;
using test::WriteFile;

LocalIni Complete(std::string user, std::string password) {
    LocalIni local;
    local.SendMethode = 1;
    local.FTP_Name = "Club site";
    local.FTP_Server = "ftp.example.org";
    local.FTP_UserName = std::move(user);
    local.FTP_Password = std::move(password);
    local.FTP_UploadDir = "www/kelo/";
    local.API_Server = "https://api.example.org";
    local.API_UploadDir = "club/";
    return local;
}

// Every byte but the line ends: with 253 different bytes no key can avoid them all.
std::string AllBytes() {
    std::string text;
    for (int b = 1; b < 256; ++b)
        if (b != '\n' && b != '\r') text += static_cast<char>(b);
    return text;
}

TEST(ScrambleTest, FormatAndDamagedValues) {
    EXPECT_EQ(ScrambleUserPassword("ab", "c", 0x80), "k80u02p01-\xE1\xE2\xE3");

    std::string user = "x", password = "y";
    EXPECT_TRUE(UnscrambleUserPassword("k80u02p01-\xE1\xE2\xE3", user, password));
    EXPECT_EQ(user, "ab");
    EXPECT_EQ(password, "c");

    for (const char* damaged : {"", "k80u02p01", "k80u02p01+abc", "K80u02p01-abc", "k8gu02p01-abc", "k80u02p05-abc",
                                "k80uffpff-abc", "k80u2p1-abc"}) {
        SCOPED_TRACE(damaged);
        user = "x";
        password = "y";
        EXPECT_FALSE(UnscrambleUserPassword(damaged, user, password));
        EXPECT_EQ(user, "");
        EXPECT_EQ(password, "");
    }
}

class KeloLocalIniTest : public ::testing::Test {
  protected:
    [[nodiscard]] fs::path File() const { return home.data() / "Kelo.Local.ini"; }
    // Writes the settings and reads them back into a cleared context.
    LocalIni RoundTrip(const LocalIni& local) {
        ctx.local = local;
        WriteKeloLocalIni(ctx);
        ctx.local = LocalIni{};
        ReadKeloLocalIni(ctx);
        return ctx.local;
    }

    test::TestHome home;
    Context& ctx = *home.ctx;
};

TEST_F(KeloLocalIniTest, UserAndPasswordSurviveScrambling) {
    const struct {
        std::string user, password;
    } pairs[] = {
        {"club", "s3cret!"},
        {"u", "="},
        {"\xE9t\xE9", "\x8A\x8D\x80\xFF"}, // bytes that some keys would turn into line ends
        {"a b", std::string(255, 'p')},
        {AllBytes(), "pw"},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.user.size());
        for (int save = 0; save < 3; ++save) { // a new key at every save
            EXPECT_EQ(RoundTrip(Complete(p.user, p.password)), Complete(p.user, p.password));
            EXPECT_TRUE(home.prompter.shown.empty());
        }
    }
}

TEST_F(KeloLocalIniTest, PasswordIsNotStoredInClear) {
    ctx.local = Complete("club", "s3cret!");
    WriteKeloLocalIni(ctx);
    const std::string text = ReadFile(File());
    EXPECT_EQ(text.find("s3cret!"), std::string::npos);
    EXPECT_NE(text.find("\nFTP_UsrPwdCrypt=k"), std::string::npos);
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    for (const auto& entry : fs::directory_iterator(home.data()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("new_Kelo.Local.ini")) << entry.path();
}

TEST_F(KeloLocalIniTest, EmptyPasswordWritesTheSectionWithoutSettings) {
    LocalIni local = Complete("club", "");
    ctx.local = local;
    WriteKeloLocalIni(ctx);
    EXPECT_EQ(ReadFile(File()), "SendMethode=1\n\n[FTP]\n\n[API]\n"
                                "API_Server=https://api.example.org\nAPI_UploadDir=club/\n");
    local.FTP_Name = local.FTP_Server = local.FTP_UserName = local.FTP_UploadDir = "";
    EXPECT_EQ(RoundTrip(ctx.local), local);
    EXPECT_TRUE(home.prompter.shown.empty());
}

TEST_F(KeloLocalIniTest, PlainUserAndPasswordAreAccepted) {
    WriteFile(File(), "SendMethode=0\n[FTP]\nFTP_Name=Club\nFTP_Server=ftp.example.org\nFTP_UserName=club\r\n"
                      "FTP_Password=pw=1\nFTP_UploadDir=www\n[API]\nAPI_Server=https://a\nAPI_UploadDir=d\n");
    ReadKeloLocalIni(ctx);
    EXPECT_EQ(ctx.local.FTP_UserName, "club");
    EXPECT_EQ(ctx.local.FTP_Password, "pw=1");
    EXPECT_EQ(ctx.local.FTP_UploadDir, "www/");
    EXPECT_EQ(ctx.local.API_UploadDir, "d/");
    EXPECT_TRUE(home.prompter.shown.empty());
}

TEST_F(KeloLocalIniTest, FirstEmptySettingIsReported) {
    const std::string pair = "FTP_UsrPwdCrypt=" + ScrambleUserPassword("club", "pw", 0x90) + "\n";
    const struct {
        std::string ftp, api, error;
    } cases[] = {
        {"FTP_Name=\nFTP_Server=s\n" + pair + "FTP_UploadDir=w\n", "", "_KELO_FTP_LOCAL_ERROR_0"},
        {"FTP_Name=n\nFTP_Server=\n" + pair + "FTP_UploadDir=\n", "", "_KELO_FTP_LOCAL_ERROR_1"},
        {"FTP_Name=n\nFTP_Server=s\nFTP_UsrPwdCrypt=" + ScrambleUserPassword("", "pw", 0x90) + "\nFTP_UploadDir=w\n",
         "", "_KELO_FTP_LOCAL_ERROR_2"},
        {"FTP_Name=n\nFTP_Server=s\nFTP_UsrPwdCrypt=k90u02p05-\xF3\xFC\nFTP_UploadDir=w\n", "",
         "_KELO_FTP_LOCAL_ERROR_2"}, // damaged: the lengths run past the end
        {"FTP_Name=n\nFTP_Server=s\nFTP_UserName=u\nFTP_Password=\nFTP_UploadDir=w\n", "", "_KELO_FTP_LOCAL_ERROR_3"},
        {"FTP_Name=n\nFTP_Server=s\n" + pair + "FTP_UploadDir=\n", "API_Server=\nAPI_UploadDir=d\n",
         "_KELO_FTP_LOCAL_ERROR_4"}, // one message at a time
        {"", "API_Server=\nAPI_UploadDir=\n", "_KELO_API_LOCAL_ERROR_0"},
        {"", "API_Server=a\nAPI_UploadDir=\n", "_KELO_API_LOCAL_ERROR_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        home.prompter.shown.clear();
        WriteFile(File(), "SendMethode=1\n\n[FTP]\n" + c.ftp + "\n[API]\n" + c.api);
        ReadKeloLocalIni(ctx);
        ASSERT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{c.error});
        EXPECT_EQ(home.prompter.shown[0].caption, "Kelo.Local.ini");
    }
}

TEST_F(KeloLocalIniTest, ServedFromAStream) {
    std::istringstream in("SendMethode=1\n[FTP]\nFTP_Name=n\n[API]\nAPI_Server=a\nAPI_UploadDir=d/\n");
    const LocalIniReading reading = ParseKeloLocalIni(in);
    EXPECT_EQ(reading.error, "");
    EXPECT_EQ(reading.local.SendMethode, 1);
    EXPECT_EQ(reading.local.FTP_Name, ""); // an incomplete part is left empty
    EXPECT_EQ(reading.local.API_UploadDir, "d/");
}

TEST_F(KeloLocalIniTest, MissingFileLeavesEverythingEmpty) {
    ctx.local = Complete("club", "pw");
    ReadKeloLocalIni(ctx);
    EXPECT_EQ(ctx.local, LocalIni{});
    EXPECT_TRUE(home.prompter.shown.empty());
}

} // namespace
} // namespace kelo
