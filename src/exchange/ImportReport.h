#pragma once
// The report of an import: a header of column titles, then one line per event
// (a field corrected or ignored, or a message), each with its file line. Field
// lines and warnings leave the import going; an error abandons it.

#include <string>
#include <string_view>
#include <vector>

namespace kelo {

class Context;

enum class Severity { Warning, Error };

// One event, by the translation key of its text, so that callers and tests
// can tell which it was in any language.
struct ReportEvent {
    int line = 0;
    std::string key;
    Severity severity = Severity::Warning;
};

class ImportReport {
  public:
    explicit ImportReport(const Context& ctx);

    // Field n of the file with its label, the player's id, the file's value and the
    // database's value, and the action taken.
    void Field(int line, int field, std::string_view labelKey, int id, std::string_view fileText,
               std::string_view baseText, std::string_view key, std::string_view action);
    // The same with one wide text instead of the two values.
    void LongField(int line, int field, std::string_view labelKey, int id, std::string_view text, std::string_view key,
                   std::string_view action);
    // A message of its own (the translation of key, or text when given).
    void Message(int line, std::string_view key, std::string_view action, Severity severity,
                 std::string_view text = {});
    // A line already laid out.
    void Line(int line, std::string_view key, std::string text, Severity severity);

    [[nodiscard]] int Errors() const { return errors_; }
    [[nodiscard]] int Warnings() const { return warnings_; }
    [[nodiscard]] bool HasEvents() const { return !events_.empty(); }
    [[nodiscard]] const std::vector<ReportEvent>& Events() const { return events_; }
    // The whole report, lines ended by "\r\n", code page 1252.
    [[nodiscard]] const std::string& Text() const { return text_; }

  private:
    void Count(int line, std::string_view key, Severity severity);

    const Context& ctx_;
    std::string text_;
    std::vector<ReportEvent> events_;
    int errors_ = 0;
    int warnings_ = 0;
};

} // namespace kelo
