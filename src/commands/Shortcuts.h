#pragma once
// The keyboard shortcuts of the menu commands: the program's own, the user's
// redefinitions kept in "Kelo.Raccourcis.ini", and the shortcuts dialog.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Context.h"
#include "commands/MenuTree.h"

namespace kelo {

struct ShortcutEntry {
    std::string Cmd;  // the translated label of the menu item
    std::string Racc; // the program's shortcut, "" when none
    std::string NewA; // the user's shortcut, "" when not redefined
    int del = 0;      // 1: the user removed the shortcut
    int niv = 0;      // level of the item in the menu tree
    int id = 0;       // command identifier
    int iAccel = -1;  // place in the program's shortcut table, -1 when none

    // The shortcut in force: none when removed, else the user's, else the program's.
    [[nodiscard]] std::string Current() const;
};

struct DefaultShortcut {
    int id;
    const char* text;
};
// The program's own shortcuts.
[[nodiscard]] const std::vector<DefaultShortcut>& DefaultShortcuts();

// The key names a shortcut may use besides letters and digits, with their virtual-key codes.
struct KeyName {
    const char* name;
    int virtualKey;
};
[[nodiscard]] const std::vector<KeyName>& ShortcutKeyNames();

// "Ctrl+", "Alt+", "Shft+" in that order, then the key (a letter in capitals).
// nullopt when the key is neither a letter, a digit nor a key name.
[[nodiscard]] std::optional<std::string> ShortcutText(bool ctrl, bool alt, bool shift, std::string_view key);

// One entry per command of the menu bar (labels already translated), in menu order.
[[nodiscard]] std::vector<ShortcutEntry> BuildShortcutEntries(const MenuItem& bar);

// The text of the shortcuts file: the section line, then each entry that is
// redefined or removed; "" when none is.
[[nodiscard]] std::string FormatShortcutsFile(const std::vector<ShortcutEntry>& entries);
// The entries of a shortcuts file's text (unknown keys and damaged lines are skipped).
[[nodiscard]] std::vector<ShortcutEntry> ParseShortcutsFile(std::string_view text);
// Takes the user's choices of the file into the entries, matched by command.
void MergeShortcuts(std::vector<ShortcutEntry>& entries, const std::vector<ShortcutEntry>& fromFile);
// Reads "Kelo.Raccourcis.ini" of the data folder into the entries; false when there is none.
bool LoadShortcuts(const Context& ctx, std::vector<ShortcutEntry>& entries);

// The shortcuts dialog: its entries and buttons; Ok writes or deletes the file.
class ShortcutsForm {
  public:
    ShortcutsForm(Context& ctx, std::vector<ShortcutEntry> entries);

    [[nodiscard]] const std::vector<ShortcutEntry>& Entries() const { return entries_; }
    // Checks the typed key, asks before taking a shortcut from another command.
    bool Assign(std::size_t row, bool ctrl, bool alt, bool shift, std::string_view key);
    void Delete(std::size_t row);
    void Restore(std::size_t row);
    void ResetAll();
    // False when nothing changed (the file is left alone).
    bool Ok();
    void Cancel();

  private:
    Context& ctx_;
    std::vector<ShortcutEntry> entries_;
    bool changed_ = false;
    bool fullReset_ = false;
};

inline constexpr const char* kShortcutsFile = "Kelo.Raccourcis.ini";

} // namespace kelo
