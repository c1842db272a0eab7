// The JSON export: valid whatever the texts hold, UTF-8 from code page 1252, and
// the members other programs look for.

#include <gtest/gtest.h>

#include "base/Folders.h"
#include "reports/JsonExport.h"
#include "reports/ReportTournament.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

class JsonExport : public ::testing::Test {
  protected:
    JsonExport() {
        InstallDataOnFirstRun(ctx.folders);
        tables = *LoadEnglishTables(ctx, "test");
    }
    nlohmann::json Parsed() { return nlohmann::json::parse(TournamentJson(ctx, t, tables).dump(4)); }
    static const nlohmann::json& Desc(const nlohmann::json& doc) { return doc["Kelo"]["TournamentDesc"]; }
    static const nlohmann::json& PlayerNi(const nlohmann::json& doc, int ni) {
        for (const nlohmann::json& p : doc["Kelo"]["Player"])
            if (p["Ni"] == ni) return p;
        throw std::out_of_range("no player " + std::to_string(ni));
    }

    test::TestHome home;
    Context& ctx = *home.ctx;
    EnglishTables tables;
    Tournament t = test::ReportTournament();
};

TEST_F(JsonExport, AnyTextIsValidJsonInUtf8) {
    t.hdr.Tournoi = "[A] {\"q\"} \\ end\nline\x01";
    t.hdr.Lieu = "\xE9\x80\x9C\x8A\x9F";
    t.joueurs[0].Nom = "</script>\"\x81";
    const nlohmann::json doc = Parsed();
    EXPECT_EQ(Desc(doc)["Tournament"], "[A] {\"q\"} \\ end\nline\x01");
    EXPECT_EQ(Desc(doc)["Place"], "\xC3\xA9\xE2\x82\xAC\xC5\x93\xC5\xA0\xC5\xB8"); // é € œ Š Ÿ
    EXPECT_EQ(PlayerNi(doc, 1)["Name"], "</script>\"\xC2\x81");
}

TEST_F(JsonExport, FideRegistrations) {
    t.hdr.Fide[0].Id = 0;
    nlohmann::json desc = Desc(Parsed());
    EXPECT_TRUE(desc.contains("FideHomologation "));
    EXPECT_TRUE(desc.contains("FideArbiterId_1"));
    EXPECT_FALSE(desc.contains("Homologation Round(s)"));
    for (int k = 0; k < kFideRegistrations; ++k)
        t.hdr.Fide[static_cast<std::size_t>(k)] = {k + 1, k + 1, 900000 + k};
    desc = Desc(Parsed());
    ASSERT_EQ(desc["Homologation Round(s)"].size(), 16u);
    EXPECT_EQ(desc["Homologation Round(s)"][15]["Fide-Id"], 900015);
    t.hdr.FideHomolog = 0;
    desc = Desc(Parsed());
    EXPECT_FALSE(desc.contains("FideHomologation ") || desc.contains("FideArbiterId_1"));
}

TEST_F(JsonExport, NamesOfCodes) {
    const nlohmann::json swiss321 = Parsed();
    const nlohmann::json& bye = PlayerNi(swiss321, 4)["RoundArray"][1];
    EXPECT_EQ(bye["Tabel"], "BYE");
    EXPECT_EQ(bye["OpponentName"], "NO");
    EXPECT_EQ(bye["Result"], "2B") << "a 3-2-1 bye shows its points";
    t.hdr.Type = SWISS_ACCELERE;
    t.hdr.Categorie = 3; // age, then rating
    t.hdr.Val1 = {"+16", "-16"};
    t.hdr.Val2 = {"+2000", "2000", "1600"};
    t.joueurs[0].CatIndex = 203;
    const nlohmann::json doc = Parsed();
    EXPECT_EQ(Desc(doc)["TournamentType"], "Unknown");
    EXPECT_EQ(Desc(doc)["Category"], "AGE_ELO");
    EXPECT_EQ(Desc(doc)["Category_1"][1], (nlohmann::json{{"Type", "AGE"}, {"200", "--16"}}));
    EXPECT_EQ(Desc(doc)["Category_2"][0], (nlohmann::json{{"Type", "ELO"}, {"  1", "+2000"}}));
    const nlohmann::json& player = PlayerNi(doc, 1);
    EXPECT_EQ(player["CategoryValue_1"], "--16");
    EXPECT_EQ(player["CategoryValue_2"], "-1600");
}

} // namespace
} // namespace kelo
