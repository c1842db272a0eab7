#include "cli/CliPrompter.h"

#include <istream>
#include <ostream>

#include "model/Encoding.h"

namespace kelo::cli {
namespace {

std::string OneLine(const std::string& cp1252) {
    std::string text = Cp1252ToUtf8(cp1252);
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// A report (a title, a blank line, then lines laid out in columns) keeps its lines.
bool IsReport(const std::string& text) { return text.find("\r\n\r\n") != std::string::npos; }

std::string Lines(const std::string& cp1252) {
    std::string text;
    for (char c : Cp1252ToUtf8(cp1252))
        if (c != '\r') text += c;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

void CliPrompter::Show(const Message& message) {
    if (IsReport(message.text))
        err_ << message.key << ":\n" << Lines(message.text) << '\n';
    else
        err_ << message.key << ": " << OneLine(message.text) << '\n';
}

Answer CliPrompter::Ask(const Message& question, Buttons buttons) {
    err_ << question.key << ": " << OneLine(question.text);
    if (preset_ != PresetAnswer::None) {
        const bool yes = preset_ == PresetAnswer::Yes;
        err_ << (yes ? " [yes]" : " [no]") << '\n';
        return yes ? Answer::Yes : Answer::No;
    }
    if (!interactive_) {
        err_ << " [no]\n";
        return Answer::No;
    }
    err_ << (buttons == Buttons::YesNoCancel ? " [y/n/c] " : " [y/n] ") << std::flush;
    std::string reply;
    std::getline(in_, reply);
    if (!reply.empty() && (reply[0] == 'y' || reply[0] == 'Y' || reply[0] == 'o' || reply[0] == 'O' ||
                           reply[0] == 'j' || reply[0] == 'J'))
        return Answer::Yes;
    if (buttons == Buttons::YesNoCancel && !reply.empty() && (reply[0] == 'c' || reply[0] == 'C'))
        return Answer::Cancel;
    return Answer::No;
}

// Without a window the address is printed for the user to open.
bool CliPrompter::OpenInBrowser(const std::string& pathOrUrl) {
    err_ << "open: " << pathOrUrl << '\n';
    return true;
}

} // namespace kelo::cli
