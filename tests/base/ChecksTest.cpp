#include "base/Checks.h"

#include <sstream>

#include <gtest/gtest.h>

#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using CheckFunction = bool (*)(Context&, const Tournament&);

struct CheckCase {
    const char* key;
    CheckFunction check;
    void (*spoil)(Tournament&);
};

const CheckCase kChecks[] = {
    {"_PAS_DE_TOURNOI", CheckTournamentOpen, [](Tournament& t) { t.TournoiOuvert = 0; }},
    {"_PAS_DE_NOM_DE_TOURNOI", CheckTournamentName, [](Tournament& t) { t.hdr.Tournoi.clear(); }},
    {"_PAS_DE_JOUEURS", CheckPlayers, [](Tournament& t) { t.joueurs.RemoveAllPlayers(); }},
    {"_ORGANISATEUR_MANQUANT", CheckOrganiser, [](Tournament& t) { t.hdr.Organisateur.clear(); }},
};

class ChecksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::istringstream in("_PAS_DE_TOURNOI=Aucun tournoi\n"
                              "_PAS_DE_NOM_DE_TOURNOI=Le tournoi n'a pas de nom\n"
                              "_PAS_DE_JOUEURS=Aucun joueur\n"
                              "_ORGANISATEUR_MANQUANT=Organisateur manquant\n");
        home.ctx->translator.texts().Load(in);
    }

    test::TestHome home;
    const Tournament ready = test::TournamentBuilder().players(2).build();
};

TEST_F(ChecksTest, NothingShownWhenTheTournamentIsReady) {
    for (const CheckCase& c : kChecks)
        EXPECT_TRUE(c.check(*home.ctx, ready)) << c.key;
    EXPECT_TRUE(home.prompter.shown.empty());
}

TEST_F(ChecksTest, EachRefusalShowsItsOwnWarning) {
    for (const CheckCase& refused : kChecks) {
        Tournament t = ready;
        refused.spoil(t);
        home.prompter.shown.clear();
        for (const CheckCase& c : kChecks) // the other checks still pass
            EXPECT_EQ(c.check(*home.ctx, t), &c != &refused) << refused.key << ", " << c.key;

        ASSERT_EQ(home.prompter.shown.size(), 1u) << refused.key;
        const Message& m = home.prompter.shown.front();
        EXPECT_EQ(m.key, refused.key);
        EXPECT_EQ(m.text, home.ctx->Translate(refused.key));
        EXPECT_NE(m.text, refused.key); // the translation, not the bare key
        EXPECT_EQ(m.caption, "Kelo");
        EXPECT_EQ(m.icon, Icon::Warning) << refused.key;
    }
}

} // namespace
} // namespace kelo
