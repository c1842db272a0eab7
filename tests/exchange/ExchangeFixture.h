#pragma once
// A data folder with the English texts, small rating lists and a club list, for
// the imports.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "exchange/ImportReport.h"
#include "support/RatingListFiles.h"
#include "support/TestHome.h"

namespace kelo::test {

class ExchangeTest : public ::testing::Test {
  protected:
    ExchangeTest() : lists(home.dir.path()) {
        std::ifstream texts(std::string(KELO_SOURCE_DATA_DIR) + "/Languages/Kelo.Lang.en.ini", std::ios::binary);
        ctx().translator.texts().Load(texts);
        std::istringstream clubs("[CLUBS]\n101 Cercle Test\n205 Echiquier Huy\n");
        ctx().clubs.Load(clubs);
        lists.Add(NationalPlayer{
            .id = 1234, .name = "DUBOIS, MARIE", .sex = "F", .birthday = "1990/04/12", .elo = "1875", .fideId = 555});
        lists.Add(NationalPlayer{.id = 1300, .name = "DUBREUIL, PAUL", .club = "205", .died = "true"});
        lists.Add(FidePlayer{
            .id = 555, .name = "DUBOIS, MARIE", .standard = "1910", .birthYear = "1990", .title = "WFM", .sex = "F"});
        lists.Add(FidePlayer{.id = 4100018, .name = "FIDEONLY, ANNA", .fed = "NED", .standard = "2105", .sex = "F"});
        ctx().databases.SetPaths(lists.national(), lists.fide());
    }

    Context& ctx() { return *home.ctx; }

    static std::vector<std::string> Keys(const ImportReport& report) {
        std::vector<std::string> keys;
        for (const ReportEvent& e : report.Events())
            keys.push_back(e.key);
        return keys;
    }

    TestHome home;
    RatingListFiles lists;
};

} // namespace kelo::test
