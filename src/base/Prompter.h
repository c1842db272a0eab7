#pragma once
// The one way the core talks to the user: messages, questions, file choices.
// The window, the command line and the tests each implement it.

#include <optional>
#include <string>

namespace kelo {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

// A message keeps its translation key beside its text so that callers and
// tests can tell which message it was in any language. Texts are code page 1252.
struct Message {
    std::string key;
    std::string text;
    std::string caption = "Kelo";
    Icon icon = Icon::Information;
};

struct FileChoice {
    std::string folder;       // where the dialog starts
    std::string proposed;     // proposed path or name
    std::string filterName;   // "Kelo Files"
    std::string filterPattern; // "*.kelo;*.kbak"
};

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void Show(const Message& message) = 0;
    virtual Answer Ask(const Message& question, Buttons buttons) = 0;
    // Paths are file-system names (UTF-8); nullopt when the user cancels.
    virtual std::optional<std::string> ChooseOpenFile(const FileChoice& choice) = 0;
    virtual std::optional<std::string> ChooseSaveFile(const FileChoice& choice) = 0;
    // False when no browser could be started for it.
    virtual bool OpenInBrowser(const std::string& pathOrUrl) = 0;
};

} // namespace kelo
