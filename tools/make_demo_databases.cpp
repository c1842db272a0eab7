// kelo-demo-databases: writes a national rating list and a FIDE rating list of
// fictional players, so that Kelo's player search can be tried and measured
// without the federation's files. The same options always give the same bytes.
//
//   kelo-demo-databases [--national N] [--fide N] [--clubs FILE] FOLDER
//
// writes FOLDER/Kelo.Player.sqlite (N national players, default 3000) and
// FOLDER/Kelo.Fide.sqlite (N FIDE players, default 5000); clubs are numbers of
// FILE (default: data/Kelo.Clubs.ini of the source tree).
//
// Kelo.Player.sqlite
//   players(IdNumber INTEGER PRIMARY KEY, Name TEXT, Sex TEXT, Club TEXT,
//           NatFideSign TEXT, Birthday TEXT, Elo INTEGER, FideId INTEGER,
//           Died TEXT, G TEXT, Affiliated TEXT)
//     Name "SURNAME, Firstname"; Sex "M"/"F"; Club a club number; Birthday
//     "YYYY-MM-DD"; Elo and FideId 0 when none; Died and Affiliated "true"/
//     "false", G "1"/"0".
//   players_FideId ON players(FideId), players_Club ON players(Club),
//   players_Name ON players(Name COLLATE NOCASE)
//
// Kelo.Fide.sqlite
//   fide(IdNumber INTEGER PRIMARY KEY, SRtng INTEGER, RRtng INTEGER,
//        BRtng INTEGER, Name TEXT, Fed TEXT, BDay INTEGER, Tit TEXT, Sex TEXT)
//     ratings 0 when not rated; BDay the year of birth; Tit "" or a title.
//   fide_Name ON fide(Name COLLATE NOCASE)
//
// The IdNumber keys are the tables' own row keys, so look-ups by id need no
// further index. Kelo searches names with a case-insensitive LIKE 'prefix%',
// which SQLite answers from an index only when the column is TEXT and the index
// uses NOCASE; without it every search reads the whole table.

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DemoDatabases.h"

namespace {

namespace fs = std::filesystem;
using namespace kelo::demo;

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kMaxPlayers = 5'000'000;

struct Options {
    DemoSize size;
    fs::path clubs = SourceClubList();
    fs::path folder;
};

std::optional<int> Count(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > kMaxPlayers) return std::nullopt;
    return value;
}

std::optional<Options> ParseOptions(const std::vector<std::string_view>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--national" && hasValue) {
            const auto n = Count(args[++i]);
            if (!n) return std::nullopt;
            o.size.national = *n;
        } else if (arg == "--fide" && hasValue) {
            const auto n = Count(args[++i]);
            if (!n) return std::nullopt;
            o.size.fide = *n;
        } else if (arg == "--clubs" && hasValue) {
            o.clubs = args[++i];
        } else if (o.folder.empty() && !arg.starts_with("-")) {
            o.folder = arg;
        } else {
            return std::nullopt;
        }
    }
    if (o.folder.empty()) return std::nullopt;
    return o;
}

int Run(const Options& o) {
    const std::vector<std::string> clubs = ReadClubNumbers(o.clubs);
    if (clubs.empty()) std::cerr << "kelo-demo-databases: no club numbers in " << o.clubs << "; players get no club\n";
    std::error_code ec;
    fs::create_directories(o.folder, ec);
    const DemoLists lists = MakeDemoLists(o.size, clubs);
    if (const std::string error = WriteDemoDatabases(lists, o.folder); !error.empty()) {
        std::cerr << "kelo-demo-databases: " << error << '\n';
        return kExitFailed;
    }
    std::cout << (o.folder / kNationalFile).string() << ": " << lists.national.size() << " players\n"
              << (o.folder / kFideFile).string() << ": " << lists.fide.size() << " players\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto options = ParseOptions(args);
    if (!options) {
        std::cerr << "usage: kelo-demo-databases [--national N] [--fide N] [--clubs FILE] FOLDER\n";
        return kExitUsage;
    }
    return Run(*options);
}
