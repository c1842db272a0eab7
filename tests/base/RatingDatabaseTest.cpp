#include "base/RatingDatabase.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "model/TextUtil.h"
#include "support/RatingListFiles.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

using test::FidePlayer;
using test::NationalPlayer;

// A name as the lists hold it: padded with blanks to 32 characters.
std::string Padded(std::string name) {
    name.resize(32, ' ');
    return name;
}

TEST(NameCaseTest, CapitalOnlyAfterSomethingThatIsNotALetter) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"DE LA FUENTE, JOS\xC9", "De La Fuente, Jos\xE9"},             // É -> é after a letter
        {"o'brien", "O'Brien"},                                         // the apostrophe is no letter
        {"\xE9lise M\xDCLLER-SCH\xD6N", "\xC9lise M\xFCller-Sch\xF6n"}, // é -> É first, Ü -> ü, Ö -> ö
        {"\x9A\xFF", "\x8A\xFF"},                                       // š -> Š, then ÿ stays small
        {"X\xD7Y", "X\xD7Y"},                                           // × is no letter: Y keeps its capital
        {"\xDFS", "\xDFs"},                                             // ß has no capital but is a letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameCase(c.text), c.expected) << c.text;
    EXPECT_EQ(UpperCase("gm \xE0\xFF\x9C"), "GM \xC0\x9F\x8C");
}

class RatingDatabaseTest : public ::testing::Test {
  protected:
    RatingDatabaseTest() : lists(dir.path()) { db.SetPaths(lists.national(), lists.fide()); }

    // Each hit line's national id (second column) and type (last column).
    std::vector<std::string> IdsAndTypes() const {
        std::vector<std::string> out;
        for (const std::string& line : db.Hits()) {
            std::vector<std::string> cells;
            std::istringstream in(line);
            for (std::string cell; std::getline(in, cell, '\t');)
                cells.push_back(cell);
            out.push_back(cells.at(1) + "/" + cells.at(8));
        }
        return out;
    }

    test::TempDir dir;
    test::RatingListFiles lists;
    RatingDatabases db;
    RECPLAY rec;
};

TEST_F(RatingDatabaseTest, NationalIdReadsBothHalvesTheFideOneLast) {
    lists
        .Add(NationalPlayer{.id = 1001,
                            .name = "DUPONT, JEAN",
                            .club = "101",
                            .country = "BEL",
                            .birthday = "1975/04/02",
                            .elo = "1850",
                            .fideId = 12345})
        .Add(FidePlayer{.id = 12345,
                        .name = "DUPONT, JEAN",
                        .fed = "FRA",
                        .standard = "2000",
                        .rapid = "1950",
                        .blitz = "1900",
                        .birthYear = "1975",
                        .title = "GM",
                        .sex = "M"});
    ASSERT_EQ(db.sqliteReadMatricule(1001, rec), 1);
    EXPECT_EQ(rec.IdNumber, "1001");
    EXPECT_EQ(rec.Name, Padded("Dupont, Jean"));
    EXPECT_EQ(rec.Club, "101");
    EXPECT_EQ(rec.Birthday, "1975/04/02");
    EXPECT_EQ(rec.Elo, "1850");
    EXPECT_EQ(rec.Status, "A");
    EXPECT_EQ(rec.FideId, "12345");
    EXPECT_EQ(rec.Ratings, (std::array<std::string, 3>{"2000", "1950", "1900"}));
    EXPECT_EQ(rec.FideName, Padded("Dupont, Jean"));
    EXPECT_EQ(rec.FideBirth, "1975/01/01");
    EXPECT_EQ(rec.FideTitle, "GM "); // "%-3.3s"
    EXPECT_EQ(rec.Title, "GM");      // cut at its blank
    EXPECT_EQ(rec.Country, "FRA");   // the federation replaced BEL
    EXPECT_TRUE(db.LastError().empty());
}

TEST_F(RatingDatabaseTest, NationalIdWithoutFideRecordOrNotFound) {
    lists.Add(NationalPlayer{.id = 1002, .name = "MARTIN, LUC", .country = "BEL", .fideId = 77777})
        .Add(NationalPlayer{.id = 1003, .name = "LEROY, ANNE", .fideId = 0});
    EXPECT_EQ(db.sqliteReadMatricule(1002, rec), 2); // 77777 is not in the FIDE list
    EXPECT_EQ(rec.Country, "BEL");
    EXPECT_EQ(db.sqliteReadMatricule(1003, rec), 1);
    EXPECT_EQ(db.sqliteReadMatricule(4711, rec), 0);
    EXPECT_EQ(rec.IdNumber, "  4711"); // the searched id, "%6d"
    EXPECT_TRUE(rec.Name.empty());
}

TEST_F(RatingDatabaseTest, UnicodeListsMeetTheCodePage) {
    lists.Add(NationalPlayer{.id = 1, .name = "M\xC3\x9CLLER, JOS\xC3\x89"}); // "MÜLLER, JOSÉ" in UTF-8
    ASSERT_EQ(db.sqliteReadMatricule(1, rec), 1);
    EXPECT_EQ(rec.Name, Padded("M\xFCller, Jos\xE9"));
    EXPECT_EQ(db.sqliteReadJoueur("M\xDCller"), 1); // the code page pattern reaches the list in UTF-8
}

TEST_F(RatingDatabaseTest, StatusLetterFromTheThreeFlags) {
    struct Case {
        const char* died;
        const char* g;
        const char* affiliated;
        const char* letter;
    };
    const Case cases[] = {
        {"true", "true", "true", "D"},    {"1", "false", "false", "D"},
        {"false", "true", "true", "A"},   {"0", "1", "0", "G"},
        {"false", "false", "false", "N"}, {"TRUE", "yes", "True", "N"}, // only "true" and "1" count
    };
    int id = 1;
    for (const Case& c : cases) {
        lists.Add(NationalPlayer{.id = id, .name = "X", .died = c.died, .g = c.g, .affiliated = c.affiliated});
        ASSERT_EQ(db.sqliteReadMatricule(id++, rec), 1);
        EXPECT_EQ(rec.Status, c.letter) << c.died << " " << c.g << " " << c.affiliated;
    }
}

TEST_F(RatingDatabaseTest, LongValuesAreCutToTheirFields) {
    lists.Add(NationalPlayer{
        .id = 1, .name = std::string(40, 'A'), .sex = "MF", .club = "12345678", .country = "BELG", .elo = "12345"});
    ASSERT_EQ(db.sqliteReadMatricule(1, rec), 1);
    EXPECT_EQ(rec.Name, "A" + std::string(31, 'a'));
    EXPECT_EQ(rec.Sex, "M");
    EXPECT_EQ(rec.Club, "1234567");
    EXPECT_EQ(rec.Country, "BEL");
    EXPECT_EQ(rec.Elo, "1234");
}

TEST_F(RatingDatabaseTest, FideIdGivesItsThreeAnswers) {
    lists.Add(NationalPlayer{.id = 1, .name = "AFFILIE, A", .country = "BEL", .fideId = 100})
        .Add(NationalPlayer{.id = 2, .name = "NONAFF, N", .fideId = 200, .affiliated = "false"})
        .Add(NationalPlayer{.id = 3, .name = "ABSENT, F", .fideId = 400})
        .Add(FidePlayer{.id = 100, .name = "AFFILIE, A", .fed = "FRA"})
        .Add(FidePlayer{.id = 200, .name = "NONAFF, N"})
        .Add(FidePlayer{.id = 300, .name = "ETRANGER, E", .fed = "NED"});
    EXPECT_EQ(db.sqliteReadFideMat(100, rec), kFideAndNationalAffiliated);
    EXPECT_EQ(rec.Country, "BEL"); // the national read comes last
    EXPECT_EQ(db.sqliteReadFideMat(200, rec), kFideAndNational);
    EXPECT_EQ(db.sqliteReadFideMat(300, rec), kFideOnly);
    EXPECT_EQ(rec.IdNumber, "");
    EXPECT_EQ(rec.Country, "NED");
    EXPECT_EQ(db.sqliteReadFideMat(400, rec), 0); // known nationally, not in the FIDE list

    db.SetMode(BaseMode::NationalOnly);
    EXPECT_EQ(db.sqliteReadFideMat(100, rec), 0);
}

TEST_F(RatingDatabaseTest, FideSexLetterCorrectsTheSex) {
    struct Case {
        const char* fideSex;
        const char* sex;
    };
    // M and F leave the national letter alone (none here); "w" is a woman, anything else a man.
    const Case cases[] = {{"w", "F"}, {"", "M"}, {"x", "M"}, {"F", ""}, {"M", ""}};
    int id = 1;
    for (const Case& c : cases) {
        lists.Add(FidePlayer{.id = id, .name = "X", .sex = c.fideSex});
        ASSERT_EQ(db.sqliteReadFideMat(id++, rec), kFideOnly);
        EXPECT_EQ(rec.Sex, c.sex) << c.fideSex;
    }
}

TEST_F(RatingDatabaseTest, FideOnlyAndNationalByFideIdKeepWhatWasRead) {
    lists.Add(NationalPlayer{.id = 1001, .name = "DUPONT, JEAN", .fideId = 12345})
        .Add(FidePlayer{.id = 12345, .name = "DUPONT, JEAN", .standard = "2100"});
    rec.Club = "999";
    ASSERT_TRUE(db.ReadFideOnly(12345, rec));
    EXPECT_EQ(rec.Club, "999");
    ASSERT_TRUE(db.ReadNationalByFideId(12345, rec));
    EXPECT_EQ(rec.IdNumber, "1001");
    EXPECT_EQ(rec.Ratings[0], "2100");
    EXPECT_FALSE(db.ReadNationalByFideId(54321, rec));
    EXPECT_TRUE(db.IsFideIdInPlayers(12345));
    EXPECT_FALSE(db.IsFideIdInPlayers(54321));
}

TEST_F(RatingDatabaseTest, NameSearchMergesBothListsOncePerPlayer) {
    lists.Add(NationalPlayer{.id = 1001, .name = "DUPONT, JEAN", .country = "BEL", .elo = "1850", .fideId = 12345})
        .Add(NationalPlayer{.id = 1002, .name = "DUPONT, PAUL", .fideId = 66666, .died = "true"})
        .Add(NationalPlayer{.id = 1004, .name = "DUPONTEL, ALBERT", .affiliated = "false"})
        .Add(NationalPlayer{.id = 1005, .name = "DURAND, LEA"})
        .Add(FidePlayer{.id = 12345, .name = "DUPONT, JEAN", .fed = "FRA", .standard = "2000"})
        .Add(FidePlayer{.id = 55555, .name = "DUPONT, MARIE", .fed = "SUI", .standard = "2100", .sex = "F"})
        .Add(FidePlayer{.id = 66666, .name = "DUPONT, PAUL"});
    // Jean once, from the national list with his FIDE half; Paul is deceased and
    // known nationally, so neither list offers him; Marie is in the FIDE list only.
    ASSERT_EQ(db.sqliteReadJoueur("Dupont"), 3);
    EXPECT_EQ(db.Hits()[0], Padded("Dupont, Jean") + "\t1001\t1850\tFRA\t101\t12345\t2000\tFRA\tP");
    EXPECT_EQ(db.Hits()[1], Padded("Dupontel, Albert") + "\t1004\t1500\tBEL\t101\t0\t\t\tN");
    EXPECT_EQ(db.Hits()[2], Padded("Dupont, Marie") + "\t\t\tSUI\t\t55555\t2100\tSUI\tF");

    db.SetMode(BaseMode::NationalOnly);
    EXPECT_EQ(db.sqliteReadJoueur("Dupont"), 2);
}

TEST_F(RatingDatabaseTest, NameSearchLimits) {
    for (int i = 1; i <= 150; ++i)
        lists.Add(NationalPlayer{.id = i, .name = "SMITH, N" + std::to_string(i)})
            .Add(FidePlayer{.id = 5000 + i, .name = "SMITH, F" + std::to_string(i)})
            .Add(FidePlayer{.id = 9000 + i, .name = "JONES, F" + std::to_string(i)});
    for (int i = 1; i <= 99; ++i)
        lists.Add(NationalPlayer{.id = 1000 + i, .name = "BROWN, N" + std::to_string(i)});
    for (int i = 1; i <= 5; ++i)
        lists.Add(FidePlayer{.id = 7000 + i, .name = "BROWN, F" + std::to_string(i)});

    // 100 national lines, then FIDE lines while there are not more than 100: one.
    ASSERT_EQ(db.sqliteReadJoueur("Smith"), 101);
    EXPECT_EQ(IdsAndTypes()[99], "100/P");
    EXPECT_EQ(IdsAndTypes()[100], "/F");
    // 99 national lines: the 100th and the 101st come from the FIDE list.
    EXPECT_EQ(db.sqliteReadJoueur("Brown"), 101);
    // Only FIDE players: the list gives 100 rows.
    EXPECT_EQ(db.sqliteReadJoueur("Jones"), 100);
}

TEST_F(RatingDatabaseTest, QuotesInANameMatchAnyOneCharacter) {
    lists.Add(NationalPlayer{.id = 1, .name = "O BRIEN, PAT"})
        .Add(NationalPlayer{.id = 2, .name = "O'BRIEN, SEAN"})
        .Add(NationalPlayer{.id = 3, .name = "OBRIEN, NOAH"});
    EXPECT_EQ(db.sqliteReadJoueur("O'Brien"), 2);
    EXPECT_EQ(IdsAndTypes(), (std::vector<std::string>{"1/P", "2/P"}));
    EXPECT_EQ(db.sqliteReadJoueur("O\"Brien"), 2);
    EXPECT_TRUE(db.LastError().empty());
}

TEST_F(RatingDatabaseTest, InjectedTextFindsNothingAndBreaksNothing) {
    lists.Add(NationalPlayer{.id = 1, .name = "X, ONE", .club = "101"}).Add(FidePlayer{.id = 9, .name = "X, NINE"});
    for (const char* text : {"x' OR '1'='1", "x\" OR \"1\"=\"1", "'; drop table players; --"}) {
        EXPECT_EQ(db.sqliteReadJoueur(text), 0) << text;
        EXPECT_EQ(db.sqliteReadClub(text, false), 0) << text;
        EXPECT_TRUE(db.LastError().empty()) << text;
    }
    EXPECT_EQ(db.sqliteReadJoueur("X, "), 2);
    EXPECT_EQ(db.sqliteReadClub("101", false), 1);
}

TEST_F(RatingDatabaseTest, ClubSearchWithAndWithoutNonAffiliated) {
    lists.Add(NationalPlayer{.id = 1, .name = "A", .club = "101", .country = "BEL", .fideId = 11})
        .Add(NationalPlayer{.id = 2, .name = "N", .club = "101", .affiliated = "false"})
        .Add(NationalPlayer{.id = 3, .name = "D", .club = "101", .died = "true"})
        .Add(NationalPlayer{.id = 4, .name = "G", .club = "101", .g = "true", .affiliated = "false"})
        .Add(NationalPlayer{.id = 5, .name = "O", .club = "202"})
        .Add(FidePlayer{.id = 11, .name = "A", .fed = "LUX", .standard = "1999"});
    EXPECT_EQ(db.sqliteReadClub("101", false), 3);
    EXPECT_EQ(IdsAndTypes(), (std::vector<std::string>{"1/P", "2/N", "4/G"}));
    EXPECT_EQ(db.Hits()[0], Padded("A") + "\t1\t1500\tLUX\t101\t11\t1999\tLUX\tP");
    EXPECT_EQ(db.sqliteReadClub("101", true), 2);
    EXPECT_EQ(IdsAndTypes(), (std::vector<std::string>{"1/P", "4/G"}));
}

TEST_F(RatingDatabaseTest, FideNamesForTheArbiters) {
    lists.Add(FidePlayer{.id = 111, .name = "SMITH, JOHN"}).Add(FidePlayer{.id = 222, .name = "DOE, JANE"});
    Translator tr;
    std::istringstream in("_MATRICULE_FIDE_INEXISTANT=Unknown FIDE id\n");
    tr.texts().Load(in);
    EXPECT_EQ(db.sqliteReadFideMatricule("111", tr), "Smith, John");
    EXPECT_EQ(db.sqliteReadFideMatricule("", tr), "");
    EXPECT_EQ(db.sqliteReadFideMatricule("999", tr), "");
    // Commas inside names become blanks, the names are joined with ", ".
    EXPECT_EQ(db.sqliteReadFideMatricule(" 111 ;222:\t333", tr), "Smith  John, Doe  Jane333: Unknown FIDE id\n");
}

TEST_F(RatingDatabaseTest, PathChangeReopensAtTheNextLookUp) {
    lists.Add(NationalPlayer{.id = 1, .name = "FIRST"});
    ASSERT_EQ(db.sqliteReadMatricule(1, rec), 1);
    test::TempDir other;
    test::RatingListFiles second(other.path());
    second.Add(NationalPlayer{.id = 1, .name = "SECOND"});
    db.SetPaths(second.national(), second.fide());
    ASSERT_EQ(db.sqliteReadMatricule(1, rec), 1);
    EXPECT_EQ(TrimCopy(rec.Name), "Second");
}

class RatingDatabaseFilesTest : public ::testing::Test {
  protected:
    RatingDatabaseFilesTest() {
        std::istringstream in("_SQLITE_ERROR=Database error\n_DOWNLOAD_CONTACT_ADMIN=Ask the administrator\n");
        home.ctx->translator.texts().Load(in);
    }
    std::string Missing() const { return (home.dir / "missing.sqlite").string(); }

    test::TestHome home;
    RatingDatabases db;
    RECPLAY rec;
};

TEST_F(RatingDatabaseFilesTest, MissingNationalFileIsNotFoundWithItsErrorShown) {
    test::RatingListFiles lists(home.dir.path());
    lists.Add(NationalPlayer{.id = 1, .name = "X"});
    db.SetPaths(Missing(), lists.fide());
    EXPECT_EQ(db.sqliteReadMatricule(1, rec), 0);
    EXPECT_EQ(db.LastError(), "unable to open database file");
    EXPECT_FALSE(std::filesystem::exists(Missing())); // opened read-only, never created
    ASSERT_TRUE(ShowSqliteError(*home.ctx, db, "sqliteReadMatricule()"));
    const Message& shown = home.prompter.shown.at(0);
    EXPECT_EQ(shown.key, "_SQLITE_ERROR");
    EXPECT_EQ(shown.text, "function: sqliteReadMatricule()\nunable to open database file\nAsk the administrator");
    EXPECT_EQ(shown.caption, "Database error");
    EXPECT_EQ(shown.icon, Icon::Warning);

    db.SetPaths("", lists.fide());
    EXPECT_EQ(db.sqliteReadJoueur("Xxxx"), 0);
    EXPECT_EQ(db.LastError(), "unable to open database file");
}

TEST_F(RatingDatabaseFilesTest, MissingFideFileIsNotFoundWithoutError) {
    test::RatingListFiles lists(home.dir.path());
    lists.Add(NationalPlayer{.id = 1, .name = "X"});
    db.SetPaths(lists.national(), Missing());
    EXPECT_EQ(db.sqliteReadMatricule(1, rec), 0);
    EXPECT_FALSE(ShowSqliteError(*home.ctx, db, "sqliteReadMatricule()"));
    EXPECT_TRUE(home.prompter.shown.empty());
}

TEST_F(RatingDatabaseFilesTest, CorruptFilesLeaveTheDatabaseMessage) {
    const auto garbage = home.dir / "garbage.sqlite";
    test::WriteFile(garbage, std::string(4096, '\x5A'));
    test::TempDir other;
    test::RatingListFiles lists(other.path());
    db.SetPaths(garbage.string(), lists.fide());
    EXPECT_EQ(db.sqliteReadMatricule(1, rec), 0);
    EXPECT_EQ(db.LastError(), "file is not a database");
    EXPECT_EQ(db.sqliteReadClub("101", false), 0);
    EXPECT_EQ(db.LastError(), "file is not a database");

    // A list without the expected table, as a wrong file chosen in the options.
    db.SetPaths(lists.fide(), lists.fide());
    EXPECT_EQ(db.sqliteReadJoueur("Abcd"), 0);
    EXPECT_EQ(db.LastError(), "no such table: players");
}

TEST(RatingDatabaseModeTest, CsvModeSearchesTheCsvBase) {
    RatingDatabases db;
    std::istringstream csv("7;MARTIN, Luc;M;101;;1700\n8;Martin, Eve;F;202;;1600\n");
    db.Csv().Load(csv, ';');
    db.SetMode(BaseMode::Csv);
    EXPECT_EQ(db.SearchByName("martin"), 1); // in name case, "Martin": byte order keeps MARTIN out
    EXPECT_EQ(db.Hits()[0], "Martin, Eve\t8\t1600\t\t202\t0\t0\t0\t-");
    EXPECT_EQ(db.SearchByClub("101", true), 1);
    EXPECT_FALSE(db.NationalEnabled() || db.FideEnabled());
}

} // namespace
} // namespace kelo
