// Presence and fee commands on the selected players and on all players.

#include "players/PlayerStatus.h"

#include <gtest/gtest.h>

#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

class PlayerStatusTest : public ::testing::Test {
  protected:
    Context& ctx() { return *home.ctx; }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys = home.prompter.ShownKeys();
        for (const Message& q : home.prompter.asked)
            keys.push_back("?" + q.key);
        return keys;
    }
    static std::vector<int> Presences(const Tournament& t) {
        std::vector<int> out;
        for (const JOUEUR& p : t.joueurs)
            out.push_back(p.Absent);
        return out;
    }

    test::TestHome home;
};

TEST_F(PlayerStatusTest, Refusals) {
    struct Case {
        const char* name;
        void (*set)(Tournament&, Context&);
        const char* key;
        bool feeAllowed;
    };
    const Case cases[] = {
        {"no tournament", [](Tournament& t, Context&) { t.TournoiOuvert = 0; }, "_PAS_DE_TOURNOI", false},
        {"no players", [](Tournament& t, Context&) { t.joueurs.RemoveAllPlayers(); }, "_PAS_DE_JOUEURS", false},
        {"selection", [](Tournament&, Context& c) { c.FiltreActif = true; }, "_SEL_IMPOSSIBLE", false},
        // The fee may still be changed in a round robin.
        {"round robin", [](Tournament& t, Context&) { t.hdr.Type = ROBIN; }, "_NON_AUTORISE_ROBIN", true},
    };
    for (const Case& c : cases) {
        test::TestHome fresh;
        Tournament t = test::TournamentBuilder().players(4).build();
        c.set(t, *fresh.ctx);
        const std::vector<int> presences = Presences(t);
        const CommandResult fee = c.feeAllowed ? CommandResult::Done : CommandResult::Refused;
        EXPECT_EQ(SetPresent(*fresh.ctx, t, {1}, PresenceKind::Absent), CommandResult::Refused) << c.name;
        EXPECT_EQ(SetAllPresent(*fresh.ctx, t, ABSENT_ABSENT), CommandResult::Refused) << c.name;
        EXPECT_EQ(SetPaye(*fresh.ctx, t, {1}, FeeKind::Free), fee) << c.name;
        EXPECT_EQ(SetAllPaye(*fresh.ctx, t, PAYE_NON), fee) << c.name;
        std::vector<std::string> keys(c.feeAllowed ? 2 : 4, c.key);
        EXPECT_EQ(fresh.prompter.ShownKeys(), keys) << c.name;
        EXPECT_EQ(Presences(t), presences) << c.name;
    }
}

TEST_F(PlayerStatusTest, AnUnknownNumberRefusesBeforeAnythingChanges) {
    Tournament t = test::TournamentBuilder().players(2).build();
    EXPECT_EQ(SetPresent(ctx(), t, {1, 9}, PresenceKind::Absent), CommandResult::Refused);
    EXPECT_EQ(SetPaye(ctx(), t, {1, 9}, FeeKind::Free), CommandResult::Refused);
    EXPECT_EQ(t.joueurs[0].Absent, ABSENT_PRESENT);
    EXPECT_EQ(t.joueurs[0].Paye, PAYE_NON);
    EXPECT_EQ(home.prompter.ShownKeys(), (std::vector<std::string>{"_JOUEUR_INCONNU", "_JOUEUR_INCONNU"}));
}

TEST_F(PlayerStatusTest, AbsentTogglesAndForfeitIsAskedFirst) {
    Tournament t = test::TournamentBuilder().players(4).presence(2, ABSENT_ABSENT).build();
    EXPECT_EQ(SetPresent(ctx(), t, {1, 2}, PresenceKind::Absent), CommandResult::Done);
    EXPECT_EQ(Presences(t), (std::vector<int>{ABSENT_ABSENT, ABSENT_PRESENT, ABSENT_PRESENT, ABSENT_PRESENT}));
    EXPECT_EQ(t.Modifie, MODIFIE_USER);

    home.prompter.answers = {Answer::No};
    EXPECT_EQ(SetPresent(ctx(), t, {3}, PresenceKind::Forfeit), CommandResult::Cancelled);
    EXPECT_EQ(t.joueurs[2].Absent, ABSENT_PRESENT);
    home.prompter.answers = {Answer::Yes};
    EXPECT_EQ(SetPresent(ctx(), t, {3}, PresenceKind::Forfeit), CommandResult::Done);
    EXPECT_EQ(t.joueurs[2].Absent, ABSENT_FORFEIT);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"?_FORFAIT_IRREVERSIBLE", "?_FORFAIT_IRREVERSIBLE"}));
}

TEST_F(PlayerStatusTest, AForfeitOrAnAnnouncedAbsenceStopsTheCommand) {
    Tournament t =
        test::TournamentBuilder().players(4).presence(2, ABSENT_FORFEIT).presence(3, ABSENT_ABSENT, "2,3").build();
    // Player 1 is handled before the forfeit stops the command; player 4 is not reached.
    EXPECT_EQ(SetPresent(ctx(), t, {1, 2, 4}, PresenceKind::Absent), CommandResult::Refused);
    EXPECT_EQ(Presences(t), (std::vector<int>{ABSENT_ABSENT, ABSENT_FORFEIT, ABSENT_ABSENT, ABSENT_PRESENT}));
    EXPECT_EQ(SetPresent(ctx(), t, {3, 4}, PresenceKind::Absent), CommandResult::Refused);
    EXPECT_EQ(t.joueurs[3].Absent, ABSENT_PRESENT);
    EXPECT_EQ(home.prompter.ShownKeys(), (std::vector<std::string>{"_JOUEUR_DEJA_FORFAIT", "_JOUEUR_DEJA_ABSENT"}));

    // All Absent and All Present pass over both.
    EXPECT_EQ(SetAllPresent(ctx(), t, ABSENT_PRESENT), CommandResult::Done);
    EXPECT_EQ(Presences(t), (std::vector<int>{ABSENT_PRESENT, ABSENT_FORFEIT, ABSENT_ABSENT, ABSENT_PRESENT}));
    EXPECT_EQ(SetAllPresent(ctx(), t, ABSENT_ABSENT), CommandResult::Done);
    EXPECT_EQ(Presences(t), (std::vector<int>{ABSENT_ABSENT, ABSENT_FORFEIT, ABSENT_ABSENT, ABSENT_ABSENT}));
}

TEST_F(PlayerStatusTest, FeeCommands) {
    struct Case {
        FeeKind kind;
        int before;
        int after;
    };
    // Paye toggles paid and unpaid; Gratuit toggles free and unpaid.
    const Case cases[] = {
        {FeeKind::Paid, PAYE_NON, PAYE_OUI},     {FeeKind::Paid, PAYE_OUI, PAYE_NON},
        {FeeKind::Paid, PAYE_GRATUIT, PAYE_NON}, {FeeKind::Free, PAYE_NON, PAYE_GRATUIT},
        {FeeKind::Free, PAYE_OUI, PAYE_GRATUIT}, {FeeKind::Free, PAYE_GRATUIT, PAYE_NON},
    };
    for (const Case& c : cases) {
        Tournament t = test::TournamentBuilder().players(2).build();
        t.joueurs[0].Paye = c.before;
        t.joueurs[1].Paye = c.before;
        EXPECT_EQ(SetPaye(ctx(), t, {1}, c.kind), CommandResult::Done);
        EXPECT_EQ(t.joueurs[0].Paye, c.after) << static_cast<int>(c.kind) << "/" << c.before;
        EXPECT_EQ(t.joueurs[1].Paye, c.before); // not selected
    }

    Tournament t = test::TournamentBuilder().players(3).build();
    t.joueurs[1].Paye = PAYE_GRATUIT;
    EXPECT_EQ(SetAllPaye(ctx(), t, PAYE_NON), CommandResult::Done);
    for (const JOUEUR& p : t.joueurs)
        EXPECT_EQ(p.Paye, PAYE_NON);
    EXPECT_EQ(SetAllPaye(ctx(), t, PAYE_OUI), CommandResult::Done);
    for (const JOUEUR& p : t.joueurs)
        EXPECT_EQ(p.Paye, PAYE_OUI);
}

} // namespace
} // namespace kelo
