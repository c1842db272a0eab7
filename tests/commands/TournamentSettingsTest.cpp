// The tournament settings form: type and presets, absence limits, the dates
// page, extra points, the FIDE page, and Ok with its checks in order.

#include "commands/TournamentSettings.h"

#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "commands/TournamentFiles.h"
#include "pairing/ForbiddenPairs.h"
#include "support/RatingListFiles.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using Dates = std::vector<std::string>;

class TournamentSettingsTest : public ::testing::Test {
  protected:
    Context& ctx() { return *home.ctx; }
    test::ScriptedPrompter& prompter() { return home.prompter; }

    // A form that Ok accepts: a named Swiss of 6 rounds from the 1st to the 6th of March.
    TournamentSettings ValidForm(const Tournament& t) {
        TournamentSettings form(ctx(), t.hdr);
        form.tournoi.tournoi = "Open";
        form.tournoi.logo = "CREB";
        form.tournoi.nbRondes = 6;
        form.tournoi.dateDebut = "01/03/2024";
        form.tournoi.dateFin = "06/03/2024";
        form.ClearDates();
        return form;
    }

    test::TestHome home;
};

TEST_F(TournamentSettingsTest, ChoosingARoundRobinTakesItsRoundsFromThePlayers) {
    Tournament t = test::TournamentBuilder().players(9).build();
    TournamentSettings form(ctx(), t.hdr);
    EXPECT_TRUE(form.ApparOrderEnabled());

    form.ChooseType(t, ROBIN);
    // 9 players: 5 pairs of seats, 2 x 5 - 1 rounds.
    EXPECT_EQ(form.tournoi.nbRondes, 9);
    EXPECT_FALSE(form.ApparOrderEnabled());
    const std::vector<const char*> labels = form.ApparOrderLabelKeys();
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.end()),
              (std::vector<std::string>{"_ORDRE_ELO", "_ORDRE_ENTREE"}));
    EXPECT_EQ(form.tournoi.departages, kRobinTieBreaks);
    EXPECT_EQ(TieBreakPresets()[form.tournoi.preset].labelKey, std::string("_TIEBREAK_FIDE_RR"));

    form.ChooseType(t, ROBIN_DBL);
    EXPECT_EQ(form.tournoi.nbRondes, 18) << "two cycles";
    EXPECT_EQ(t.hdr.Type, SWISS) << "nothing reaches the tournament before Ok";
    EXPECT_EQ(t.hdr.NbRondes, 0);

    form.ChooseType(t, SWISS_ACCELERE);
    EXPECT_EQ(form.tournoi.departages, kSwissTieBreaks);
    EXPECT_EQ(TieBreakPresets()[form.tournoi.preset].labelKey, std::string("_TIEBREAK_FIDE_IRR"));
}

TEST_F(TournamentSettingsTest, PresetsFollowTheFamilyAndOnlyTheOwnListIsEditable) {
    ctx().config.TB_PersoSW = {TB_KOYA, TB_ARO, 0, 0, 0};
    Tournament t;
    TournamentSettings form(ctx(), t.hdr);
    const auto preset = [](const char* key) { return *PresetIndex(key); };

    EXPECT_FALSE(form.ChoosePreset(preset("_TIEBREAK_FIDE_RR"))) << "not offered to a Swiss";
    ASSERT_TRUE(form.ChoosePreset(preset("_TIEBREAK_FIDE_REG")));
    EXPECT_EQ(form.tournoi.departages, (TieBreakList{4, 1, 8, 13, 10}));
    EXPECT_FALSE(form.SetTieBreak(0, TB_KOYA));

    ASSERT_TRUE(form.ChoosePreset(preset("_TIEBREAK_PERSONEL")));
    EXPECT_EQ(form.tournoi.departages, (TieBreakList{4, 1, 8, 13, 10})) << "a list already chosen stays";
    EXPECT_TRUE(form.SetTieBreak(0, TB_AUCUN));
    ASSERT_TRUE(form.ChoosePreset(preset("_TIEBREAK_PERSONEL")));
    EXPECT_EQ(form.tournoi.departages, ctx().config.TB_PersoSW) << "an empty first slot takes the user's own list";
    EXPECT_FALSE(form.SetTieBreak(0, kTieBreakCount));

    form.ChooseType(t, ROBIN_AR);
    EXPECT_FALSE(form.ChoosePreset(preset("_TIEBREAK_FIDE_IRR")));
    EXPECT_TRUE(form.ChoosePreset(preset("_TIEBREAK_FIDE_RR")));
}

TEST_F(TournamentSettingsTest, TheLogoHoldsAtMostTenLettersOrDigits) {
    Tournament t;
    TournamentSettings form(ctx(), t.hdr);
    EXPECT_TRUE(form.SetLogo(ctx(), "601"));
    EXPECT_TRUE(form.SetLogo(ctx(), "ABCDEFGHIJ"));
    for (const char* refused : {"ABCDEFGHIJK", "C.R.E.B", "CR EB"}) {
        EXPECT_FALSE(form.SetLogo(ctx(), refused)) << refused;
        EXPECT_EQ(form.tournoi.logo, "ABCDEFGHIJ") << "a refused text is not taken";
    }
    EXPECT_EQ(prompter().ShownKeys(), std::vector<std::string>(3, "_ONLY_10_ALPHANUM"));
}

TEST_F(TournamentSettingsTest, AbsenceLimitsMustStayBelowTheRounds) {
    Tournament t;
    TournamentSettings form(ctx(), t.hdr);
    form.tournoi.nbRondes = 5;
    form.SetAbsenceHalfPoint(true);
    EXPECT_EQ(form.options.absValue, 1);

    EXPECT_TRUE(form.OnKillFocusAbsNbFois(ctx(), "4"));
    EXPECT_TRUE(form.OnKillFocusAbsJusque(ctx(), "3"));
    EXPECT_FALSE(form.OnKillFocusAbsNbFois(ctx(), "5")) << "as many absences as rounds";
    EXPECT_FALSE(form.OnKillFocusAbsJusque(ctx(), "7"));
    EXPECT_EQ(form.options.absNbFois, 4);
    EXPECT_EQ(form.options.absJusque, 3);

    ASSERT_EQ(prompter().shown.size(), 2u);
    const Message& m = prompter().shown[0];
    EXPECT_EQ(m.key, "_ABS_NBFOIS_ERROR");
    EXPECT_EQ(m.text, "_ABS_NBFOIS_ERROR\n_NB_RONDES=5 _ABS_NBFOIS=5");
    EXPECT_EQ(m.caption, "_ABSENT");
    EXPECT_EQ(m.icon, Icon::Warning);
    EXPECT_EQ(prompter().shown[1].text, "_ABS_JUSQUE_ERROR\n_NB_RONDES=5 _ABS_JUSQUE=7");

    form.SetAbsenceHalfPoint(false);
    EXPECT_EQ(form.options.absValue, 0);
    EXPECT_EQ(form.options.absNbFois, 0);
    EXPECT_EQ(form.options.absJusque, 0);
}

TEST_F(TournamentSettingsTest, ComputedDatesSpreadTheRoundsOverTheDays) {
    struct Case {
        const char* name;
        int type;
        int rounds;
        const char* first;
        const char* last;
        Dates expected;
    };
    // clang-format off
    const Case cases[] = {
        // 4 days for 4 pairs of rounds: one day apart, each even round on the day of the one before.
        {"double Swiss", SWISS_DBL, 8, "01/03/2024", "04/03/2024",
         {"01/03/2024", "01/03/2024", "02/03/2024", "02/03/2024", "03/03/2024", "03/03/2024", "04/03/2024",
          "04/03/2024"}},
        // 6 days over 4 gaps: days 0, 6/4, 12/4, 18/4, 24/4 after the first, rounded down: 0, 1, 3, 4, 6.
        {"uneven spread", SWISS, 5, "01/07/2024", "07/07/2024",
         {"01/07/2024", "02/07/2024", "04/07/2024", "05/07/2024", "07/07/2024"}},
        {"across a month", SWISS, 4, "30/01/2024", "02/02/2024",
         {"30/01/2024", "31/01/2024", "01/02/2024", "02/02/2024"}},
        {"one round", SWISS, 1, "01/03/2024", "04/03/2024", {"01/03/2024"}},
        {"no round", SWISS, 0, "01/03/2024", "04/03/2024", {"01/03/2024"}},
        {"one pair of rounds", SWISS_DBL, 2, "01/03/2024", "04/03/2024", {"01/03/2024", "01/03/2024"}},
    };
    // clang-format on
    Tournament t;
    for (const Case& c : cases) {
        TournamentSettings form(ctx(), t.hdr);
        form.tournoi.type = c.type;
        form.tournoi.nbRondes = c.rounds;
        form.tournoi.dateDebut = c.first;
        form.tournoi.dateFin = c.last;
        ASSERT_TRUE(form.ComputeDates(ctx(), t)) << c.name;
        EXPECT_EQ(form.dates, c.expected) << c.name;
    }
    EXPECT_TRUE(prompter().shown.empty());
}

TEST_F(TournamentSettingsTest, ADoubleRoundRobinGetsItsRoundsBeforeItsDates) {
    Tournament t = test::TournamentBuilder().players(4).build();
    TournamentSettings form(ctx(), t.hdr);
    form.tournoi.dateDebut = "01/03/2024";
    form.tournoi.dateFin = "06/03/2024";
    form.tournoi.type = ROBIN_DBL;
    ASSERT_TRUE(form.ComputeDates(ctx(), t));
    // 4 players: 2 x (2 x 2 - 1) = 6 rounds; 3 days of play over 5 days: days 0, 5/2, 10/2 after the first.
    EXPECT_EQ(form.tournoi.nbRondes, 6);
    EXPECT_EQ(form.dates, (Dates{"01/03/2024", "01/03/2024", "03/03/2024", "03/03/2024", "06/03/2024", "06/03/2024"}));

    form.tournoi.type = ROBIN_AR;
    ASSERT_TRUE(form.ComputeDates(ctx(), t));
    EXPECT_EQ(form.tournoi.nbRondes, 6);
    EXPECT_EQ(form.dates, (Dates{"01/03/2024", "02/03/2024", "03/03/2024", "04/03/2024", "05/03/2024", "06/03/2024"}))
        << "return legs are played on days of their own";
}

TEST_F(TournamentSettingsTest, AnOddDoubleTournamentGetsNoDates) {
    Tournament t;
    TournamentSettings form(ctx(), t.hdr);
    form.tournoi.type = SWISS_DBL;
    form.tournoi.nbRondes = 7;
    form.dates = {"01/01/2024"};
    EXPECT_FALSE(form.ComputeDates(ctx(), t));
    EXPECT_EQ(form.dates, Dates{"01/01/2024"});
    ASSERT_EQ(prompter().shown.size(), 1u);
    EXPECT_EQ(prompter().shown[0].text, "_DOUBLE_RONDE\n_DOUBLE_PAIRE");
    EXPECT_EQ(prompter().shown[0].icon, Icon::Warning);
}

TEST_F(TournamentSettingsTest, DatesAddedByHandLieWithinTheTournament) {
    Tournament t;
    TournamentSettings form(ctx(), t.hdr);
    form.tournoi.dateDebut = "01/03/2024";
    form.tournoi.dateFin = "04/03/2024";

    EXPECT_TRUE(form.AddDate(ctx(), "2/3/2024"));
    EXPECT_TRUE(form.AddDate(ctx(), "04/03/2024"));
    EXPECT_TRUE(form.AddDate(ctx(), "01/03/2024", 0)) << "a chosen row gets the new date";
    EXPECT_EQ(form.dates, (Dates{"01/03/2024", "04/03/2024"}));

    EXPECT_FALSE(form.AddDate(ctx(), "30/02/2024"));
    EXPECT_FALSE(form.AddDate(ctx(), "March 3rd"));
    EXPECT_FALSE(form.AddDate(ctx(), "05/03/2024"));
    EXPECT_FALSE(form.AddDate(ctx(), "29/02/2024"));
    EXPECT_EQ(prompter().ShownKeys(),
              (std::vector<std::string>{"_DATE_INVALID", "_DATE_INVALID", "_DATE_LIMITE", "_DATE_LIMITE"}));
    EXPECT_EQ(prompter().shown[2].text, "_DATE_LIMITE\n\n05/03/2024\n_DATE_DU: 01/03/2024\n_DATE_AU: 04/03/2024");

    form.DeleteDate(0);
    EXPECT_EQ(form.dates, Dates{"04/03/2024"});
    EXPECT_EQ(TournamentSettings::DateRowLabel(0), "R01");
    form.ClearDates();
    EXPECT_TRUE(form.dates.empty());
}

// Each row breaks its check and every later one: only its own message may show.
TEST_F(TournamentSettingsTest, OkRunsItsChecksInOrder) {
    using Break = std::function<void(TournamentSettings&)>;
    const std::vector<std::pair<Break, const char*>> checks = {
        {[](TournamentSettings& f) { f.tournoi.tournoi = "  "; }, "_PAS_DE_NOM_DE_TOURNOI"},
        {[](TournamentSettings& f) { f.tournoi.logo.clear(); }, "_PAS_DE_CLUB"},
        {[](TournamentSettings& f) {
             f.tournoi.type = SWISS_DBL;
             f.tournoi.nbRondes = 7;
         },
         "_DOUBLE_RONDE"},
        {[](TournamentSettings& f) {
             f.categories.scheme = CAT_ELO;
             f.categories.col1[kFirstLimit] = "300";
         },
         "_CATEGORIES_LIMIT"},
        {[](TournamentSettings& f) {
             f.dates = {"01/03/2024", "02/03/2024"};
         },
         "_NOMBRE_DE_DATES_DIFFERENT"},
        {[](TournamentSettings& f) {
             f.tournoi.type = SWISS_321;
             f.options.forbiddenPairs = true;
         },
         "_EXCLUSIONS_NO_01"},
        {[](TournamentSettings& f) { f.fide.homolog = true; }, "_MATRICULE_FIDE_OBLIGATOIRE"},
    };
    for (std::size_t first = 0; first < checks.size(); ++first) {
        Tournament t = test::TournamentBuilder().players(4).build();
        const TournamentHeader before = t.hdr;
        TournamentSettings form = ValidForm(t);
        // Later breaks first, so that an earlier one's type wins.
        for (std::size_t k = checks.size(); k-- > first;)
            checks[k].first(form);
        prompter().shown.clear();
        EXPECT_FALSE(form.Ok(ctx(), t, false)) << checks[first].second;
        EXPECT_EQ(prompter().ShownKeys(), std::vector<std::string>{checks[first].second});
        EXPECT_EQ(t.hdr, before) << "a refused Ok stores nothing";
        EXPECT_EQ(t.Modifie, MODIFIE_NON);
    }
    EXPECT_EQ(prompter().shown.back().caption, "FIDE ID");
}

TEST_F(TournamentSettingsTest, ForbiddenPairsAreRefusedOutsideThePlainSwiss) {
    Tournament t;
    TournamentSettings form = ValidForm(t);
    form.tournoi.type = SWISS_321;
    form.options.forbiddenPairs = true;
    EXPECT_FALSE(form.Ok(ctx(), t, true));
    ASSERT_EQ(prompter().shown.size(), 1u);
    EXPECT_EQ(prompter().shown[0].text, "_EXCLUSIONS_NO_01\r\n_EXCLUSIONS_NO_02");
    EXPECT_EQ(prompter().shown[0].caption, "_OPTION_APPARIEMENTS");
    EXPECT_EQ(t.TournoiOuvert, 0);
}

TEST_F(TournamentSettingsTest, TheFidePageChecksEachLineOfIds) {
    struct Case {
        const char* name;
        std::string email;
        std::vector<FideRegistration> lines; // {first, last, id}
        const char* key;                     // nullptr: accepted
        const char* text;
    };
    const Case cases[] = {
        {"no e-mail", "", {}, "_FIDE_EMAIL", "_FIDE_EMAIL _OBLIGATOIRE"},
        {"beyond the rounds", "a@b.c", {{1, 9, 111}}, "_FIDE_DE_A_TROP_GRAND", "01-_RONDE : _FIDE_DE_A_TROP_GRAND"},
        {"no last round", "a@b.c", {{1, 0, 111}}, "_FIDE_A_OBLIGATOIRE", "01-_RONDE : _FIDE_A_OBLIGATOIRE"},
        {"reversed", "a@b.c", {{5, 3, 111}}, "_FIDE_DE_A_ERREUR", "01-_RONDE : _FIDE_DE_A_ERREUR"},
        {"a gap", "a@b.c", {{1, 3, 111}, {5, 6, 222}}, "_FIDE_DE_A_ERREUR", "02-_RONDE : _FIDE_DE_A_ERREUR"},
        {"an overlap", "a@b.c", {{1, 3, 111}, {3, 6, 222}}, "_FIDE_DE_A_ERREUR", "02-_RONDE : _FIDE_DE_A_ERREUR"},
        {"one after the other", "a@b.c", {{1, 3, 111}, {}, {4, 6, 222}}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Tournament t;
        TournamentSettings form = ValidForm(t);
        form.fide.homolog = true;
        form.fide.arbitre2 = "12345";
        form.fide.email = c.email;
        std::copy(c.lines.begin(), c.lines.end(), form.fide.ids.begin());
        prompter().shown.clear();
        EXPECT_EQ(form.Ok(ctx(), t, true), c.key == nullptr) << c.name;
        if (!c.key) {
            EXPECT_TRUE(prompter().shown.empty()) << c.name;
            EXPECT_EQ(t.hdr.Fide[2], (FideRegistration{4, 6, 222})) << c.name;
            EXPECT_EQ(ctx().config.FideEmail, "a@b.c") << "the user's e-mail is kept for the next time";
            continue;
        }
        ASSERT_EQ(prompter().shown.size(), 1u) << c.name;
        EXPECT_EQ(prompter().shown[0].key, c.key) << c.name;
        EXPECT_EQ(prompter().shown[0].text, c.text) << c.name;
    }
}

TEST_F(TournamentSettingsTest, OkStoresEveryPageOfANewTournament) {
    Tournament t;
    TournamentSettings form = TournamentSettings::ForNewTournament(ctx(), t.hdr);
    EXPECT_EQ(form.tournoi.dateDebut, "15/01/2024") << "today";
    form.tournoi.tournoi = "Open";
    form.tournoi.logo = "CREB";
    form.tournoi.lieu = "Huy";
    form.tournoi.type = SWISS_321;
    form.tournoi.nbRondes = 3;
    form.tournoi.dateFin = "17/01/2024";
    form.options.byeValue = 0;
    form.options.sw321Win = 12;
    form.options.forbiddenPairs = false;
    form.categories.scheme = CAT_ELO;
    form.categories.col1[kFirstLimit] = "1600";
    form.categories.col1[kFirstLimit + 1] = "2000";
    form.brackets[0] = {4, 1800};
    ASSERT_TRUE(form.ChoosePreset(*PresetIndex("_TIEBREAK_PERSONEL")));
    ASSERT_TRUE(form.SetTieBreak(4, TB_PERFORMANCE));

    ASSERT_TRUE(form.Ok(ctx(), t, true));
    const TournamentHeader& h = t.hdr;
    EXPECT_EQ(h.Tournoi, "Open");
    EXPECT_EQ(h.Lieu, "Huy");
    EXPECT_EQ(h.Type, SWISS_321);
    EXPECT_EQ(h.ByeValue, 2) << "byes are worth nothing but their 3-2-1 value";
    EXPECT_EQ(h.Dates, (Dates{"15/01/2024", "16/01/2024", "17/01/2024"}));
    EXPECT_EQ(h.Departages, (TieBreakList{4, 1, 6, 7, TB_PERFORMANCE}));
    EXPECT_EQ(h.TbPersonel, TB_PERSO_USER);
    EXPECT_EQ(h.Val1[0], "+2000") << "limits sorted, the top category named";
    EXPECT_EQ(h.Xtra[0], (ExtraPointBracket{4, 1800}));
    EXPECT_EQ(h.Exclusions, EXCL_NONE);
    EXPECT_EQ(t.TournoiOuvert, 1);
    EXPECT_EQ(t.RondesJouees, 0);
    EXPECT_EQ(t.Modifie, MODIFIE_USER);
}

TEST_F(TournamentSettingsTest, OkOfTournamentsWithoutRoundsNeedsNoSpread) {
    for (int rounds : {0, 1}) {
        Tournament t;
        TournamentSettings form = ValidForm(t);
        form.tournoi.nbRondes = rounds;
        ASSERT_TRUE(form.Ok(ctx(), t, true)) << rounds;
        EXPECT_EQ(t.hdr.Dates, Dates{"01/03/2024"}) << rounds;
    }
    Tournament robin;
    TournamentSettings form = ValidForm(robin);
    form.ChooseType(robin, ROBIN);
    ASSERT_TRUE(form.Ok(ctx(), robin, true)) << "a round robin without players yet";
    EXPECT_EQ(robin.hdr.NbRondes, 0);
}

TEST_F(TournamentSettingsTest, OkOfARunningTournamentRecomputesItsStandings) {
    // Round 1: 1 beats 2, 3 beats 4.
    Tournament t = test::TournamentBuilder().players(4).rounds(1).build();
    TournamentSettings form = ValidForm(t);
    form.options.forbiddenPairs = true;
    form.options.exclusionMode = EXCL_PLAYERS;
    form.options.exclPlayers = "1,3";
    ASSERT_TRUE(form.Ok(ctx(), t, false));
    EXPECT_EQ(t.joueurs.FindByNi(1).Points, 4);
    EXPECT_EQ(t.joueurs.FindByNi(2).Points, 0);
    EXPECT_EQ(t.hdr.Exclusions, EXCL_PLAYERS);
    EXPECT_EQ(t.hdr.ExclValues, "1,3");
    EXPECT_EQ(t.RondesJouees, 1);

    TournamentSettings again(ctx(), t.hdr);
    EXPECT_TRUE(again.options.forbiddenPairs);
    again.options.exclusionMode = EXCL_ALL_CLUBS;
    ASSERT_TRUE(again.Ok(ctx(), t, false));
    EXPECT_EQ(t.hdr.ExclValues, "") << "the groups of every club are made at pairing time";
}

TEST_F(TournamentSettingsTest, ExtraPointsFollowTheBrackets) {
    // Ratings 2375, 2350, 2325 for players 1, 2, 3; entries of two rounds.
    Tournament t = test::TournamentBuilder().players(3).rounds(2).build();
    TournamentSettings form(ctx(), t.hdr);
    form.brackets = {{{2, 2330}, {4, 2350}, {}, {}}};
    form.AssignExtraPoints(t);
    EXPECT_EQ(t.joueurs.FindByNi(1).ExtraPts, 4) << "the highest bracket reached";
    EXPECT_EQ(t.joueurs.FindByNi(2).ExtraPts, 4);
    EXPECT_EQ(t.joueurs.FindByNi(3).ExtraPts, 0);
    EXPECT_EQ(t.hdr.Xtra, form.brackets);

    t.joueurs.FindNodeByNi(1)->Rondes[0].XtrPt = 6;
    t.joueurs.FindNodeByNi(1)->Rondes[1].XtrPt = 6;
    ASSERT_TRUE(TournamentSettings::RemoveHalfPoint(t, 1, 1));
    ASSERT_TRUE(TournamentSettings::RemoveHalfPoint(t, 1, 1));
    ASSERT_TRUE(TournamentSettings::RemoveHalfPoint(t, 1, 2));
    EXPECT_EQ(t.joueurs.FindByNi(1).Rondes[0].XtrPt, 0) << "6 - 2 - 2 - 2, never below 0";
    EXPECT_EQ(t.joueurs.FindByNi(1).Rondes[1].XtrPt, 4);
    EXPECT_EQ(t.joueurs.FindByNi(2).Rondes[0].XtrPt, 0);
    for (const auto& [first, last] : {std::pair{0, 1}, std::pair{2, 1}, std::pair{1, 3}})
        EXPECT_FALSE(TournamentSettings::RemoveHalfPoint(t, first, last)) << first << "-" << last;
}

TEST_F(TournamentSettingsTest, ArbitersAreLookedUpInTheFideList) {
    test::RatingListFiles lists(home.dir.path());
    lists.Add(test::FidePlayer{.id = 4600010, .name = "Arbiter, Anna"});
    ctx().databases.SetPaths(lists.national(), lists.fide());

    EXPECT_EQ(TournamentSettings::FideArbiterNames(ctx(), "4600010"), "Arbiter, Anna");
    EXPECT_TRUE(prompter().shown.empty());
    EXPECT_EQ(TournamentSettings::FideArbiterNames(ctx(), "999"), "");
    EXPECT_EQ(prompter().ShownKeys(), std::vector<std::string>{"_MATRICULE_FIDE_INEXISTANT"});
}

TEST_F(TournamentSettingsTest, TimeControlsComeFromTheLanguage) {
    std::istringstream in("_STD_CADENCE_01=90+30\n_STD_CADENCE_02=Other\n_BLI_CADENCE_01=3+2\n");
    ctx().translator.texts().Load(in);
    Tournament t;
    TournamentSettings form(ctx(), t.hdr);
    EXPECT_EQ(form.CadenceChoices(ctx()), (std::vector<std::string>{"90+30", "Other"}));
    form.tournoi.cadence = 1;
    form.ChooseRate(ctx(), 2);
    EXPECT_EQ(form.CadenceChoices(ctx()), std::vector<std::string>{"3+2"});
    EXPECT_EQ(form.tournoi.cadence, 0) << "the blitz list has no second time control";
}

// "Copy from another tournament": the chosen file's settings, without its days
// and category limits; the name typed so far stays.
TEST_F(TournamentSettingsTest, CopyingFromAnotherTournamentTakesItsSettings) {
    Tournament source = test::TournamentBuilder("Source").players(2).build();
    source.hdr.Type = SWISS_ACCELERE;
    source.hdr.Lieu = "Huy";
    source.hdr.Val1[1] = "2000";
    const auto file = home.data() / "Source.kelo";
    ASSERT_TRUE(SaveTournament(ctx(), source, file));

    Tournament t;
    TournamentSettings form = TournamentSettings::ForNewTournament(ctx(), t.hdr);
    form.tournoi.tournoi = "Mine";
    prompter().files.push_back(file.string());
    ASSERT_TRUE(form.InitFrom(ctx()));
    EXPECT_EQ(form.tournoi.tournoi, "Mine");
    EXPECT_EQ(form.tournoi.type, SWISS_ACCELERE);
    EXPECT_EQ(form.tournoi.lieu, "Huy");
    EXPECT_TRUE(form.tournoi.dateDebut.empty());
    EXPECT_TRUE(form.categories.col1[1].empty());
    EXPECT_FALSE(form.InitFrom(ctx())); // no file chosen: nothing taken
    EXPECT_EQ(form.tournoi.lieu, "Huy");
}

} // namespace
} // namespace kelo
