#include "reports/EnglishTables.h"

#include <sstream>

#include "base/Context.h"
#include "base/ModelTexts.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "reports/ReportFile.h"

namespace kelo {

std::optional<TranslationTable> ReadLanguageSection(std::string_view fileText, std::string_view header) {
    std::size_t pos = 0;
    std::optional<std::size_t> start;
    while (pos < fileText.size()) {
        const std::size_t end = std::min(fileText.find('\n', pos), fileText.size());
        const std::string_view line = fileText.substr(pos, end - pos);
        if (start && line.starts_with('[')) {
            fileText = fileText.substr(0, pos);
            break;
        }
        if (!start && Trim(line) == header) start = end;
        pos = end + 1;
    }
    if (!start) return std::nullopt;
    std::istringstream in(std::string(fileText.substr(std::min(*start, fileText.size()))));
    TranslationTable table;
    table.Load(in);
    return table;
}

std::optional<EnglishTables> LoadEnglishTables(Context& ctx, const std::string& caption) {
    const std::filesystem::path path = ctx.folders.data / "Languages" / "Kelo.Lang.en.ini";
    const std::string shown = Utf8ToCp1252ForDisplay(path.string());
    const auto text = ReadWholeFile(path);
    if (!text) {
        ctx.Tell("_LANGUAGE_NOT_FOUND", shown + " " + ctx.Translate("_LANGUAGE_NOT_FOUND"), Icon::Error, caption);
        return std::nullopt;
    }
    EnglishTables tables;
    for (const auto& [header, table] :
         {std::pair{"[CADENCES]", &tables.cadences}, std::pair{"[TIE_BREAK_STRING]", &tables.tieBreaks}}) {
        auto section = ReadLanguageSection(*text, header);
        if (!section) {
            ctx.Tell("_LANGUAGE_NOT_FOUND",
                     Format("%s not found in %s", header, shown.c_str()) + " " + ctx.Translate("_LANGUAGE_NOT_FOUND"),
                     Icon::Error, caption);
            return std::nullopt;
        }
        *table = std::move(*section);
    }
    return tables;
}

std::string EnglishName(const TranslationTable& table, const std::string& key) {
    return table.Has(key) ? table.Lookup(key) : "Unknown";
}

std::string EnglishCadence(const EnglishTables& tables, const TournamentHeader& h) {
    return EnglishName(tables.cadences, CadenceKey(h.StdTournoi, h.Cadence + 1));
}

} // namespace kelo
