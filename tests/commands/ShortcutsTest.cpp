// Keyboard shortcuts: their text, the file of the user's choices and the dialog's buttons.

#include <gtest/gtest.h>

#include <filesystem>

#include "commands/CommandIds.h"
#include "commands/Shortcuts.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

TEST(ShortcutTextTest, ModifiersInOrderThenTheKey) {
    struct Case {
        bool ctrl, alt, shift;
        const char* key;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {true, false, true, "F5", "Ctrl+Shft+F5"},
        {false, true, false, "p", "Alt+P"},
        {true, true, true, "7", "Ctrl+Alt+Shft+7"},
        {false, false, false, "PGDWN", "PGDWN"},
        {true, false, false, "F1", std::nullopt}, // the names start at F2
        {true, false, false, "é", std::nullopt},
        {true, false, false, "pgup", std::nullopt}, // names are written in capitals
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortcutText(c.ctrl, c.alt, c.shift, c.key), c.text) << c.key;
}

// The menu bar with two commands that have shortcuts of the program and one without.
MenuItem Bar() {
    return MenuItem{0,
                    "",
                    {MenuItem{0,
                              "File",
                              {MenuItem{command::NEW, "New", {}}, MenuItem{command::SAVE, "Save", {}},
                               MenuItem{0, "Export", {MenuItem{command::EXPORT_PGN, "PGN", {}}}}}}}};
}

class ShortcutsFormTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return home.data() / kShortcutsFile; }
    test::TestHome home;
};

TEST_F(ShortcutsFormTest, EntriesComeFromTheMenuWithTheirLevelAndTheProgramsShortcut) {
    const auto entries = BuildShortcutEntries(Bar());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Current(), "Ctrl+N");
    EXPECT_EQ(entries[0].niv, 1);
    EXPECT_EQ(entries[2].Cmd, "PGN");
    EXPECT_EQ(entries[2].niv, 2);
    EXPECT_EQ(entries[2].iAccel, -1);
}

TEST_F(ShortcutsFormTest, TypedKeysAreCheckedAndATakenShortcutIsAskedFor) {
    ShortcutsForm form(*home.ctx, BuildShortcutEntries(Bar()));
    EXPECT_FALSE(form.Assign(2, true, false, false, " "));
    EXPECT_FALSE(form.Assign(2, true, false, false, "ENTER"));
    EXPECT_EQ(home.prompter.ShownKeys(), (std::vector<std::string>{"_RAC_ERROR_01", "_RAC_ERROR_02"}));
    EXPECT_FALSE(form.Assign(2, true, false, false, "S")); // Save has it: No keeps everything
    EXPECT_EQ(form.Entries()[1].Current(), "Ctrl+S");
    EXPECT_EQ(form.Entries()[2].Current(), "");
    home.prompter.answers.push_back(Answer::Yes);
    EXPECT_TRUE(form.Assign(2, true, false, false, "S"));
    EXPECT_EQ(form.Entries()[2].Current(), "Ctrl+S");
    EXPECT_EQ(form.Entries()[1].Current(), ""); // one key, one command
    ASSERT_EQ(home.prompter.asked.size(), 2u);
    EXPECT_NE(home.prompter.asked[1].text.find("Save (Ctrl+S)"), std::string::npos);
}

TEST_F(ShortcutsFormTest, OkWritesTheChangedLinesAndTheyComeBack) {
    ShortcutsForm form(*home.ctx, BuildShortcutEntries(Bar()));
    form.Delete(0);
    ASSERT_TRUE(form.Assign(2, false, true, false, "x"));
    EXPECT_TRUE(form.Ok());
    const std::string text = test::ReadFile(File());
    EXPECT_EQ(text.substr(0, 13), "[Raccourcis]\n");
    EXPECT_NE(text.find("Cmd=New                   \tRacc=Ctrl+N                \tNewA=---                   "
                        "\tdel=1\tniv= 1\tid=32781\tiAccel= 0\n"),
              std::string::npos);
    EXPECT_NE(text.find("NewA=Alt+X"), std::string::npos);
    EXPECT_EQ(text.find("Save"), std::string::npos); // unchanged commands are not written

    auto entries = BuildShortcutEntries(Bar());
    ASSERT_TRUE(LoadShortcuts(*home.ctx, entries));
    EXPECT_EQ(entries[0].Current(), "");
    EXPECT_EQ(entries[1].Current(), "Ctrl+S");
    EXPECT_EQ(entries[2].Current(), "Alt+X");
}

TEST_F(ShortcutsFormTest, OnlyUnchangedCommandsLeaveNoFile) {
    test::WriteFile(File(), "[Raccourcis]\nCmd=New\tRacc=Ctrl+N\tNewA=Ctrl+M\tdel=0\tniv= 1\tid=32781\tiAccel= 0\n");
    auto entries = BuildShortcutEntries(Bar());
    LoadShortcuts(*home.ctx, entries);
    ShortcutsForm form(*home.ctx, entries);
    form.Restore(0);
    EXPECT_TRUE(form.Ok());
    EXPECT_FALSE(std::filesystem::exists(File()));

    ShortcutsForm untouched(*home.ctx, entries);
    EXPECT_FALSE(untouched.Ok()); // nothing changed, nothing written
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(ShortcutsFormTest, ResetAllThenAChoiceKeepsOnlyThatChoice) {
    ShortcutsForm form(*home.ctx, BuildShortcutEntries(Bar()));
    form.Delete(0);
    form.ResetAll();
    ASSERT_TRUE(form.Assign(2, false, false, false, "F7"));
    form.Ok();
    const auto lines = ParseShortcutsFile(test::ReadFile(File()));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].id, command::EXPORT_PGN);
    EXPECT_EQ(lines[0].NewA, "F7");
}

TEST(ShortcutsFileTest, DamagedLinesAreSkipped) {
    const auto entries =
        ParseShortcutsFile("[Raccourcis]\r\ngarbage\r\nid=abc\tNewA=F2\r\nCmd=X\tid=32784\tNewA=F3\tdel=1\r\n\xff\xfe");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, 32784);
    EXPECT_EQ(entries[0].NewA, "F3");
}

} // namespace
} // namespace kelo
