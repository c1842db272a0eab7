#include "base/ModelTexts.h"

#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "base/Identifier.h"
#include "base/TraceLog.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

class ModelTextsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::istringstream in("_ABBREV_BLANC=Bl\n"
                              "_ABBREV_NOIR=N\n"
                              "_ROBIN=Toutes rondes\n"
                              "_ABR_BETWEEN=Dir\n"
                              "_BETWEEN=Confrontation directe\n"
                              "_ABR_AUCUN=--\n"
                              "_AUCUN=Aucun\n"
                              "_STD_CADENCE_01=90 min + 30 s\n"
                              "_RAP_CADENCE_05=15 min\n"
                              "_BLI_CADENCE_12=3 min + 2 s\n");
        home.ctx->translator.texts().Load(in);
    }

    const Translator& tr() const { return home.ctx->translator; }

    test::TestHome home;
};

TEST_F(ModelTextsTest, ColorText) {
    EXPECT_EQ(ColorText(tr(), 1), "Bl");
    EXPECT_EQ(ColorText(tr(), -1), "N");
    EXPECT_EQ(ColorText(tr(), 0), "-");
    EXPECT_EQ(ColorText(tr(), 2), "-");
}

TEST_F(ModelTextsTest, TypeAndTieBreakNames) {
    EXPECT_EQ(TypeText(tr(), ROBIN), "Toutes rondes");
    EXPECT_EQ(TypeText(tr(), SWISS), "_SWISS"); // an untranslated key shows itself
    EXPECT_EQ(TypeText(tr(), 9), "???");
    EXPECT_EQ(TypeText(tr(), -1), "???");

    EXPECT_EQ(TieBreakShort(tr(), TB_BETWEEN), "Dir");
    EXPECT_EQ(TieBreakLong(tr(), TB_BETWEEN), "Confrontation directe");
    EXPECT_EQ(TieBreakShort(tr(), 16), "--");
    EXPECT_EQ(TieBreakLong(tr(), -1), "Aucun");
}

TEST_F(ModelTextsTest, CadenceTextByRateOfPlay) {
    const struct {
        int stdTournoi;
        int cadence;
        const char* text;
    } cases[] = {
        {0, 0, "90 min + 30 s"},   {1, 4, "15 min"},          {2, 11, "3 min + 2 s"},
        {0, 1, "_STD_CADENCE_02"}, {1, 0, "_RAP_CADENCE_01"},
    };
    for (const auto& c : cases) {
        TournamentHeader h;
        h.StdTournoi = c.stdTournoi;
        h.Cadence = c.cadence;
        EXPECT_EQ(CadenceText(tr(), h), c.text) << c.stdTournoi << " / " << c.cadence;
    }
}

constexpr std::array<unsigned char, 16> kCountingGuid = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                                         0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};

TEST(Identifier, FormatGuidFromLogoDateTicksAndGuid) {
    const struct {
        const char* logo;
        const char* dateDebut;
        std::uint32_t ticks;
        const char* guid;
    } cases[] = {
        {"CLUB", "15/01/2024", 0x1234ABCD, "CLUB-240115-1234abcd-{00010203-0405-0607-0809-0a0b0c0d0e0f}"},
        {"CLUB", "15/01/2024", 42, "CLUB-240115-0000002a-{00010203-0405-0607-0809-0a0b0c0d0e0f}"},
        {"", "31/12/1999", 0xFFFFFFFF, "-991231-ffffffff-{00010203-0405-0607-0809-0a0b0c0d0e0f}"},
        {"CLUB", "15/01/202", 0, "CLUB- 20115-00000000-{00010203-0405-0607-0809-0a0b0c0d0e0f}"},
        {"CLUB", "15/01/2", 0, "CLUB-  0115-00000000-{00010203-0405-0607-0809-0a0b0c0d0e0f}"},
        {"CLUB", "", 0, "CLUB-      -00000000-{00010203-0405-0607-0809-0a0b0c0d0e0f}"},
    };
    for (const auto& c : cases) {
        TournamentHeader h;
        h.Logo = c.logo;
        h.DateDebut = c.dateDebut;
        EXPECT_EQ(FormatGuid(h, c.ticks, kCountingGuid), c.guid) << c.dateDebut;
    }

    constexpr std::array<unsigned char, 16> high = {0xf0, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7,
                                                    0xf8, 0xf9, 0xfa, 0xfb, 0xfc, 0xfd, 0xfe, 0xff};
    TournamentHeader h;
    h.Logo = "L";
    h.DateDebut = "15/01/2024";
    EXPECT_EQ(FormatGuid(h, 1, high), "L-240115-00000001-{f0f1f2f3-f4f5-f6f7-f8f9-fafbfcfdfeff}");
}

TEST(Identifier, EnsureGuidBuildsItOnce) {
    test::TestHome home;
    Tournament t = test::TournamentBuilder().build();
    t.hdr.Logo = "CLUB";
    t.hdr.MacAdress = "kept";
    EnsureGuid(*home.ctx, t);

    const std::regex shape("CLUB-240115-00000000-\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}");
    EXPECT_TRUE(std::regex_match(t.hdr.Guid, shape)) << t.hdr.Guid;
    EXPECT_EQ(t.hdr.MacAdress, "kept");
    EXPECT_EQ(t.Modifie, MODIFIE_PROGRAM);

    Tournament other = test::TournamentBuilder().build();
    EnsureGuid(*home.ctx, other);
    EXPECT_NE(other.hdr.Guid.substr(other.hdr.Guid.find('{')), t.hdr.Guid.substr(t.hdr.Guid.find('{')));
    EXPECT_EQ(other.hdr.MacAdress, MachineAddress()); // filled when missing

    const std::string first = t.hdr.Guid;
    t.Modifie = MODIFIE_NON;
    t.hdr.MacAdress.clear();
    EnsureGuid(*home.ctx, t);
    EXPECT_EQ(t.hdr.Guid, first);
    EXPECT_EQ(t.hdr.MacAdress, "");
    EXPECT_EQ(t.Modifie, MODIFIE_NON);
}

} // namespace
} // namespace kelo
