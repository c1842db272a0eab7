#pragma once
// The rows of the two demo rating lists: fictional players with ratings,
// titles, clubs and statuses spread as in real lists, the same on every run.

#include <string>
#include <vector>

namespace kelo::demo {

struct NationalRow {
    int IdNumber = 0;
    std::string Name, Sex, Club, NatFideSign, Birthday;
    int Elo = 0;
    int FideId = 0; // 0: none
    bool Died = false, G = false, Affiliated = false;
};

struct FideRow {
    int IdNumber = 0;
    int SRtng = 0, RRtng = 0, BRtng = 0; // 0: not rated
    std::string Name, Fed;
    int BDay = 0;
    std::string Tit, Sex;
};

struct DemoLists {
    std::vector<NationalRow> national;
    std::vector<FideRow> fide; // by increasing IdNumber
};

struct DemoSize {
    int national = 3000;
    int fide = 5000;
};

// Most national players have a FIDE id in the FIDE list, a few one that is
// not; the rest of the FIDE list plays for other federations. Clubs are drawn
// from the given club numbers (none when the list is empty).
DemoLists MakeDemoLists(DemoSize size, const std::vector<std::string>& clubs);

} // namespace kelo::demo
