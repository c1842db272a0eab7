// The language file format, the look-up and the menu labels.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "base/Language.h"
#include "commands/MenuTree.h"
#include "base/Translator.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

TranslationTable TableOf(const std::string& text) {
    std::istringstream in(text);
    TranslationTable table;
    table.Load(in);
    return table;
}

TEST(LanguageFileFormat, EntriesCommentsContinuationsAndEscapes) {
    struct Case {
        const char* name;
        std::string file;
        std::string key;
        std::string text; // "" with a key: the key is absent
    };
    const Case cases[] = {
        {"comment after the text", "_OK = Yes // the answer\n", "_OK", "Yes"},
        {"continuation", "_A=first&&\nsecond\n", "_A", "first\r second"},
        {"continuation line cut at its comment", "_A=one&&\n  two // x\n", "_A", "one\r two"},
        {"two continuations", "_A=a&&\nb&&\nc\n", "_A", "a\r b\r c"},
        {"&& as the first character joins nothing", "_A=&&x\n", "_A", "&&x"},
        {"escape", "_A=a\\nb\n", "_A", "a\r b"},
        {"escape of any character", "_A=a\\tb\\\\c\n", "_A", "a\r b\r c"},
        {"CRLF line ends", "_A=text\r\n_B=other\r\n", "_B", "other"},
        {"only the first = splits", "_A = x = y\n", "_A", "x = y"},
        {"section headers are no entries", "[SECTION]\n_A=1\n", "_A", "1"},
        {"a line starting with = is no entry", "=_A\n", "=_A", ""},
        {"a line starting with a letter is no entry", "A_=1\n", "A_", ""},
        {"a line without = is no entry", "_A text\n", "_A text", ""},
        {"blank text", "_A=\n", "_A", ""},
    };
    for (const Case& c : cases) {
        const TranslationTable table = TableOf(c.file);
        const bool expectPresent = !c.text.empty() || std::string(c.name) == "blank text";
        EXPECT_EQ(table.Has(c.key), expectPresent) << c.name;
        if (expectPresent) {
            EXPECT_EQ(table.Lookup(c.key), c.text) << c.name;
        }
    }
}

TEST(LanguageFileFormat, LongLinesAreReadInPiecesOf511) {
    const std::string longText(600, 'x');
    const TranslationTable table = TableOf("_A=" + longText + "\n_B=2\n");
    EXPECT_EQ(table.Lookup("_A"), std::string(511 - 3, 'x'));
    EXPECT_EQ(table.Lookup("_B"), "2");
}

TEST(Translate, MissingKeysShowTheKeyAndResultsStayValid) {
    Translator tr;
    EXPECT_EQ(tr.Translate("_NOTHING_LOADED"), "_NOTHING_LOADED");
    std::istringstream in("_Z=last\n_A=first\n_M=middle\n");
    tr.texts().Load(in);
    EXPECT_EQ(tr.Translate("_A"), "first");
    EXPECT_EQ(tr.Translate("_M"), "middle");
    EXPECT_EQ(tr.Translate("_Z"), "last");
    EXPECT_EQ(tr.Translate("_MISSING"), "_MISSING");
    EXPECT_EQ(tr.TranslateWithText("_A", "extra"), "first extra");
    std::vector<std::string> held;
    for (int i = 0; i < 11; ++i) held.push_back(tr.Translate("_A"));
    EXPECT_EQ(held.front(), "first") << "a result is the caller's own: later look-ups never change it";
    EXPECT_EQ(tr.Tooltip("_A"), "_A") << "tooltips are a table of their own";
}

TEST(SystemLanguage, ComesFromTheLocaleVariablesInOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* code;
    };
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "pt_PT.UTF-8"}}, "fr"},
        {{{"LANG", "nl_BE.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, "en"},
        {{{"LANG", "nl_BE.UTF-8"}, {"LC_ALL", "es_ES"}, {"LC_MESSAGES", "en_GB"}}, "es"},
        {{{"LANG", "it_IT"}, {"LC_ALL", ""}}, "it"},
        {{{"LANG", "C"}}, "fr"},
        {{}, "fr"},
    };
    for (const Case& c : cases) {
        const EnvLookup env = [&c](const char* name) -> std::optional<std::string> {
            const auto found = c.env.find(name);
            return found == c.env.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        EXPECT_EQ(DetectSystemLanguage(env), c.code);
    }
}

TEST(LanguageFiles, FoundInTheDataFolderElseCopiedFromTheInstalledOnes) {
    test::TestHome home;
    Context& ctx = *home.ctx;
    test::WriteFile(home.data() / "Languages" / "Kelo.Lang.nl.ini", "_JA=Ja\n");
    test::WriteFile(home.data() / "Languages" / "Kelo.Tooltip.nl.ini", "_TT_JA=Zeg ja\n");
    ctx.config.LanguageSYS = "nl";
    ctx.config.LanguageKELO = "";
    ASSERT_TRUE(SetUpLanguage(ctx));
    EXPECT_EQ(ctx.config.LanguageKELO, "nl");
    EXPECT_EQ(ctx.Translate("_JA"), "Ja");
    EXPECT_EQ(ctx.translator.Tooltip("_TT_JA"), "Zeg ja");
    EXPECT_TRUE(std::filesystem::exists(home.data() / "Kelo.Lang.nl.ini"));

    // The copy in the data folder is the user's: it wins over the installed one.
    test::WriteFile(home.data() / "Kelo.Lang.nl.ini", "_JA=Jawel\n");
    ASSERT_TRUE(LoadLanguage(ctx));
    EXPECT_EQ(ctx.Translate("_JA"), "Jawel");
}

TEST(LanguageFiles, NoFileAnywhereIsReportedAndShowsKeys) {
    test::TestHome home;
    Context& ctx = *home.ctx;
    ctx.config.LanguageKELO = "de";
    EXPECT_FALSE(LoadLanguage(ctx));
    ASSERT_EQ(home.prompter.shown.size(), 1u);
    EXPECT_EQ(home.prompter.shown[0].caption, "Open Error");
    EXPECT_NE(home.prompter.shown[0].text.find("Kelo.Lang.de.ini"), std::string::npos);
    EXPECT_EQ(ctx.Translate("_JA"), "_JA");
}

TEST(LanguageFiles, AnUnknownLanguageCodeNeverBecomesAPath) {
    test::TestHome home;
    Context& ctx = *home.ctx;
    test::WriteFile(home.data() / "Languages" / "Kelo.Lang.fr.ini", "_OUI=Oui\n");
    ctx.config.LanguageKELO = "../../etc/x";
    ASSERT_TRUE(LoadLanguage(ctx));
    EXPECT_EQ(ctx.Translate("_OUI"), "Oui");
}

TEST(MenuLabels, NumberedByPlaceSkippingSeparators) {
    MenuItem bar{0, "", {{0, "File", {{1, "New", {}}, {}, {2, "Open", {}}, {0, "Import", {{3, "Csv", {}}, {}, {4, "Trf", {}}}}}},
                         {},
                         {0, "Help", {{5, "About", {}}}}}};
    EXPECT_EQ(MenuKeys(bar), (std::vector<std::string>{"_MENU_01", "_MENU_01.01", "_MENU_01.02", "_MENU_01.03",
                                                       "_MENU_01.03.01", "_MENU_01.03.02", "_MENU_02",
                                                       "_MENU_02.01"}));
    Translator tr;
    std::istringstream in("_MENU_01=Fichier\n_MENU_01.02=Ouvrir\n_MENU_01.03.02=TRF\n_MENU_02.01=A propos\n");
    tr.texts().Load(in);
    TranslateMenu(bar, tr);
    EXPECT_EQ(bar.items[0].label, "Fichier");
    EXPECT_EQ(bar.items[0].items[2].label, "Ouvrir");
    EXPECT_EQ(bar.items[0].items[2].id, 2) << "the item keeps its command";
    EXPECT_EQ(bar.items[0].items[3].items[2].label, "TRF");
    EXPECT_EQ(bar.items[0].items[0].label, "_MENU_01.01") << "a missing key shows the key";
    EXPECT_TRUE(bar.items[1].separator());
    EXPECT_EQ(bar.items[2].items[0].label, "A propos");
}

TEST(MenuLabels, TheNewAsItemIsTheSecondOfTheFirstMenu) {
    const MenuItem bar = MainMenu();
    EXPECT_EQ(bar.items[0].items[1].id, 32783);
}

} // namespace
} // namespace kelo
