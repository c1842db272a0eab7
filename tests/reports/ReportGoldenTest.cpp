// Every report of the small test tournament compared whole with its golden file.

#include <gtest/gtest.h>

#include "base/Folders.h"
#include "reports/FideReport.h"
#include "reports/JsonExport.h"
#include "reports/NationalReport.h"
#include "reports/PgnExport.h"
#include "reports/ReportTournament.h"
#include "support/Golden.h"
#include "support/RatingListFiles.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

const std::filesystem::path kData = std::filesystem::path(KELO_TEST_DATA_DIR).parent_path() / "reports" / "data";

class ReportGolden : public ::testing::Test {
  protected:
    ReportGolden() : lists(home.data()) {
        InstallDataOnFirstRun(ctx.folders);
        lists.Add(test::FidePlayer{.id = 4600001, .name = "Dupont-Durand, Marie"})
            .Add(test::FidePlayer{.id = 4600099, .name = "Arbiter, Chief"})
            .Add(test::FidePlayer{.id = 4600098, .name = "Deputy, Anne"});
        ctx.databases.SetPaths(lists.national(), lists.fide());
        tables = *LoadEnglishTables(ctx, "test");
    }

    test::TestHome home;
    Context& ctx = *home.ctx;
    test::RatingListFiles lists;
    EnglishTables tables;
    Tournament t = test::ReportTournament();
};

TEST_F(ReportGolden, FideReportOfEveryRoundAndOfASpan) {
    EXPECT_TRUE(test::SameAsGolden(FideReportText(ctx, t, {{1, 4}, 1, "BEL"}, tables), kData / "fide_r1-4.trf"));
    EXPECT_TRUE(test::SameAsGolden(FideReportText(ctx, t, {{2, 3}, 1, "BEL"}, tables), kData / "fide_r2-3.trf"));
}

TEST_F(ReportGolden, NationalReportOfEveryRoundAndOfASpanOfAffiliatedPlayers) {
    const NationalReportRequest all{{1, 4}, "arbitre@example.org", "123", false};
    const NationalReportRequest span{{2, 3}, "arbitre@example.org", "123", true};
    EXPECT_TRUE(test::SameAsGolden(NationalReportText(ctx, t, all), kData / "national_r1-4.txt"));
    EXPECT_TRUE(test::SameAsGolden(NationalReportText(ctx, t, span), kData / "national_r2-3.txt"));
}

TEST_F(ReportGolden, JsonOfTheWholeTournament) {
    EXPECT_TRUE(test::SameAsGolden(TournamentJson(ctx, t, tables).dump(4) + "\n", kData / "tournament.json"));
}

TEST_F(ReportGolden, PgnOfARound) {
    EXPECT_TRUE(test::SameAsGolden(PgnRoundText(ctx, t, 2, *BoardList::Parse("")), kData / "round2.pgn"));
}

} // namespace
} // namespace kelo
