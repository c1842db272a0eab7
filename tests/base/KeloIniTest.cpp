#include <chrono>
#include <ctime>

#include <gtest/gtest.h>

#include "base/AdminCode.h"
#include "base/KeloConfig.h"
#include "support/FileSizeLimit.h"
#include "support/TestHome.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

using test::ReadFile;
using test::WriteFile;

TEST(IniSectionTest, LineRules) {
    const std::string longLine = "Long=" + std::string(300, 'a') + "\n";
    const std::string text = "; Key=comment before any section\n"
                             "[OTHER]\n"
                             "Key=other section\n"
                             "[FILES]\r\n"
                             "Path=/a/b=c\r\n"
                             "S*arred=ignored whatever follows\n"
                             ";Comment=ignored\n"
                             "[x\n"
                             "Empty=\n"
                             "NoEquals\n"
                             "Num=42abc\n"
                             "Neg=-7\n"
                             "Big=300\n"
                             "Twin=first\n"
                             "Twin=second\n" +
                             longLine +
                             "[NEXT]\n"
                             "After=1\n";
    const auto section = IniSection::Parse(text, "[FILES]");
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(section->Text("Path", ""), "/a/b");
    EXPECT_EQ(section->Text("S*arred", "default"), "default");
    EXPECT_EQ(section->Text(";Comment", "default"), "default");
    EXPECT_EQ(section->Text("Key", "default"), "default");
    EXPECT_EQ(section->Text("Empty", "default"), "default");
    EXPECT_EQ(section->Text("NoEquals", "default"), "default");
    EXPECT_EQ(section->Int("Num", 0), 42);
    EXPECT_EQ(section->Int("Neg", 0), -7);
    EXPECT_EQ(section->Int("Missing", 5), 5);
    EXPECT_EQ(section->Byte("Big", 0), 300 % 256);
    EXPECT_EQ(section->Text("Twin", ""), "first");
    EXPECT_EQ(section->Text("Long", ""), std::string(255 - 5, 'a')); // lines are read 255 characters at a time
    EXPECT_EQ(section->Text("After", "default"), "default");         // "[NEXT]" ended the section

    EXPECT_FALSE(IniSection::Parse(text, "[files]").has_value());
    EXPECT_FALSE(IniSection::Parse("[FILES]x\nA=1\n", "[FILES]").has_value());
    EXPECT_EQ(IniSection::Parse(text, "[OTHER]")->Text("Key", ""), "other section");
}

// Everything "Kelo.ini" holds, none of it at its default.
KeloIni Sample(const fs::path& data) {
    KeloIni c;
    c.LanguageSYS = "nl";
    c.LanguageKELO = "en";
    c.PlayerPathFile = (data / "Bases" / "players.sqlite").string();
    c.FidePathFile = (data / "Bases" / "fide.sqlite").string();
    c.KeloPathDir = (data / "Tournois \xC3\xA9t\xC3\xA9").string() + "/";
    c.HtmlPathDir = "Pages/";
    c.BaseCsv = "base.csv";
    c.FideEmail = "td@example.org";
    c.PairingEngine = "/opt/engine/dutch --fast";
    c.CsvSep = ",";
    c.NbFiches = 4;
    c.TyFeuilles = 2;
    c.Utf8Html = c.Utf8Csv = c.Utf8Txt = 1;
    c.UseTooltip = 0;
    c.FideFederation = "NED";
    c.NetConnectWait = 7;
    c.NetStallWait = 9;
    c.CaFile = "/etc/kelo/federation.pem";
    c.AdminCode = HashAdminCode("first code");
    c.TestCode = HashAdminCode("test code");
    c.font = {-15, 7, 1, 2, 700, 1, 1, 1, 0, 3, 2, 5, 34, "DejaVu Sans"};
    c.TB_PersoSW = {TB_KOYA, TB_ARO, TB_AUCUN, TB_BLACK_WINNED, TB_PERFORMANCE};
    c.TB_PersoRR = {TB_SONNEBORN, TB_CUMULATIF, TB_BUCHOLTZ_MED2, TB_ARO_CUT, TB_NB_VICTOIRES};
    c.writeTieBreaks = true;
    c.EnvoiMail = "sender@example.org";
    c.GarderEmail = true;
    c.update = {2024, 1,  15, 1,  2,  3,  4,  5,  6, 7,  8, "Kelo_Setup_v6.35.exe",
                11,   12, 13, 14, 15, 16, 17, 18, 6, 35, 6, 34};
    return c;
}

class KeloIniTest : public ::testing::Test {
  protected:
    KeloIniTest() {
        WriteFile(home.data() / "Kelo.Lang.fr.ini", "_OPTIONS_BASES_EMPTY=Bases\n");
        WriteFile(home.data() / "Kelo.Lang.en.ini", "_OPTIONS_BASES_EMPTY=Bases\n");
        fs::copy_file(fs::path(KELO_SOURCE_DATA_DIR) / "Kelo.Http.ini", home.data() / "Kelo.Http.ini");
    }
    [[nodiscard]] fs::path KeloIniFile() const { return home.data() / "Kelo.ini"; }

    test::TestHome home;
    Context& ctx = *home.ctx;
};

TEST_F(KeloIniTest, EveryFieldSurvivesWriteThenRead) {
    ctx.config = Sample(home.data());
    WriteKeloIni(ctx);

    ctx.config = KeloIni{};
    ASSERT_TRUE(ReadKeloIni(ctx));
    KeloIni expected = Sample(home.data());
    expected.writeTieBreaks = false; // the open tournament decides that
    EXPECT_EQ(ctx.config, expected);
    EXPECT_TRUE(home.prompter.shown.empty());
    EXPECT_TRUE(ctx.http.complete);
    for (const auto& entry : fs::directory_iterator(home.data()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("new_Kelo.ini")) << entry.path();
}

TEST_F(KeloIniTest, DefaultsFileIsWrittenInTableOrder) {
    EXPECT_EQ(FormatKeloIni(KeloIni{}), "[GLOBAL]\n"
                                        "Version=\"v6.34\"\n\n"
                                        "[LANGUAGE]\nLanguageSYS=fr\nLanguageKELO=\n\n"
                                        "[FILES]\nPlayerPathFile=\nFidePathFile=\nKeloPathDir=./\nHtmlPathDir=./\n"
                                        "BaseCsv=\nFideEmail=\nPairingEngine=\n\n"
                                        "[DIVERS]\nCsvSep=;\nNbFiches=6\nTyFeuilles=0\nUtf8Html=0\nUtf8Csv=0\n"
                                        "Utf8Txt=0\nUseTooltip=1\nLockWait=10\nFideFederation=BEL\nNetConnectWait=15\n"
                                        "NetStallWait=30\nCaFile=\n\n"
                                        "[FONT]\nlfHeight=-12\nlfWidth=0\nlfEscapement=0\nlfOrientation=0\n"
                                        "lfWeight=400\nlfItalic=0\nlfUnderline=0\nlfStrikeOut=0\nlfCharSet=1\n"
                                        "lfOutPrecision=0\nlfClipPrecision=0\nlfQuality=0\nlfPitchAndFamily=0\n"
                                        "lfFaceName=Segoe UI\n\n"
                                        "[UPDATE]\nUpdateDate=0-0-0\nUpdatePlayerFil=0\nUpdateFideFil=0\n"
                                        "UpdateClubsFil=0\nUpdateCountryFil=0\nUpdateLang=0\nUpdateTooltip=0\n"
                                        "UpdateManuel=0\nUpdateKeloFil=0\nUpdateLastKeloSetup=\n"
                                        "UpdatePlayerLength=0\nUpdateFideLength=0\nUpdateCountryLength=0\n"
                                        "UpdateClubsLength=0\nUpdateLangLength=0\nUpdateTooltipLength=0\n"
                                        "UpdateManuelLength=0\nUpdateKeloLength=0\n\n");
}

TEST_F(KeloIniTest, OptionalSectionsFollowTheirFlags) {
    ctx.config.fontReset = true;
    ctx.config.writeTieBreaks = true;
    WriteKeloIni(ctx);
    std::string text = ReadFile(KeloIniFile());
    EXPECT_EQ(text.find("[FONT]"), std::string::npos);
    EXPECT_NE(text.find("[TIE_BREAK]\nTB_PersoSW0=4\n"), std::string::npos);
    EXPECT_EQ(text.find("[ENVOI_ELO_NATA]"), std::string::npos);

    ctx.config.writeTieBreaks = false;
    ctx.config.GarderEmail = true;
    ctx.config.EnvoiMail = "me@example.org";
    WriteKeloIni(ctx); // the font is left out of one save only
    text = ReadFile(KeloIniFile());
    EXPECT_NE(text.find("[FONT]"), std::string::npos);
    EXPECT_EQ(text.find("[TIE_BREAK]"), std::string::npos);
    EXPECT_NE(text.find("[ENVOI_ELO_NATA]\nEnvoiMail=me@example.org\n\n[UPDATE]"), std::string::npos);
}

TEST_F(KeloIniTest, MissingKeysTakeTheirDefaults) {
    WriteFile(KeloIniFile(), "[LANGUAGE]\nLanguageSYS=fr\n\n"
                             "[FILES]\nPlayerPathFile=/p.sqlite\nFidePathFile=/f.sqlite\nKeloPathDir=\n\n"
                             "[DIVERS]\nNbFiches=-3\nCsvSep=\n\n"
                             "[TIE_BREAK]\nTB_PersoSW0=99\nTB_PersoSW1=11\n\n"
                             "[UPDATE]\nUpdateDate=2023-12-31\nUpdateLastKeloSetup=Kelo_Setup.exe\n");
    ctx.config.TB_PersoRR = {TB_ARO, TB_ARO, TB_ARO, TB_ARO, TB_ARO};
    ASSERT_TRUE(ReadKeloIni(ctx));

    KeloIni expected;
    expected.LanguageKELO = "fr";
    expected.PlayerPathFile = "/p.sqlite";
    expected.FidePathFile = "/f.sqlite";
    expected.TB_PersoSW[1] = TB_PERFORMANCE; // TB_PersoSW0=99 names no tie-break: the current one stays
    expected.TB_PersoRR = {TB_ARO, TB_ARO, TB_ARO, TB_ARO, TB_ARO};
    expected.update.year = 2023;
    expected.update.month = 12;
    expected.update.day = 31;
    expected.update.LastKeloSetup = "Kelo_Setup.exe";
    expected.update.programMajor = 6;
    expected.update.programMinor = 34;
    EXPECT_EQ(ctx.config, expected);
    EXPECT_TRUE(home.prompter.shown.empty());
}

TEST_F(KeloIniTest, EmptyDatabasesAskForTheOptions) {
    const struct {
        const char* files;
        std::vector<std::string> messages;
    } cases[] = {
        {"PlayerPathFile=/p\nFidePathFile=/f\n", {}},
        {"FidePathFile=/f\n", {"_OPTIONS_BASES_EMPTY"}},
        {"PlayerPathFile=/p\n", {"_OPTIONS_DIR_EMPTY"}},
        {"", {"_OPTIONS_BASES_EMPTY", "_OPTIONS_DIR_EMPTY"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files);
        home.prompter.shown.clear();
        WriteFile(KeloIniFile(), std::string("[LANGUAGE]\nLanguageSYS=fr\n[FILES]\n") + c.files);
        ASSERT_TRUE(ReadKeloIni(ctx));
        EXPECT_EQ(home.prompter.ShownKeys(), c.messages);
        EXPECT_EQ(ctx.config.optionsIncomplete, !c.messages.empty());
        for (const Message& m : home.prompter.shown) {
            EXPECT_EQ(m.icon, Icon::Warning);
            EXPECT_EQ(m.caption, "Kelo");
        }
    }
}

TEST_F(KeloIniTest, FirstRunSetsUpTheFoldersAndIsRemembered) {
    WriteFile(KeloIniFile(), "[FILES]\nPlayerPathFile=/never/read.sqlite\n");
    ASSERT_TRUE(ReadKeloIni(ctx));
    EXPECT_TRUE(ctx.config.firstRun);
    EXPECT_EQ(ctx.config.KeloPathDir, "KeloTournois/");
    EXPECT_EQ(ctx.config.HtmlPathDir, "Html/");
    EXPECT_EQ(ctx.config.PlayerPathFile, "");
    EXPECT_TRUE(fs::is_directory(home.data() / "KeloTournois"));
    EXPECT_TRUE(fs::is_directory(home.data() / "Html"));
    EXPECT_TRUE(home.prompter.shown.empty());

    ctx.config = KeloIni{};
    ASSERT_TRUE(ReadKeloIni(ctx));
    EXPECT_FALSE(ctx.config.firstRun);
    EXPECT_EQ(ctx.config.LanguageKELO, "fr");
    EXPECT_EQ(ctx.config.KeloPathDir, "KeloTournois/");
    EXPECT_EQ(ctx.TournamentsFolder(), home.data() / "KeloTournois/");
}

TEST_F(KeloIniTest, NoLanguageFileEndsTheReading) {
    fs::remove(home.data() / "Kelo.Lang.fr.ini");
    EXPECT_FALSE(ReadKeloIni(ctx));
    EXPECT_FALSE(fs::exists(KeloIniFile()));
}

TEST_F(KeloIniTest, AFailedWriteLeavesTheOldFile) {
    WriteFile(KeloIniFile(), "old");
    {
        const test::FileSizeLimit full(10);
        WriteKeloIni(ctx);
    }
    EXPECT_EQ(ReadFile(KeloIniFile()), "old");
}

void SetLastWrite(const fs::path& file, int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    const auto system = std::chrono::system_clock::from_time_t(std::mktime(&local));
    fs::last_write_time(file, std::chrono::file_clock::from_sys(system));
}

TEST_F(KeloIniTest, BackupIsNamedAfterTheMiddleNameAndTheModificationTime) {
    SetLastWrite(home.data() / "Kelo.Http.ini", 2023, 3, 4, 5, 6);
    ASSERT_TRUE(BackupIni(ctx, "Kelo.Http.ini"));
    const fs::path copy = home.data() / "Backup" / "Kelo.Http.20230304-0506.ini";
    EXPECT_EQ(ReadFile(copy), ReadFile(home.data() / "Kelo.Http.ini"));

    EXPECT_FALSE(BackupIni(ctx, "Kelo.Clubs.ini"));
}

TEST(AdminCodeTest, OnlyTheCodeOfTheStoredHashMatches) {
    const std::string stored = HashAdminCode("hall-2026");
    EXPECT_EQ(stored.size(), 64u);
    EXPECT_EQ(stored.find("hall-2026"), std::string::npos);
    EXPECT_TRUE(MatchesAdminCode("hall-2026", stored));
    EXPECT_FALSE(MatchesAdminCode("hall-2027", stored));
    EXPECT_FALSE(MatchesAdminCode("", stored));
    EXPECT_FALSE(MatchesAdminCode("", "")) << "no code configured: nothing matches";
    EXPECT_FALSE(MatchesAdminCode("hall-2026", stored.substr(0, 63)));
}

} // namespace
} // namespace kelo
