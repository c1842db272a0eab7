#include <algorithm>

#include "base/ClubsCountries.h"
#include "base/ReferenceListFile.h"

namespace kelo {

void CountryList::Load(std::istream& in) {
    entries_.clear();
    for (ReferenceLine& line : ReadReferenceLines(in, "[COUNTRY]"))
        entries_.push_back(CountryEntry{std::move(line.key), std::move(line.name)});
    // std::string compares as unsigned bytes, so accented codes sort after "Z".
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const CountryEntry& a, const CountryEntry& b) { return a.code < b.code; });
}

int CountryList::CountryIndex(std::string_view code) const {
    const std::string_view prefix = code.substr(0, 3);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [prefix](const CountryEntry& e) {
        return std::string_view(e.code).substr(0, 3) == prefix;
    });
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

std::string CountryList::CountryCode(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return {};
    return entries_[static_cast<std::size_t>(index)].code;
}

} // namespace kelo
