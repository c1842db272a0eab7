#include <algorithm>

#include "model/TextUtil.h"
#include "base/ClubsCountries.h"
#include "base/ReferenceListFile.h"

namespace kelo {

void ClubList::Load(std::istream& in) {
    entries_.assign(1, ClubEntry{"000", ""});
    for (ReferenceLine& line : ReadReferenceLines(in, "[CLUBS]"))
        if (LeadingInt(line.key) != 0) entries_.push_back(ClubEntry{std::move(line.key), std::move(line.name)});
    // "000" stays first even when a number reads negative: the choosers take it as "no club".
    std::stable_sort(entries_.begin() + 1, entries_.end(), [](const ClubEntry& a, const ClubEntry& b) {
        return LeadingInt(a.number) < LeadingInt(b.number);
    });
}

int ClubList::ClubIndex(std::string_view number) const {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [number](const ClubEntry& e) { return e.number == number; });
    return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

int ClubList::ClubIndexOfNumber(int n) const { return ClubIndex(Format("%03d", n)); }

std::string ClubList::ClubName(std::string_view number) const {
    if (number.starts_with('0')) return {};
    const int index = ClubIndex(number);
    return index < 0 ? std::string(number) : entries_[static_cast<std::size_t>(index)].name;
}

std::string ClubList::ClubNameOfNumber(int n) const { return n == 0 ? std::string() : ClubName(Format("%d", n)); }

} // namespace kelo
