#include "TrfColumns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dutch {
namespace {

using Lines = std::vector<std::string>;

std::string Join(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Lines as a TRF writer that keeps every column writes them.
Lines Good() {
    return {
        "012 Open Test",
        "132                                                                                        24.01.15  24.01.16  ",
        "XXC white1",
        "XXR 9",
        "XXS WW=3.0 BW=3.0 WD=2.0 BD=2.0 WL=1.0 BL=1.0 FW=3.0 FL=1.0 PAB=2.0",
        "001    1 w FM Player0001, Test                  2375 BEL     4600123 1990/01/01  3.0    1     2 w 1  0000 - U  ",
        "001    2 m    Player0002, Test                     0 BEL           0             1.0    2     1 b 0  0000 - =",
        "001   10 m    Player0010, Test                  1800                            10.5   10  0000 - Z     2 w +",
        "XXZ 1 10",
        "XXP 1 2",
        "XXA    1  1.0  0.5 10.0",
        "XXA 0002  1.0",
        "### other records are passed over: 001 XXA",
    };
}

TEST(TrfColumns, AFileInTheExactColumnsPasses) {
    EXPECT_FALSE(CheckTrfColumns(Join(Good())).has_value());
    EXPECT_FALSE(CheckTrfColumns("\xEF\xBB\xBF" + Join(Good())).has_value());
}

TEST(TrfColumns, EveryFieldOutOfItsColumnsIsNamed) {
    const auto with = [](std::size_t line, std::string text) {
        Lines lines = Good();
        lines[line - 1] = std::move(text);
        return Join(lines);
    };
    const std::string player = Good()[5];
    const auto patched = [&player](std::size_t column, std::string text) {
        std::string line = player;
        line.replace(column - 1, text.size(), text);
        return line;
    };
    const struct {
        const char* what;
        std::string text;
        int line, column;
        const char* says;
    } cases[] = {
        {"start number left", with(6, patched(5, "1   ")), 6, 5, "start number"},
        {"start number zero-padded", with(6, patched(5, "0001")), 6, 5, "start number"},
        {"sex", with(6, patched(10, "x")), 6, 10, "sex"},
        {"name too long", with(6, patched(48, "x")), 6, 48, "blank"},
        {"rating left", with(6, patched(49, "237 ")), 6, 49, "rating"},
        {"birth date", with(6, patched(70, "1990-01-01")), 6, 70, "yyyy/mm/dd"},
        {"points left", with(6, patched(81, "3.0 ")), 6, 81, "points"},
        {"points two decimals", with(6, patched(81, "3.00")), 6, 81, "one decimal"},
        {"points missing", with(6, patched(81, "    ")), 6, 81, "points"},
        {"rank", with(6, patched(86, "1 ")), 6, 86, "rank"},
        {"opponent left", with(6, patched(92, "2   ")), 6, 92, "opponent"},
        {"colour", with(6, patched(97, "x")), 6, 97, "colour"},
        {"block shifted", with(6, player.substr(0, 91) + " " + player.substr(91, 8)), 6, 100,
         "result column"},
        {"date shifted", with(2, "132" + Good()[1].substr(4)), 2, 91, "blank"},
        {"date form", with(2, Good()[1].replace(91, 8, "24-01-15")), 2, 92, "yy.mm.dd"},
        // The 3-2-1 lines once wrote round 1 in four columns, shifting every value after it.
        {"XXA shifted", with(11, "XXA    1 1.0  0.5"), 11, 17, "column 13, 18"},
        {"XXA value", with(11, "XXA    1  1.0 0.50"), 11, 15, "one decimal"},
        {"XXA player", with(11, "XXA 1     1.0"), 11, 5, "player number"},
        {"XXR two blanks", with(4, "XXR  9"), 4, 5, "one blank"},
        {"XXR more", with(4, "XXR 9 10"), 4, 5, "alone"},
        {"XXZ leading zero", with(9, "XXZ 01 10"), 9, 5, "number"},
        {"XXP tab", with(10, "XXP 1\t2"), 10, 6, "tab"},
        {"XXS value", with(5, "XXS W=3 D"), 5, 9, "CODE=VALUE"},
        {"XXC glued", with(3, "XXCwhite1"), 3, 4, "blank"},
        {"tournament name", with(1, "012Open"), 1, 4, "blank"},
    };
    for (const auto& c : cases) {
        const auto error = CheckTrfColumns(c.text);
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_EQ(error->line, c.line) << c.what << ": " << error->message;
        EXPECT_EQ(error->column, c.column) << c.what << ": " << error->message;
        EXPECT_NE(error->message.find(c.says), std::string::npos) << c.what << ": " << error->message;
    }
}

// The reference corpus and the hand-worked cases, written by other programs and by hand, keep
// the columns too.
TEST(TrfColumns, TheFilesOfTheTestSuitePass) {
    int files = 0;
    for (const char* folder : {KELO_DUTCH_CASES_DIR, KELO_DUTCH_REFERENCE_DIR})
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
            if (file.path().extension() != ".trf") continue;
            std::ifstream in(file.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            const auto error = CheckTrfColumns(text.str());
            EXPECT_FALSE(error.has_value()) << file.path() << ":" << error->line << ":"
                                            << error->column << ": " << error->message;
            ++files;
        }
    EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace dutch
