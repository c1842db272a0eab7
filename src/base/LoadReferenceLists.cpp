#include <system_error>

#include "base/Context.h"
#include "base/TextFiles.h"
#include "model/Encoding.h"
#include "base/ClubsCountries.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

struct ListFile {
    std::string_view nameKey;    // translates to the file name
    std::string_view missingKey; // the message when it is missing
    int problemBit;
};

constexpr ListFile kClubFile{"_BASE_CLUBS", "_PAS_DE_FICHIER_CLUBS", kLoadProblemClubs};
constexpr ListFile kCountryFile{"_BASE_COUNTRY", "_PAS_DE_FICHIER_COUNTRY", kLoadProblemCountries};

// Only the last part of the translated name counts: a language file must not
// make the program read outside its data folder.
std::string FileNamePart(std::string_view name) {
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    return name == "." || name == ".." ? std::string() : std::string(name);
}

// Whether the list file can be opened; a directory, or a name reduced to nothing,
// does not count.
bool ListFileExists(const fs::path& path, bool nameKept) {
    std::error_code ec;
    return nameKept && !fs::is_directory(path, ec) && FileExists(path);
}

void ReportMissing(Context& ctx, const ListFile& file, const fs::path& path) {
    const std::string text = ctx.Translate(file.missingKey) + " " + Utf8ToCp1252ForDisplay(path.string());
    ctx.Tell(file.missingKey, text, Icon::Warning, ctx.Translate("_OPEN_ERROR"));
    ctx.loadProblems |= file.problemBit;
}

template <class List> bool LoadList(Context& ctx, const ListFile& file, List& list) {
    const std::string name = FileNamePart(ctx.Translate(file.nameKey));
    const fs::path path = ctx.folders.DataFile(Cp1252ToUtf8(name));
    if (!ListFileExists(path, !name.empty())) {
        ReportMissing(ctx, file, path);
        return false;
    }
    auto in = OpenTextForRead(ctx, path, true);
    if (!in) return false;
    list.Load(*in);
    ctx.loadProblems &= ~file.problemBit;
    return true;
}

} // namespace

bool LoadClubs(Context& ctx) { return LoadList(ctx, kClubFile, ctx.clubs); }
bool LoadCountries(Context& ctx) { return LoadList(ctx, kCountryFile, ctx.countries); }

} // namespace kelo
