#pragma once
// The command line's prompter: messages on standard error as "KEY: text",
// questions answered by --yes / --no, or on a terminal, or No.

#include <iosfwd>
#include <optional>
#include <string>

#include "base/Prompter.h"

namespace kelo::cli {

enum class PresetAnswer { None, Yes, No };

class CliPrompter final : public Prompter {
public:
    CliPrompter(std::ostream& err, std::istream& in, bool interactive, PresetAnswer preset)
        : err_(err), in_(in), interactive_(interactive), preset_(preset) {}

    void Show(const Message& message) override;
    Answer Ask(const Message& question, Buttons buttons) override;
    // Files come from the arguments: a file dialog has nothing to offer here.
    std::optional<std::string> ChooseOpenFile(const FileChoice&) override { return std::nullopt; }
    std::optional<std::string> ChooseSaveFile(const FileChoice&) override { return std::nullopt; }
    bool OpenInBrowser(const std::string& pathOrUrl) override;

private:
    std::ostream& err_;
    std::istream& in_;
    bool interactive_;
    PresetAnswer preset_;
};

} // namespace kelo::cli
