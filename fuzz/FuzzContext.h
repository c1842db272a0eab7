#pragma once
// A context for the import targets: no data folder, no databases, messages dropped.

#include "base/Clock.h"
#include "base/Context.h"

namespace kelo::fuzz {

class SilentPrompter final : public Prompter {
  public:
    void Show(const Message&) override {}
    Answer Ask(const Message&, Buttons) override { return Answer::No; }
    std::optional<std::string> ChooseOpenFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> ChooseSaveFile(const FileChoice&) override { return std::nullopt; }
    bool OpenInBrowser(const std::string&) override { return true; }
};

inline Context& ImportContext() {
    static SilentPrompter prompter;
    static FixedClock clock({2024, 1, 15, 14, 5, 9});
    static Context ctx(Folders{"/nonexistent-kelo-fuzz", "/nonexistent-kelo-fuzz"}, prompter, clock, 1, 7u);
    return ctx;
}

inline void Check(bool condition) {
    if (!condition) __builtin_trap();
}

} // namespace kelo::fuzz
