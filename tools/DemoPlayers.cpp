#include "DemoPlayers.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "DemoNames.h"

namespace kelo::demo {
namespace {

constexpr std::uint64_t kSeed = 20240115;

struct Origin {
    const char* fed;
    NameStyle style;
};

using enum NameStyle;

// The national federation's own players speak its two main languages, a few others.
constexpr Weighted<NameStyle> kHomeStyles[] = {{French, 46}, {Dutch, 46}, {German, 4},
                                               {Italian, 2}, {Slavic, 1}, {English, 1}};
constexpr Weighted<Origin> kResidentOrigins[] = {{{"FRA", French}, 35}, {{"NED", Dutch}, 30},  {{"GER", German}, 10},
                                                 {{"LUX", French}, 5},  {{"ITA", Italian}, 8}, {{"ESP", Spanish}, 6},
                                                 {{"POL", Slavic}, 6}};
constexpr Weighted<Origin> kFideOrigins[] = {
    {{"FRA", French}, 14}, {{"GER", German}, 16}, {{"NED", Dutch}, 8},   {{"AUT", German}, 3},  {{"SUI", German}, 2},
    {{"SUI", French}, 1},  {{"LUX", French}, 1},  {{"ITA", Italian}, 6}, {{"ESP", Spanish}, 8}, {{"ARG", Spanish}, 2},
    {{"MEX", Spanish}, 1}, {{"POL", Slavic}, 6},  {{"RUS", Slavic}, 8},  {{"UKR", Slavic}, 4},  {{"CZE", Slavic}, 3},
    {{"SRB", Slavic}, 2},  {{"CRO", Slavic}, 2},  {{"NOR", Nordic}, 2},  {{"SWE", Nordic}, 3},  {{"DEN", Nordic}, 2},
    {{"ISL", Nordic}, 1},  {{"ENG", English}, 4}, {{"SCO", English}, 1}, {{"IRL", English}, 1}, {{"USA", English}, 5},
    {{"CAN", English}, 1}, {{"AUS", English}, 1}, {{"BEL", French}, 1},  {{"BEL", Dutch}, 1}};

// Chances in percent of each title at and above a rating; the rest has none.
struct TitleOdds {
    int minRating;
    std::array<Weighted<const char*>, 3> odds;
};
constexpr TitleOdds kOpenTitles[] = {{2500, {{{"GM", 85}, {"IM", 12}, {"", 0}}}},
                                     {2400, {{{"IM", 55}, {"FM", 25}, {"GM", 8}}}},
                                     {2300, {{{"FM", 45}, {"CM", 12}, {"IM", 8}}}},
                                     {2200, {{{"CM", 25}, {"FM", 15}, {"", 0}}}}};
constexpr TitleOdds kWomenTitles[] = {{2300, {{{"WGM", 55}, {"", 0}, {"", 0}}}},
                                      {2200, {{{"WIM", 50}, {"", 0}, {"", 0}}}},
                                      {2100, {{{"WFM", 45}, {"", 0}, {"", 0}}}},
                                      {2000, {{{"WCM", 25}, {"", 0}, {"", 0}}}}};

struct Person {
    std::string name;
    bool female = false;
    int birthYear = 0;
};

// A national list player before the FIDE ids are dealt out.
struct Draft {
    NationalRow row;
    int birthYear = 0;
    bool hasFideId = false;
    bool inFideList = false;
};

bool IsJunior(int birthYear) { return birthYear >= 2006; }

Person MakePerson(DemoRandom& random, NameStyle style, int femalePercent, int juniorPercent) {
    Person p;
    p.female = random.Percent(femalePercent);
    p.birthYear = random.Percent(juniorPercent) ? random.Between(2006, 2017) : random.Between(1938, 2005);
    p.name = DemoName(random, style, p.female);
    return p;
}

int Rating(DemoRandom& random, int mean, int low, int high) { return std::clamp(random.Bell(mean, 280), low, high); }

// Rapid and blitz follow the standard rating loosely; many players have neither.
int RelatedRating(DemoRandom& random, int standard, int percent) {
    if (!random.Percent(percent)) return 0;
    const int base = standard > 0 ? standard - 30 : 1500;
    return std::clamp(base + random.Bell(0, 90), 1000, 2800);
}

const char* PickTitle(DemoRandom& random, std::span<const TitleOdds> table, int rating) {
    const auto odds =
        std::find_if(table.begin(), table.end(), [rating](const TitleOdds& t) { return rating >= t.minRating; });
    if (odds == table.end()) return "";
    int roll = random.Below(100);
    for (const auto& [title, chance] : odds->odds) {
        if (roll < chance) return title;
        roll -= chance;
    }
    return "";
}

std::string Title(DemoRandom& random, int rating, bool female) {
    if (female)
        if (const char* title = PickTitle(random, kWomenTitles, rating); *title != '\0') return title;
    return PickTitle(random, kOpenTitles, rating);
}

std::string Birthday(DemoRandom& random, int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, random.Between(1, 12), random.Between(1, 28));
    return text;
}

// Juniors are weaker on average, and a few players have no rating yet.
int NationalElo(DemoRandom& random, const Person& p) {
    if (random.Percent(3)) return 0;
    const int mean = (IsJunior(p.birthYear) ? 1300 : 1600) - (p.female ? 60 : 0);
    return Rating(random, mean, 800, 2650);
}

// The old die more often; of the living most are affiliated, some hold a G licence.
void SetStatus(DemoRandom& random, NationalRow& row, int birthYear) {
    row.Died = birthYear < 1960 ? random.Percent(5) : random.Below(1000) < 3;
    row.Affiliated = !row.Died && random.Percent(84);
    row.G = !row.Died && !row.Affiliated && random.Percent(40);
}

bool HasFideId(DemoRandom& random, const NationalRow& row, int birthYear) {
    if (row.Elo == 0) return random.Percent(10);
    return random.Percent(IsJunior(birthYear) ? 55 : 85);
}

Draft NationalDraft(DemoRandom& random, const std::vector<std::string>& clubs) {
    const bool resident = random.Percent(8);
    const Origin origin = resident ? random.PickWeighted<Origin>(kResidentOrigins)
                                   : Origin{"BEL", random.PickWeighted<NameStyle>(kHomeStyles)};
    const Person p = MakePerson(random, origin.style, 11, 30);
    Draft d;
    d.birthYear = p.birthYear;
    NationalRow& row = d.row;
    row.Name = p.name;
    row.Sex = p.female ? "F" : "M";
    row.Club = clubs.empty() ? std::string() : random.Pick(std::span(clubs));
    row.NatFideSign = origin.fed;
    row.Birthday = Birthday(random, p.birthYear);
    row.Elo = NationalElo(random, p);
    SetStatus(random, row, p.birthYear);
    d.hasFideId = HasFideId(random, row, p.birthYear);
    d.inFideList = d.hasFideId && random.Percent(95);
    return d;
}

std::vector<int> IncreasingIds(DemoRandom& random, std::size_t count, int first, int maxGap) {
    std::vector<int> ids(count);
    int id = first;
    for (int& slot : ids) {
        slot = id;
        id += random.Between(1, maxGap);
    }
    return ids;
}

void Shuffle(DemoRandom& random, std::vector<int>& items) {
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[static_cast<std::size_t>(random.Below(static_cast<int>(i)))]);
}

std::vector<Draft> NationalDrafts(DemoRandom& random, int count, const std::vector<std::string>& clubs) {
    std::vector<Draft> drafts;
    drafts.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        drafts.push_back(NationalDraft(random, clubs));
    const std::vector<int> ids = IncreasingIds(random, drafts.size(), 10001, 9);
    for (std::size_t i = 0; i < drafts.size(); ++i)
        drafts[i].row.IdNumber = ids[i];
    return drafts;
}

// A FIDE list smaller than the national players it should hold leaves the rest out.
int KeepListedWithin(std::vector<Draft>& drafts, int fideSize) {
    int listed = 0;
    for (Draft& d : drafts)
        if (d.inFideList && ++listed > fideSize) {
            d.inFideList = false;
            listed = fideSize;
        }
    return listed;
}

FideRow FideRowOf(DemoRandom& random, const Draft& d) {
    const NationalRow& row = d.row;
    FideRow f;
    f.Name = row.Name;
    f.Fed = row.NatFideSign;
    f.BDay = d.birthYear;
    f.Sex = row.Sex;
    f.SRtng = row.Elo < 1000 ? 0 : std::clamp(row.Elo + random.Bell(0, 60), 1000, 2800);
    f.RRtng = RelatedRating(random, f.SRtng, 70);
    f.BRtng = RelatedRating(random, f.SRtng, 60);
    f.Tit = Title(random, f.SRtng, row.Sex == "F");
    return f;
}

FideRow ForeignFideRow(DemoRandom& random) {
    const Origin origin = random.PickWeighted<Origin>(kFideOrigins);
    const Person p = MakePerson(random, origin.style, 12, 25);
    FideRow f;
    f.Name = p.name;
    f.Fed = origin.fed;
    f.BDay = p.birthYear;
    f.Sex = p.female ? "F" : "M";
    const int mean = (IsJunior(p.birthYear) ? 1550 : 1800) - (p.female ? 80 : 0);
    f.SRtng = random.Percent(8) ? 0 : Rating(random, mean, 1000, 2790);
    f.RRtng = RelatedRating(random, f.SRtng, 65);
    f.BRtng = RelatedRating(random, f.SRtng, 55);
    f.Tit = Title(random, f.SRtng, p.female);
    return f;
}

} // namespace

DemoLists MakeDemoLists(DemoSize size, const std::vector<std::string>& clubs) {
    DemoRandom random(kSeed);
    std::vector<Draft> drafts = NationalDrafts(random, std::max(size.national, 0), clubs);
    const int listed = KeepListedWithin(drafts, std::max(size.fide, 0));
    const auto withFideId = std::count_if(drafts.begin(), drafts.end(), [](const Draft& d) { return d.hasFideId; });
    const int foreign = std::max(size.fide, 0) - listed;
    // Ids are dealt in a shuffled order so that national and foreign players interleave.
    std::vector<int> fideIds = IncreasingIds(random, static_cast<std::size_t>(withFideId + foreign), 1000001, 30);
    Shuffle(random, fideIds);
    auto nextId = fideIds.begin();

    DemoLists lists;
    lists.national.reserve(drafts.size());
    lists.fide.reserve(static_cast<std::size_t>(listed + foreign));
    for (Draft& d : drafts) {
        if (d.hasFideId) d.row.FideId = *nextId++;
        if (d.inFideList) {
            lists.fide.push_back(FideRowOf(random, d));
            lists.fide.back().IdNumber = d.row.FideId;
        }
        lists.national.push_back(std::move(d.row));
    }
    for (int i = 0; i < foreign; ++i) {
        lists.fide.push_back(ForeignFideRow(random));
        lists.fide.back().IdNumber = *nextId++;
    }
    std::sort(lists.fide.begin(), lists.fide.end(),
              [](const FideRow& a, const FideRow& b) { return a.IdNumber < b.IdNumber; });
    return lists;
}

} // namespace kelo::demo
