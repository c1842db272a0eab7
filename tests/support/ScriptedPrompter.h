#pragma once
// A prompter for tests: records every message and replays prepared answers.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/Prompter.h"

namespace kelo::test {

class ScriptedPrompter final : public Prompter {
public:
    void Show(const Message& message) override { shown.push_back(message); }
    Answer Ask(const Message& question, Buttons buttons) override {
        asked.push_back(question);
        if (answers.empty()) return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> ChooseOpenFile(const FileChoice& choice) override { return NextFile(choice); }
    std::optional<std::string> ChooseSaveFile(const FileChoice& choice) override { return NextFile(choice); }
    bool OpenInBrowser(const std::string& path) override {
        opened.push_back(path);
        return browserOpens;
    }

    // The keys of every message shown, in order.
    [[nodiscard]] std::vector<std::string> ShownKeys() const {
        std::vector<std::string> keys;
        for (const auto& m : shown) keys.push_back(m.key);
        return keys;
    }

    std::vector<Message> shown;
    std::vector<Message> asked;
    std::vector<FileChoice> fileChoices;
    std::vector<std::string> opened;
    bool browserOpens = true;
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> files;

private:
    std::optional<std::string> NextFile(const FileChoice& choice) {
        fileChoices.push_back(choice);
        if (files.empty()) return std::nullopt;
        auto f = files.front();
        files.pop_front();
        return f;
    }
};

} // namespace kelo::test
