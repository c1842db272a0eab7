#include "commands/Shortcuts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/SafeWrite.h"
#include "base/TextFiles.h"
#include "commands/CommandIds.h"
#include "model/TextUtil.h"

namespace kelo {
namespace {

constexpr const char* kSection = "[Raccourcis]";
constexpr const char* kRemoved = "---";

void Collect(const MenuItem& menu, int level, std::vector<ShortcutEntry>& entries) {
    for (const MenuItem& item : menu.items) {
        if (item.separator()) continue;
        if (item.id == 0) {
            Collect(item, level + 1, entries);
            continue;
        }
        ShortcutEntry entry;
        entry.Cmd = item.label;
        entry.niv = level;
        entry.id = item.id;
        const auto& defaults = DefaultShortcuts();
        const auto found = std::find_if(defaults.begin(), defaults.end(),
                                        [&item](const DefaultShortcut& d) { return d.id == item.id; });
        if (found != defaults.end()) {
            entry.Racc = found->text;
            entry.iAccel = static_cast<int>(found - defaults.begin());
        }
        entries.push_back(std::move(entry));
    }
}

std::vector<std::string_view> Pieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

bool Redefined(const ShortcutEntry& e) { return !e.NewA.empty() || e.del != 0; }

void Assign(ShortcutEntry& e, std::string_view key, std::string value) {
    if (key == "Cmd")
        e.Cmd = std::move(value);
    else if (key == "Racc")
        e.Racc = std::move(value);
    else if (key == "NewA")
        e.NewA = value == kRemoved ? std::string() : std::move(value);
    else if (key == "del")
        e.del = LeadingInt(value) != 0 ? 1 : 0;
    else if (key == "niv")
        e.niv = LeadingInt(value);
    else if (key == "id")
        e.id = LeadingInt(value);
    else if (key == "iAccel")
        e.iAccel = LeadingInt(value);
}

ShortcutEntry ParseLine(std::string_view line) {
    ShortcutEntry e;
    for (const std::string_view piece : Pieces(line, '\t')) {
        const std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos) continue;
        Assign(e, Trim(piece.substr(0, eq)), std::string(Trim(piece.substr(eq + 1))));
    }
    return e;
}

} // namespace

std::string ShortcutEntry::Current() const {
    if (del != 0) return {};
    return NewA.empty() ? Racc : NewA;
}

const std::vector<DefaultShortcut>& DefaultShortcuts() {
    using namespace command;
    static const std::vector<DefaultShortcut> shortcuts = {
        {NEW, "Ctrl+N"},        {OPEN, "Ctrl+O"},
        {SAVE, "Ctrl+S"},       {PRINT, "Ctrl+P"},
        {APP_EXIT, "Alt+F4"},   {TOURNAMENT_SETTINGS, "Ctrl+T"},
        {PLAYER_ADD, "Ctrl+J"}, {DATABASE_SEARCH, "Ctrl+B"},
        {PAIRING, "F9"},        {PAIRING_VIEW, "Ctrl+R"},
        {STANDINGS, "F5"},      {LIST_HTML, "Ctrl+H"},
        {SELECTION, "Ctrl+F"},  {OPTIONS, "Ctrl+Alt+O"},
    };
    return shortcuts;
}

const std::vector<KeyName>& ShortcutKeyNames() {
    static const std::vector<KeyName> names = [] {
        std::vector<KeyName> all;
        static const char* const kFunctionKeys[] = {"F2", "F3", "F4",  "F5",  "F6", "F7",
                                                    "F8", "F9", "F10", "F11", "F12"};
        for (int i = 0; i < 11; ++i)
            all.push_back({kFunctionKeys[i], 113 + i});
        const KeyName others[] = {{"TAB", 9},   {"RET", 13},   {"ESC", 27},   {"INS", 45},  {"DEL", 46},   {"HOME", 36},
                                  {"END", 35},  {"PGUP", 33},  {"PGDWN", 34}, {"HELP", 47}, {"PRINT", 42}, {"BKSP", 8},
                                  {"LEFT", 37}, {"RIGHT", 39}, {"UP", 38},    {"DOWN", 40}};
        all.insert(all.end(), std::begin(others), std::end(others));
        return all;
    }();
    return names;
}

std::optional<std::string> ShortcutText(bool ctrl, bool alt, bool shift, std::string_view key) {
    std::string name;
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])) != 0) {
        name = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    } else {
        const auto& names = ShortcutKeyNames();
        const auto found = std::find_if(names.begin(), names.end(), [key](const KeyName& k) { return key == k.name; });
        if (found == names.end()) return std::nullopt;
        name = found->name;
    }
    return std::string(ctrl ? "Ctrl+" : "") + (alt ? "Alt+" : "") + (shift ? "Shft+" : "") + name;
}

std::vector<ShortcutEntry> BuildShortcutEntries(const MenuItem& bar) {
    std::vector<ShortcutEntry> entries;
    for (const MenuItem& top : bar.items)
        Collect(top, 1, entries);
    return entries;
}

std::string FormatShortcutsFile(const std::vector<ShortcutEntry>& entries) {
    std::string text;
    for (const ShortcutEntry& e : entries) {
        if (!Redefined(e)) continue;
        const std::string newA = e.NewA.empty() ? kRemoved : e.NewA;
        text += Format("Cmd=%-22.22s\tRacc=%-22.22s\tNewA=%-22.22s\tdel=%d\tniv=%2d\tid=%5d\tiAccel=%2d\n",
                       e.Cmd.c_str(), e.Racc.c_str(), newA.c_str(), e.del, e.niv, e.id, e.iAccel);
    }
    return text.empty() ? text : std::string(kSection) + "\n" + text;
}

std::vector<ShortcutEntry> ParseShortcutsFile(std::string_view text) {
    std::vector<ShortcutEntry> entries;
    for (std::string_view line : Pieces(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (Trim(line).empty() || Trim(line) == kSection) continue;
        ShortcutEntry e = ParseLine(line);
        if (e.id != 0) entries.push_back(std::move(e));
    }
    return entries;
}

void MergeShortcuts(std::vector<ShortcutEntry>& entries, const std::vector<ShortcutEntry>& fromFile) {
    for (const ShortcutEntry& user : fromFile) {
        const auto found =
            std::find_if(entries.begin(), entries.end(), [&user](const ShortcutEntry& e) { return e.id == user.id; });
        if (found == entries.end()) continue;
        found->NewA = user.NewA;
        found->del = user.del;
    }
}

bool LoadShortcuts(const Context& ctx, std::vector<ShortcutEntry>& entries) {
    const auto path = ctx.folders.DataFile(kShortcutsFile);
    if (!FileExists(path)) return false;
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    MergeShortcuts(entries, ParseShortcutsFile(text));
    return true;
}

// ---- The dialog ----

ShortcutsForm::ShortcutsForm(Context& ctx, std::vector<ShortcutEntry> entries)
    : ctx_(ctx), entries_(std::move(entries)) {
    ctx_.trace.Trace("CRaccourcis::OnInitDialog", "");
}

bool ShortcutsForm::Assign(std::size_t row, bool ctrl, bool alt, bool shift, std::string_view key) {
    ctx_.trace.Trace("CRaccourcis::OnBnClickedAssign", "");
    if (row >= entries_.size()) return false;
    const std::string typed(Trim(key));
    if (typed.empty()) {
        ctx_.Tell("_RAC_ERROR_01", Icon::Warning);
        return false;
    }
    const std::optional<std::string> text = ShortcutText(ctrl, alt, shift, typed);
    if (!text) {
        ctx_.Tell("_RAC_ERROR_02", Icon::Warning);
        return false;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i == row || entries_[i].Current() != *text) continue;
        const std::string question =
            Format("%s %s (%s)\n%s", ctx_.Translate("_RAC_ERROR_03").c_str(), entries_[i].Cmd.c_str(), text->c_str(),
                   ctx_.Translate("_RAC_ERROR_04").c_str());
        if (ctx_.Ask("_RAC_ERROR_03", question, Buttons::YesNo) != Answer::Yes) return false;
        // One key runs one command: the other command gives it up.
        entries_[i].NewA.clear();
        entries_[i].del = 1;
    }
    entries_[row].NewA = *text;
    entries_[row].del = 0;
    changed_ = true;
    return true;
}

void ShortcutsForm::Delete(std::size_t row) {
    ctx_.trace.Trace("CRaccourcis::OnBnClickedDelete", "");
    if (row >= entries_.size()) return;
    entries_[row].NewA.clear();
    entries_[row].del = 1;
    changed_ = true;
}

void ShortcutsForm::Restore(std::size_t row) {
    ctx_.trace.Trace("CRaccourcis::OnBnClickedRestore", "");
    if (row >= entries_.size()) return;
    entries_[row].NewA.clear();
    entries_[row].del = 0;
    changed_ = true;
}

void ShortcutsForm::ResetAll() {
    ctx_.trace.Trace("CRaccourcis::OnBnClickedResetall", "");
    for (ShortcutEntry& e : entries_) {
        e.NewA.clear();
        e.del = 0;
    }
    fullReset_ = changed_ = true;
}

// A full reset followed by new choices keeps those choices: the file holds
// whatever is still redefined, and goes when nothing is.
bool ShortcutsForm::Ok() {
    ctx_.trace.Trace("CRaccourcis::OnBnClickedOk", "");
    if (!changed_) return false;
    const auto path = ctx_.folders.DataFile(kShortcutsFile);
    const std::string text = FormatShortcutsFile(entries_);
    std::error_code ec;
    if (text.empty()) {
        std::filesystem::remove(path, ec);
    } else if (const WriteError error = ReplaceFile(path, text); error.code != 0) {
        ReportOpenError(ctx_, path, error.code);
    }
    return true;
}

void ShortcutsForm::Cancel() { ctx_.trace.Trace("CRaccourcis::OnBnClickedCancel", ""); }

} // namespace kelo
