// Name searches in rating lists of a large federation's size: 100 000 national
// players and 500 000 FIDE players, four letters typed as in the search dialog,
// 1000 different prefixes. Aim: under 2 ms a search ("search" counter).

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DemoDatabases.h"
#include "base/RatingDatabase.h"

namespace {

namespace fs = std::filesystem;
using namespace kelo;

constexpr demo::DemoSize kListSize{100'000, 500'000};
constexpr std::size_t kPrefixCount = 1000;

// Lower case, as a director types them; taken from names spread over both
// lists so that national players, FIDE-only players and rare names all occur.
std::vector<std::string> PrefixesOf(const demo::DemoLists& lists) {
    std::set<std::string> seen;
    std::vector<std::string> prefixes;
    const auto take = [&](const std::string& name) {
        std::string prefix = name.substr(0, 4);
        for (char& c : prefix)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (prefixes.size() < kPrefixCount && seen.insert(prefix).second) prefixes.push_back(prefix);
    };
    constexpr std::size_t kStride = 97;
    for (std::size_t i = 0; i < lists.fide.size(); i += kStride) {
        if (i < lists.national.size()) take(lists.national[i].Name);
        take(lists.fide[i].Name);
    }
    return prefixes;
}

// The demo lists, written once per run into a temporary folder removed at exit.
class BenchLists {
  public:
    BenchLists() {
        std::string pattern = (fs::temp_directory_path() / "kelo-search-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            error_ = "cannot create a temporary folder";
            return;
        }
        folder_ = pattern;
        const demo::DemoLists lists = demo::MakeDemoLists(kListSize, demo::ReadClubNumbers(demo::SourceClubList()));
        error_ = demo::WriteDemoDatabases(lists, folder_);
        prefixes_ = PrefixesOf(lists);
        if (error_.empty() && prefixes_.size() < kPrefixCount) error_ = "too few different name prefixes";
    }
    ~BenchLists() {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    BenchLists(const BenchLists&) = delete;
    BenchLists& operator=(const BenchLists&) = delete;

    [[nodiscard]] const std::string& Error() const { return error_; }
    [[nodiscard]] fs::path National() const { return folder_ / demo::kNationalFile; }
    [[nodiscard]] fs::path Fide() const { return folder_ / demo::kFideFile; }
    [[nodiscard]] const std::vector<std::string>& Prefixes() const { return prefixes_; }

  private:
    fs::path folder_;
    std::string error_;
    std::vector<std::string> prefixes_;
};

const BenchLists& Lists() {
    static const BenchLists lists;
    return lists;
}

void BM_NameSearch(benchmark::State& state) {
    const BenchLists& lists = Lists();
    if (!lists.Error().empty()) {
        state.SkipWithError(lists.Error().c_str());
        return;
    }
    RatingDatabases db;
    db.SetPaths(lists.National().string(), lists.Fide().string());
    db.sqliteReadJoueur("warm"); // the files open on the first look-up
    std::int64_t hits = 0;
    for (auto _ : state)
        for (const std::string& prefix : lists.Prefixes())
            hits += db.sqliteReadJoueur(prefix);
    if (!db.LastError().empty()) state.SkipWithError(db.LastError().c_str());
    const auto searches = static_cast<double>(state.iterations()) * static_cast<double>(lists.Prefixes().size());
    state.counters["search"] = benchmark::Counter(searches, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hits"] = static_cast<double>(hits) / searches;
}
BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
