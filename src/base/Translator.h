#pragma once
// The translation tables: texts and tooltips looked up by key in the language files.

#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelo {

// One table of (key, text) pairs, sorted by key in byte order after loading.
class TranslationTable {
public:
    // Reads every entry of a language file (see ParseLanguageLines); replaces the table.
    void Load(std::istream& in);
    void Clear() { entries_.clear(); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    // The text of the key, or the key itself when it is absent.
    [[nodiscard]] std::string Lookup(std::string_view key) const;
    [[nodiscard]] bool Has(std::string_view key) const;
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// The entries of a language file in file order: lines that start with "_" and
// hold "=", with "//" comments, "&&" continuations and backslash escapes applied.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> ParseLanguageLines(std::istream& in);

class Translator {
public:
    [[nodiscard]] std::string Translate(std::string_view key) const { return texts_.Lookup(key); }
    [[nodiscard]] std::string TranslateWithText(std::string_view key, std::string_view extra) const;
    [[nodiscard]] std::string Tooltip(std::string_view key) const { return tooltips_.Lookup(key); }

    TranslationTable& texts() { return texts_; }
    TranslationTable& tooltips() { return tooltips_; }
    [[nodiscard]] const TranslationTable& texts() const { return texts_; }
    void FreeTables() {
        texts_.Clear();
        tooltips_.Clear();
    }

    std::string languageFile; // the file the texts came from, shown in the About box

private:
    TranslationTable texts_;
    TranslationTable tooltips_;
};

} // namespace kelo
