// The shortcuts file on arbitrary bytes: read, merged into the menu's entries,
// written back and read again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/MenuTree.h"
#include "commands/Shortcuts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const std::vector<kelo::ShortcutEntry> menu = kelo::BuildShortcutEntries(kelo::MainMenu());
    std::vector<kelo::ShortcutEntry> entries = menu;
    kelo::MergeShortcuts(entries, kelo::ParseShortcutsFile(text));
    const std::string written = kelo::FormatShortcutsFile(entries);
    (void)kelo::ParseShortcutsFile(written);
    for (const kelo::ShortcutEntry& e : entries)
        (void)e.Current();
    return 0;
}
