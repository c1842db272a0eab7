#include "base/CsvPlayerBase.h"

#include <sstream>

#include <gtest/gtest.h>

#include "support/TestHome.h"

namespace kelo {
namespace {

std::vector<RECCSV> Loaded(const std::string& text, char separator = ';') {
    std::istringstream in(text);
    CsvPlayerBase base;
    base.Load(in, separator);
    return base.Records();
}

RECCSV OneLine(const std::string& line) { return Loaded(line).at(0); }

std::vector<int> Ids(const std::vector<RECCSV>& records) {
    std::vector<int> ids;
    for (const RECCSV& r : records)
        ids.push_back(r.IdNumber);
    return ids;
}

TEST(CsvPlayerBaseTest, BirthDates) {
    struct Case {
        const char* text;
        const char* date;
    };
    const Case cases[] = {
        {"05/03/87", "1987/03/05"},   // day first, two-digit year in the 1900s
        {"05/03/1987", "1987/03/05"}, //
        {"05/03/00", "1900/03/05"},   //
        {"5/3/87", ""},               // the third character is no slash
        {"1987-03-05", ""},           // neither the third nor the fifth is
        {"1987/03/05", "1987/03/05"}, // year first
        {"1987/3/5", "1987/03/05"},   // "%2d" stops at the slash
        {"31/12/99", "1999/12/31"},   //
        {"32/01/80", ""},             // day out of range
        {"05/13/80", ""},             // month out of range
        {"1899/01/01", ""},           // before 1900
        {"05/03/", ""},               // two numbers only
        {"05/03/20241", ""},          // does not fit the record
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OneLine(std::string("1;Name;M;101;") + c.text).Birthday, c.date) << c.text;
}

TEST(CsvPlayerBaseTest, SexTitleAndCountry) {
    struct Case {
        const char* field;
        const char* sex;
        const char* title;
        const char* country;
    };
    // The same text in the sex, title and country fields.
    const Case cases[] = {
        {"f", "F", "", ""},      {"w", "W", "", ""},      {"v", "V", "", ""},      {"x", "M", "", ""},
        {"", "M", "", ""},       {"gm", "M", "GM", ""},   {"GMI", "M", "", "GMI"}, {"wfm", "M", "WFM", "WFM"},
        {"HM", "M", "", ""},     {"bel", "M", "", "BEL"}, {"BE", "M", "", ""},     {"BELG", "M", "", ""},
        {" im ", "M", "IM", ""},
    };
    for (const Case& c : cases) {
        const std::string f = c.field;
        const RECCSV r = OneLine("1;Name;" + f + ";101;;1500;" + f + ";" + f);
        EXPECT_EQ(r.Sex, c.sex) << c.field;
        EXPECT_EQ(r.Title, c.title) << c.field;
        EXPECT_EQ(r.Country, c.country) << c.field;
    }
}

TEST(CsvPlayerBaseTest, NumbersTextsAndLineEnds) {
    const RECCSV r = OneLine(" 12abc ;  " + std::string(40, 'N') + " ;F; 123456789 ;;  2105 ;;bel\r\n");
    EXPECT_EQ(r.IdNumber, 12); // read as atoi reads it
    EXPECT_EQ(r.Name, std::string(32, 'N'));
    EXPECT_EQ(r.Club, "12345678");
    EXPECT_EQ(r.Elo, 2105);
    EXPECT_EQ(r.Country, "BEL"); // the carriage return is trimmed away

    // Tabs as separator; empty fields keep their place.
    const std::vector<RECCSV> tabbed = Loaded("7\tVan Dam\t\t\t\t1800\n", '\t');
    EXPECT_EQ(tabbed.at(0).Name, "Van Dam");
    EXPECT_EQ(tabbed.at(0).Elo, 1800);
}

TEST(CsvPlayerBaseTest, OverlongLineIsCutNotSplit) {
    // The sex field lies beyond the first 1024 bytes: it is not read, and the
    // rest of the line does not become a record of its own.
    const std::vector<RECCSV> records = Loaded("1;A" + std::string(1100, ' ') + ";F\n2;B;F\n");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Sex, "M");
    EXPECT_EQ(records[1].Sex, "F");
}

TEST(CsvPlayerBaseTest, FindsByIdAndExactName) {
    std::istringstream in("3;Zed\n1;Abel\n2;abel\nx;Nobody\n");
    CsvPlayerBase base;
    base.Load(in, ';');
    EXPECT_EQ(Ids(base.Records()), (std::vector<int>{1, 0, 3, 2})); // Abel, Nobody, Zed, abel: byte order
    ASSERT_NE(base.FindByName("Zed"), nullptr);
    EXPECT_EQ(base.FindByName("Zed")->IdNumber, 3);
    EXPECT_EQ(base.FindByName("Ze"), nullptr);
    EXPECT_EQ(base.FindByName("ABEL"), nullptr);
    ASSERT_NE(base.FindById(2), nullptr);
    EXPECT_EQ(base.FindById(2)->Name, "abel");
    EXPECT_EQ(base.FindById(0), nullptr); // Nobody has id 0 but is never found by it
    EXPECT_EQ(base.FindById(9), nullptr);
}

TEST(CsvPlayerBaseTest, SearchesByNamePrefixAndByClub) {
    std::istringstream in("12;Dupont, A;M;101;;950;;BEL\n"
                          "13;DUPONT, C;M;101\n"
                          "14;Dupond, B;F;202;;1500\n"
                          "15;Dupuis, D;M;101\n"
                          "16;Dupont, B;M;303\n");
    CsvPlayerBase base;
    base.Load(in, ';');
    EXPECT_TRUE(base.SearchByName("dup").empty()); // fewer than four characters
    // "dupo" in name case is "Dupo"; DUPONT sorts apart in byte order.
    EXPECT_EQ(base.SearchByName("dupo"), (std::vector<std::string>{"Dupond, B\t14\t1500\t\t202\t0\t0\t0\t-",
                                                                   "Dupont, A\t12\t0950\tBEL\t101\t0\t0\t0\t-",
                                                                   "Dupont, B\t16\t0000\t\t303\t0\t0\t0\t-"}));
    EXPECT_EQ(base.SearchByName("Dupont, B").size(), 1u);
    EXPECT_EQ(base.SearchByClub("101").size(), 3u); // A, C, D
    EXPECT_TRUE(base.SearchByClub("10").empty());
}

TEST(CsvPlayerBaseTest, FileIsLoadedOnFirstUseAndAfterChanges) {
    test::TempDir dir;
    CsvPlayerBase base;
    base.SetSource(dir / "missing.csv", ';');
    EXPECT_TRUE(base.Records().empty());

    test::WriteFile(dir / "base.csv", "1;Abel,Jan;M\n");
    base.SetSource(dir / "base.csv", ';');
    ASSERT_EQ(base.Records().size(), 1u);
    EXPECT_EQ(base.Records()[0].Name, "Abel,Jan");

    base.SetSource(dir / "base.csv", ','); // a new separator reads the file again
    EXPECT_EQ(base.Records()[0].Name, "Jan;M");

    base.SetSource(dir / "missing.csv", ','); // unreadable: the base read before stays
    EXPECT_EQ(base.Records().size(), 1u);
    EXPECT_EQ(base.FindByName("Jan;M")->IdNumber, 1); // "1;Abel" read as atoi reads it
}

} // namespace
} // namespace kelo
