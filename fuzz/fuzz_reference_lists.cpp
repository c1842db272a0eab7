// Any bytes as a club file and as a country file, then the look-ups on what was read.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/ClubsCountries.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void FuzzClubs(const std::string& bytes) {
    std::istringstream in(bytes);
    kelo::ClubList clubs;
    clubs.Load(in);
    Check(!clubs.entries().empty() && clubs.entries().front().number == "000");
    for (const auto& club : clubs.entries()) {
        Check(!club.number.empty() && club.number.size() <= 7);
        Check(clubs.ClubIndex(club.number) >= 0);
        (void)clubs.ClubName(club.number);
    }
    (void)clubs.ClubName(bytes.substr(0, 8));
    (void)clubs.ClubNameOfNumber(static_cast<int>(bytes.size()));
    (void)clubs.ClubIndexOfNumber(-static_cast<int>(bytes.size()));
}

void FuzzCountries(const std::string& bytes) {
    std::istringstream in(bytes);
    kelo::CountryList countries;
    countries.Load(in);
    const int count = static_cast<int>(countries.entries().size());
    for (int i = -1; i <= count; ++i) {
        const std::string code = countries.CountryCode(i);
        Check(code.size() <= 7 && (code.empty() == (i < 0 || i == count)));
        if (!code.empty()) Check(countries.CountryIndex(code) >= 0);
    }
    (void)countries.CountryIndex(bytes.substr(0, 3));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FuzzClubs(bytes);
    FuzzCountries(bytes);
    return 0;
}
