#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/Encoding.h"
#include "base/ClubsCountries.h"
#include "support/TestHome.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

ClubList ClubsFrom(const std::string& text) {
    std::istringstream in(text);
    ClubList clubs;
    clubs.Load(in);
    return clubs;
}

CountryList CountriesFrom(const std::string& text) {
    std::istringstream in(text);
    CountryList countries;
    countries.Load(in);
    return countries;
}

std::vector<std::string> Numbers(const ClubList& clubs) {
    std::vector<std::string> numbers;
    for (const ClubEntry& e : clubs.entries())
        numbers.push_back(e.number);
    return numbers;
}

std::vector<std::string> Codes(const CountryList& countries) {
    std::vector<std::string> codes;
    for (const CountryEntry& e : countries.entries())
        codes.push_back(e.code);
    return codes;
}

struct LineCase {
    const char* what;
    std::string line;
    bool isEntry;
    std::string code;
    std::string name;
};

TEST(ReferenceListSyntax, OneLineAfterTheSection) {
    const std::string longName(300, 'x');
    const LineCase cases[] = {
        {"code and name", "BEL Belgium", true, "BEL", "Belgium"},
        {"name of several words", "USA United States of America", true, "USA", "United States of America"},
        {"trimmed, split at a tab", "  NED\tNetherlands  ", true, "NED", "Netherlands"},
        {"blanks before the name", "FRA \t  France", true, "FRA", "France"},
        {"carriage return", "GER Germany\r", true, "GER", "Germany"},
        {"code alone", "XYZ", true, "XYZ", ""},
        {"code over seven characters", "ABCDEFGHIJ Long code", true, "ABCDEFG", "Long code"},
        {"line over 255 characters", "LUX " + longName, true, "LUX", longName.substr(0, 251)},
        {"two characters", "BE", false, "", ""},
        {"two characters once trimmed", "  BE  ", false, "", ""},
        {"asterisk second", "B*L Belgium", false, "", ""},
        {"semicolon first", ";BEL Belgium", false, "", ""},
        {"blank line", "", false, "", ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CountryList countries = CountriesFrom("[COUNTRY]\n" + c.line + "\nAAA Next line\n");
        const auto& entries = countries.entries();
        ASSERT_EQ(entries.size(), c.isEntry ? 2u : 1u);
        EXPECT_EQ(entries.front().name, "Next line"); // the next line is read whole
        if (!c.isEntry) continue;
        EXPECT_EQ(entries.back().code, c.code);
        EXPECT_EQ(entries.back().name, c.name);
    }
}

TEST(ReferenceListSyntax, OnlyTheLinesOfTheSectionAreEntries) {
    const ClubList clubs = ClubsFrom("150 Before\n"
                                     "[COUNTRY]\n"
                                     "151 Other section\n"
                                     "[CLUBS] sample\n"
                                     "101 Inside\n"
                                     "[*101 not a section line\n"
                                     "102 Also inside\n"
                                     "[OTHER]\n"
                                     "160 After\n"
                                     "[CLUBS]\n"
                                     "170 In a second club section\n");
    EXPECT_EQ(Numbers(clubs), (std::vector<std::string>{"000", "101", "102"}));

    EXPECT_EQ(Numbers(ClubsFrom("101 No section\n")), std::vector<std::string>{"000"});
    EXPECT_TRUE(CountriesFrom("[CLUBS]\nBEL Belgium\n").entries().empty());
}

TEST(ClubListLoad, SkipsZeroNumbersAndSortsByValue) {
    const ClubList clubs = ClubsFrom("[CLUBS]\n"
                                     "203 Third\n"
                                     "0 Zero\n"
                                     "000 Zeros\n"
                                     "abc Letters\n"
                                     "12 First\n"
                                     "101 Second\n"
                                     "0101 Second again\n"
                                     "-5 Negative\n");
    EXPECT_EQ(Numbers(clubs), (std::vector<std::string>{"000", "-5", "12", "101", "0101", "203"}));
    EXPECT_EQ(clubs.entries().front().name, "");
    EXPECT_EQ(clubs.entries()[3].name, "Second"); // equal values keep the file order
}

TEST(ClubListLoad, ReplacesTheListLoadedBefore) {
    ClubList clubs = ClubsFrom("[CLUBS]\n101 Old\n");
    std::istringstream in("[CLUBS]\n202 New\n");
    clubs.Load(in);
    EXPECT_EQ(Numbers(clubs), (std::vector<std::string>{"000", "202"}));
}

TEST(ClubListLookup, ByNumberTextAndByNumber) {
    const ClubList clubs = ClubsFrom("[CLUBS]\n"
                                     "101 Cercle des Tours Blanches\n"
                                     "045 Quarante-cinq\n"
                                     "005 Zero zero cinq\n"
                                     "5 Cinq\n");
    EXPECT_EQ(clubs.ClubName("101"), "Cercle des Tours Blanches");
    EXPECT_EQ(clubs.ClubName("045"), ""); // listed, but a leading zero means no club
    EXPECT_EQ(clubs.ClubName("999"), "999");
    EXPECT_EQ(clubs.ClubName(""), "");
    EXPECT_EQ(clubs.ClubIndex("000"), 0);
    EXPECT_EQ(clubs.ClubIndex("10"), -1);

    const int padded = clubs.ClubIndexOfNumber(5);
    ASSERT_GE(padded, 0);
    EXPECT_EQ(clubs.entries()[static_cast<std::size_t>(padded)].number, "005");
    EXPECT_EQ(clubs.ClubNameOfNumber(5), "Cinq");
    EXPECT_EQ(clubs.ClubNameOfNumber(101), "Cercle des Tours Blanches");
    EXPECT_EQ(clubs.ClubNameOfNumber(0), "");
    EXPECT_EQ(clubs.ClubNameOfNumber(999), "999");
    EXPECT_EQ(clubs.ClubIndexOfNumber(7), -1);

    const ClubList empty;
    EXPECT_EQ(empty.ClubName("12"), "12");
    EXPECT_EQ(empty.ClubIndexOfNumber(12), -1);
}

TEST(CountryListLoad, SortsCodesByteByByte) {
    const CountryList countries =
        CountriesFrom("[COUNTRY]\nNED Netherlands\n\xC9QU Accented\nBEL Belgium\nFRA France\n");
    EXPECT_EQ(Codes(countries), (std::vector<std::string>{"BEL", "FRA", "NED", "\xC9QU"}));
}

TEST(CountryListLookup, ByFirstThreeCharacters) {
    const CountryList countries = CountriesFrom("[COUNTRY]\nNED Netherlands\nBELGIUM Long code\nFRA France\n");
    const int bel = countries.CountryIndex("BELXXXX");
    EXPECT_EQ(countries.CountryCode(bel), "BELGIUM");
    EXPECT_EQ(countries.CountryCode(countries.CountryIndex("NED")), "NED");
    EXPECT_EQ(countries.CountryIndex("BE"), -1);
    EXPECT_EQ(countries.CountryIndex("ned"), -1);
    EXPECT_EQ(countries.CountryIndex(""), -1);
    EXPECT_EQ(countries.CountryCode(-1), "");
    EXPECT_EQ(countries.CountryCode(static_cast<int>(countries.entries().size())), "");
}

// A context whose language table names the two list files.
struct ListHome : test::TestHome {
    explicit ListHome(const std::string& clubsName = "Kelo.Clubs.ini",
                      const std::string& countriesName = "Kelo.Country.ini") {
        std::istringstream language("_BASE_CLUBS=" + clubsName + "\n_BASE_COUNTRY=" + countriesName + "\n");
        ctx->translator.texts().Load(language);
    }
    void Install(const std::string& name) { fs::copy_file(fs::path(KELO_SOURCE_DATA_DIR) / name, data() / name); }
};

TEST(ShippedLists, CountriesAreUniqueSortedFideCodes) {
    ListHome home;
    home.Install("Kelo.Country.ini");
    ASSERT_TRUE(LoadCountries(*home.ctx));
    const auto codes = Codes(home.ctx->countries);
    ASSERT_GT(codes.size(), 150u);
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(code.size(), 3u);
        EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
    }
    EXPECT_TRUE(std::adjacent_find(codes.begin(), codes.end(), std::greater_equal<>()) == codes.end());
    for (const char* code : {"BEL", "FRA", "NED", "FID"})
        EXPECT_GE(home.ctx->countries.CountryIndex(code), 0) << code;
    EXPECT_TRUE(home.prompter.shown.empty());
    EXPECT_EQ(home.ctx->loadProblems, 0);
}

TEST(ShippedLists, ClubsAreUniqueThreeDigitNumbersInCodePage1252) {
    ListHome home;
    home.Install("Kelo.Clubs.ini");
    ASSERT_TRUE(LoadClubs(*home.ctx));
    const auto& entries = home.ctx->clubs.entries();
    ASSERT_GT(entries.size(), 10u);
    std::set<std::string> numbers;
    for (const ClubEntry& e : entries) {
        SCOPED_TRACE(e.number);
        EXPECT_EQ(e.number.size(), 3u);
        EXPECT_TRUE(numbers.insert(e.number).second);
        EXPECT_EQ(e.name.empty(), &e == &entries.front());
    }
    // Accented names are single bytes, so the file must not read as UTF-8.
    const std::string bytes = test::ReadFile(home.data() / "Kelo.Clubs.ini");
    EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
    EXPECT_FALSE(Utf8ToCp1252(bytes).has_value());
}

struct MissingCase {
    const char* what;
    bool (*load)(Context&);
    const char* key;
    const char* fileName;
    int bit;
};

TEST(LoadReferenceLists, MissingFileIsReportedAndFlagged) {
    const MissingCase cases[] = {
        {"clubs", LoadClubs, "_PAS_DE_FICHIER_CLUBS", "Kelo.Clubs.ini", kLoadProblemClubs},
        {"countries", LoadCountries, "_PAS_DE_FICHIER_COUNTRY", "Kelo.Country.ini", kLoadProblemCountries},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.what);
        ListHome home;
        EXPECT_FALSE(c.load(*home.ctx));
        EXPECT_EQ(home.ctx->loadProblems, c.bit);
        ASSERT_EQ(home.prompter.ShownKeys(), std::vector<std::string>{c.key});
        const Message& shown = home.prompter.shown.front();
        EXPECT_EQ(shown.text, std::string(c.key) + " " + (home.data() / c.fileName).string());
        EXPECT_EQ(shown.caption, "_OPEN_ERROR");
        EXPECT_EQ(shown.icon, Icon::Warning);

        home.Install(c.fileName);
        EXPECT_TRUE(c.load(*home.ctx));
        EXPECT_EQ(home.ctx->loadProblems, 0);
    }
}

TEST(LoadReferenceLists, FailedReloadKeepsTheListLoaded) {
    ListHome home;
    test::WriteFile(home.data() / "Kelo.Clubs.ini", "[CLUBS]\n101 Loaded\n");
    ASSERT_TRUE(LoadClubs(*home.ctx));
    fs::remove(home.data() / "Kelo.Clubs.ini");
    EXPECT_FALSE(LoadClubs(*home.ctx));
    EXPECT_EQ(home.ctx->clubs.ClubName("101"), "Loaded");
}

TEST(LoadReferenceLists, TranslatedNameCannotLeaveTheDataFolder) {
    test::TempDir outside;
    test::WriteFile(outside / "Kelo.Clubs.ini", "[CLUBS]\n666 Outside\n");
    test::WriteFile(outside / "Kelo.Country.ini", "[COUNTRY]\nOUT Outside\n");
    const std::string sibling = "../" + outside.path().filename().string();
    struct NameCase {
        const char* what;
        std::string clubs;
        std::string countries;
        bool found;
    };
    const NameCase cases[] = {
        {"relative", sibling + "/Kelo.Clubs.ini", sibling + "/Kelo.Country.ini", true},
        {"absolute", (outside / "Kelo.Clubs.ini").string(), (outside / "Kelo.Country.ini").string(), true},
        {"parent folder", "..", "sub/..", false},
        {"folder", sibling + "/", ".", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        ListHome home(c.clubs, c.countries);
        test::WriteFile(home.data() / "Kelo.Clubs.ini", "[CLUBS]\n101 Inside\n");
        test::WriteFile(home.data() / "Kelo.Country.ini", "[COUNTRY]\nINS Inside\n");
        EXPECT_EQ(LoadClubs(*home.ctx), c.found);
        EXPECT_EQ(LoadCountries(*home.ctx), c.found);
        EXPECT_EQ(home.ctx->clubs.ClubName("666"), "666");
        EXPECT_EQ(home.ctx->countries.CountryIndex("OUT"), -1);
        if (c.found) {
            EXPECT_EQ(home.ctx->clubs.ClubName("101"), "Inside");
            EXPECT_GE(home.ctx->countries.CountryIndex("INS"), 0);
        } else {
            EXPECT_EQ(home.ctx->loadProblems, kLoadProblemClubs | kLoadProblemCountries);
        }
    }
}

} // namespace
} // namespace kelo
