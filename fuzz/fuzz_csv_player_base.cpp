// Any bytes as a CSV player base (the first byte is the separator, which the
// director may set to any character), then the look-ups and searches on what was read.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/CsvPlayerBase.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

bool WellFormed(const kelo::RECCSV& r) {
    const bool date = r.Birthday.empty() || (r.Birthday.size() == 10 && r.Birthday[4] == '/' && r.Birthday[7] == '/');
    const bool sex = r.Sex == "F" || r.Sex == "W" || r.Sex == "V" || r.Sex == "M";
    return r.Name.size() <= 32 && r.Club.size() <= 8 && date && sex && r.Title.size() <= 3 &&
           (r.Country.empty() || r.Country.size() == 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto separator = static_cast<char>(data[0]);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    kelo::CsvPlayerBase base;
    base.Load(in, separator);
    const auto& records = base.Records();
    Check(std::is_sorted(records.begin(), records.end(),
                         [](const kelo::RECCSV& a, const kelo::RECCSV& b) { return a.Name < b.Name; }));
    for (const kelo::RECCSV& r : records) {
        Check(WellFormed(r));
        const kelo::RECCSV* byName = base.FindByName(r.Name);
        Check(byName != nullptr && byName->Name == r.Name);
        if (r.IdNumber != 0) Check(base.FindById(r.IdNumber) != nullptr);
        const std::string hit = kelo::CsvHitLine(r);
        Check(std::count(hit.begin(), hit.end(), '\t') >= 8);
        (void)base.SearchByName(r.Name);
        (void)base.SearchByClub(r.Club);
    }
    return 0;
}
