// The registration form: defaults, conversions, look-ups, Save's checks in
// order, round-robin admission, deletion and the tables of handicapped players.

#include "players/Registration.h"

#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "pairing/RoundRobin.h"
#include "players/Categories.h"
#include "support/RatingListFiles.h"
#include "support/TestHome.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

using test::FidePlayer;
using test::NationalPlayer;

class RegistrationTest : public ::testing::Test {
  protected:
    RegistrationTest() : lists(home.dir.path()) {
        std::istringstream texts("_NOM=Name\n_OBLIGATOIRE=required\n_JOUEUR_DEJA_ENREGISTRE=Already registered:\n"
                                 "_JOUEUR_DECEDE=deceased\n_MATRICULE_INEXISTANT=ID not found\n"
                                 "_MODIFICATION_MATRICULE_1=Other player.\n_MODIFICATION_MATRICULE_2=Replace?\n");
        ctx().translator.texts().Load(texts);
        std::istringstream clubs("[CLUBS]\n101 Cercle Test\n205 Schaakclub Test\n");
        ctx().clubs.Load(clubs);
        std::istringstream countries("[COUNTRY]\nBEL Belgium\nFRA France\nNED Netherlands\n");
        ctx().countries.Load(countries);
        ctx().databases.SetPaths(lists.national(), lists.fide());
    }

    Context& ctx() { return *home.ctx; }

    // Every message shown, then every question asked marked "?".
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys = home.prompter.ShownKeys();
        for (const Message& q : home.prompter.asked)
            keys.push_back("?" + q.key);
        return keys;
    }
    void ClearMessages() {
        home.prompter.shown.clear();
        home.prompter.asked.clear();
    }

    // A round robin with its whole schedule written and one game of round 1
    // decided; every player in the one free category "A" (100),
    // ranked separately.
    static Tournament RunningRobin(int players) {
        Tournament t = test::TournamentBuilder().type(ROBIN).players(players).build();
        t.hdr.Categorie = CAT_LIBRE;
        t.hdr.Val1[0] = "A";
        t.hdr.CatSepares = 1;
        for (JOUEUR& p : t.joueurs)
            p.CatIndex = 100;
        RoundRobinSize(t);
        PairRoundRobin(t);
        JOUEUR& first = t.joueurs[0].Rondes[0].Advers > 0 ? t.joueurs[0] : t.joueurs[1];
        RONDE& e = first.Rondes[0];
        e.Result = RES_WIN;
        t.joueurs.FindNodeByNi(e.Advers)->Rondes[0].Result = RES_LOSS;
        return t;
    }

    test::TestHome home;
    test::RatingListFiles lists;
};

TEST_F(RegistrationTest, NewPlayerTakesTheDefaultsAndAnAbsentEntryForEveryRound) {
    Tournament t = test::TournamentBuilder().players(4).rounds(2).build();
    RegistrationForm form(ctx(), t);
    form.fields.nom = "  Newcomer, Ann ";
    ASSERT_EQ(form.OnSave(), CommandResult::Done);

    ASSERT_EQ(t.NbJoueurs(), 5);
    EXPECT_EQ(t.MaxNi, 5);
    const JOUEUR& p = *t.joueurs.FindNodeByNi(5);
    EXPECT_EQ(p.Nom, "Newcomer, Ann");
    // A fresh dialog: male, paid, Belgium, no club, no date, status label hidden (affiliated), present.
    EXPECT_EQ(p.Sexe, 1);
    EXPECT_EQ(p.Paye, PAYE_OUI);
    EXPECT_EQ(p.Pays, "BEL");
    EXPECT_EQ(p.ClubNr, 0);
    EXPECT_EQ(p.Club, "");
    EXPECT_EQ(p.DateNaissance, "");
    EXPECT_EQ(p.Affilie, 1);
    EXPECT_EQ(p.Absent, ABSENT_PRESENT);
    EXPECT_EQ(p.ExtraPts, 0);
    EXPECT_EQ(p.HandyTable, 0);
    ASSERT_EQ(p.NbRound(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(p.Rondes[static_cast<std::size_t>(i)], (RONDE{i + 1, TABLE_ABSENT, -1, RES_NONE, 0, 0, 0}));
    EXPECT_EQ(t.Modifie, MODIFIE_USER);
    EXPECT_EQ(form.Current().Ni, 5);
}

TEST_F(RegistrationTest, ExtraPointsAreQuarterPointsTruncatedTowardZero) {
    struct Case {
        const char* typed;
        int stored;
    };
    const Case cases[] = {
        {"1.5", 6},   // 1.5 x 4
        {"1.3", 5},   // 5.2 truncated
        {"-0.5", -2}, // -2.0
        {"0.7", 2},   // 2.8 truncated, not rounded
        {"-0.3", -1}, // -1.2 truncated toward zero
        {" 2 ", 8},   {"", 0}, {"abc", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtraPointsFromText(c.typed), c.stored) << c.typed;

    struct Shown {
        int quarters;
        const char* text;
    };
    // "%2.1f" of quarters x 0.25: 1.25 and 0.75 round to the even digit.
    const Shown shown[] = {{5, "1.2"}, {6, "1.5"}, {3, "0.8"}, {-2, "-0.5"}, {0, "0.0"}};
    for (const Shown& s : shown)
        EXPECT_EQ(ExtraPointsText(s.quarters), s.text) << s.quarters;
}

TEST_F(RegistrationTest, OptionsFillEveryFieldOfThePlayer) {
    Tournament t = test::TournamentBuilder().players(2).build();
    RegistrationForm form(ctx(), t);
    RegistrationOptions o;
    o.name = "Martin, Eva";
    o.elo = "1850";
    o.fideElo = "1900";
    o.sexe = 2;
    o.birth = LocalDate{1987, 3, 5};
    o.country = "FRA";
    o.clubNr = 205;
    o.title = "wgm";
    o.absentRounds = "2,3";
    o.handy = true;
    o.extraPoints = "1.5";
    o.paye = PAYE_GRATUIT;
    ASSERT_TRUE(ApplyRegistrationOptions(ctx(), t, form, o));
    ASSERT_EQ(form.OnSave(), CommandResult::Done);

    const JOUEUR& p = *t.joueurs.FindNodeByNi(3);
    EXPECT_EQ(p.Nom, "Martin, Eva");
    EXPECT_EQ(p.Elo, 1850);
    EXPECT_EQ(p.EloFide, 1900);
    EXPECT_EQ(p.Sexe, 2);
    EXPECT_EQ(p.DateNaissance, "19870305");
    EXPECT_EQ(p.Pays, "FRA");
    EXPECT_EQ(p.ClubNr, 205);
    EXPECT_EQ(p.Club, "Schaakclub Test");
    EXPECT_EQ(p.Titre, 6); // WGM
    EXPECT_EQ(p.Absent, ABSENT_ABSENT);
    EXPECT_EQ(p.AbsentRondes, "2,3");
    EXPECT_EQ(p.HandyTable, HANDY_TABLE_SET);
    EXPECT_EQ(p.ExtraPts, 6);
    EXPECT_EQ(p.Paye, PAYE_GRATUIT);
}

TEST_F(RegistrationTest, OptionsWithoutAPlaceInTheFormAreRefused) {
    struct Case {
        const char* name;
        int type;
        void (*set)(RegistrationOptions&);
        const char* key;
    };
    const Case cases[] = {
        {"country", SWISS, [](RegistrationOptions& o) { o.country = "XYZ"; }, "_PAYS"},
        {"club", SWISS, [](RegistrationOptions& o) { o.clubNr = 999; }, "_CLUB"},
        {"title", SWISS, [](RegistrationOptions& o) { o.title = "GMI"; }, "_TITRE"},
        {"category", SWISS, [](RegistrationOptions& o) { o.category = "Juniors"; }, "_CATEGORIE"},
        {"absent in a robin", ROBIN, [](RegistrationOptions& o) { o.absent = true; }, "_NON_AUTORISE_ROBIN"},
        {"extra points in 3-2-1", SWISS_321, [](RegistrationOptions& o) { o.extraPoints = "1"; }, "_XTRA_POINTS"},
    };
    for (const Case& c : cases) {
        ClearMessages();
        Tournament t = test::TournamentBuilder().type(c.type).players(2).build();
        RegistrationForm form(ctx(), t);
        RegistrationOptions o;
        o.name = "Someone, New";
        o.nationalId = 1001; // never looked up: the values are checked first
        c.set(o);
        EXPECT_FALSE(ApplyRegistrationOptions(ctx(), t, form, o)) << c.name;
        EXPECT_EQ(Keys(), std::vector<std::string>{c.key}) << c.name;
        EXPECT_EQ(form.fields.nom, "") << c.name;
    }
}

TEST_F(RegistrationTest, CategoryOptionNamesALineOfTheChooser) {
    Tournament t = test::TournamentBuilder().players(2).build();
    t.hdr.Categorie = CAT_ELO;
    t.hdr.Val1 = {"+2000", "2000", "1800"};
    const std::vector<CategoryChoice> lines = CategoryChoices(t.hdr);
    ASSERT_EQ(lines.size(), 4u); // "---", +2000, -2000, -1800
    EXPECT_EQ(lines[2].code, 200);
    EXPECT_EQ(lines[2].text, "-2000");

    RegistrationForm form(ctx(), t);
    RegistrationOptions o;
    o.category = "-2000";
    ASSERT_TRUE(ApplyRegistrationOptions(ctx(), t, form, o));
    EXPECT_EQ(form.fields.catIndex, 200);
}

TEST_F(RegistrationTest, TwoCriteriaCategoriesAreListedWithTheirCode) {
    TournamentHeader h;
    h.Categorie = CAT_ELO_AGE;
    h.Val1 = {"+2000", "2000"};
    h.Val2 = {"+18", "18"};
    std::vector<int> codes;
    for (const CategoryChoice& c : CategoryChoices(h))
        codes.push_back(c.code);
    // Two rating categories times two age categories.
    EXPECT_EQ(codes, (std::vector<int>{0, 101, 102, 201, 202}));
    EXPECT_EQ(CategoryChoices(h)[2].text, "(102) +2000 # -18");
}

TEST_F(RegistrationTest, SaveChecksComeInTheirOrder) {
    struct Case {
        const char* name;
        void (*set)(RegistrationForm&, const Tournament&);
        const char* key;
    };
    // Each case also carries every fault checked after its own.
    const Case cases[] = {
        {"name missing", [](RegistrationForm& f, const Tournament&) { f.fields.nom = " "; }, "_NOM"},
        {"name registered", [](RegistrationForm& f, const Tournament& t) { f.fields.nom = " " + t.joueurs[0].Nom; },
         "_JOUEUR_DEJA_ENREGISTRE"},
        {"category missing", [](RegistrationForm& f, const Tournament&) { f.fields.nom = "New, Player"; },
         "_CATEGORIE"},
        {"round robin under way",
         [](RegistrationForm& f, const Tournament&) {
             f.fields.nom = "New, Player";
             f.fields.catIndex = 100;
         },
         "_TOURNOI_ROBIN_EN_COURS"},
    };
    for (const Case& c : cases) {
        ClearMessages();
        Tournament t = RunningRobin(6);
        RegistrationForm form(ctx(), t);
        c.set(form, t);
        EXPECT_EQ(form.OnSave(), CommandResult::Refused) << c.name;
        EXPECT_EQ(Keys(), std::vector<std::string>{c.key}) << c.name;
        EXPECT_EQ(t.NbJoueurs(), 6) << c.name;
        EXPECT_EQ(t.MaxNi, 6) << c.name;
    }
}

TEST_F(RegistrationTest, RefusalTexts) {
    Tournament t = test::TournamentBuilder().players(2).build();
    RegistrationForm form(ctx(), t);
    form.OnSave();
    ASSERT_EQ(home.prompter.shown.size(), 1u);
    EXPECT_EQ(home.prompter.shown[0].text, "Name");
    EXPECT_EQ(home.prompter.shown[0].caption, "required");

    ClearMessages();
    form.fields.nom = "Player0001, Test ";
    form.OnSave();
    ASSERT_EQ(home.prompter.shown.size(), 1u);
    // No database record was read: its id is 0.
    EXPECT_EQ(home.prompter.shown[0].text, "Already registered: 'Player0001, Test' (0)");

    ClearMessages();
    form.fields.nom = "PLAYER0001, TEST"; // another letter case is another name
    EXPECT_EQ(form.OnSave(), CommandResult::Done);
    EXPECT_TRUE(Keys().empty());
}

TEST_F(RegistrationTest, RunningRobinTakesANewcomerOnlyInPlaceOfTheBye) {
    Tournament t = RunningRobin(5);
    std::vector<int> byePlayers; // who had the free seat, round by round
    for (int r = 0; r < t.RondesJouees; ++r)
        for (const JOUEUR& p : t.joueurs)
            if (p.Rondes[static_cast<std::size_t>(r)].Table == TABLE_BYE) byePlayers.push_back(p.Ni);
    ASSERT_EQ(byePlayers.size(), static_cast<std::size_t>(t.RondesJouees));

    RegistrationForm form(ctx(), t);
    form.fields.nom = "Late, Comer";
    form.fields.catIndex = 100;
    ASSERT_EQ(form.OnSave(), CommandResult::Done);
    const JOUEUR& late = *t.joueurs.FindNodeByNi(6);
    ASSERT_EQ(late.NbRound(), t.RondesJouees);
    for (int r = 0; r < t.RondesJouees; ++r) {
        EXPECT_EQ(late.Rondes[static_cast<std::size_t>(r)].Advers, byePlayers[static_cast<std::size_t>(r)]);
        for (const JOUEUR& p : t.joueurs)
            EXPECT_NE(p.Rondes[static_cast<std::size_t>(r)].Table, TABLE_BYE) << "round " << r + 1;
    }

    // Six now: a seventh finds no free seat, and Save stays disabled until Cancel.
    ClearMessages();
    RegistrationForm next(ctx(), t);
    next.fields.nom = "Later, Still";
    next.fields.catIndex = 100;
    EXPECT_EQ(next.OnSave(), CommandResult::Refused);
    EXPECT_FALSE(next.SaveEnabled());
    EXPECT_EQ(next.OnSave(), CommandResult::Refused);
    EXPECT_EQ(Keys(), std::vector<std::string>{"_TOURNOI_ROBIN_EN_COURS"});
    next.OnBnClickedCancel();
    EXPECT_TRUE(next.SaveEnabled());
    EXPECT_EQ(t.NbJoueurs(), 6);
}

TEST_F(RegistrationTest, AddCommandRefusals) {
    struct Case {
        const char* name;
        Tournament (*make)();
        bool filter;
        const char* key; // nullptr: allowed
    };
    const Case cases[] = {
        {"no tournament", [] { return Tournament{}; }, false, "_PAS_DE_TOURNOI"},
        {"selection", [] { return test::TournamentBuilder().players(4).build(); }, true, "_SEL_IMPOSSIBLE"},
        // Every planned round played to the end.
        {"finished", [] { return test::TournamentBuilder().players(4).rounds(3).build(); }, false, "_TOURNOI_TERMINE"},
        {"robin under way, even", [] { return RunningRobin(6); }, false, "_TOURNOI_ROBIN_EN_COURS"},
        {"robin under way, odd", [] { return RunningRobin(5); }, false, nullptr},
        {"swiss under way",
         [] {
             Tournament t = test::TournamentBuilder().players(4).rounds(2).build();
             t.hdr.NbRondes = 5;
             return t;
         },
         false, nullptr},
    };
    for (const Case& c : cases) {
        ClearMessages();
        Tournament t = c.make();
        ctx().FiltreActif = c.filter;
        EXPECT_EQ(AddPlayerAllowed(ctx(), t), c.key == nullptr) << c.name;
        EXPECT_EQ(Keys(), c.key ? std::vector<std::string>{c.key} : std::vector<std::string>{}) << c.name;
    }
}

TEST_F(RegistrationTest, AllCategoriesEvenCountsEachGroup) {
    Tournament t = test::TournamentBuilder().players(6).category(1, 100).category(2, 100).category(3, 200).build();
    EXPECT_TRUE(AllCategoriesEven(t)); // six in all
    t.hdr.CatSepares = 1;
    EXPECT_FALSE(AllCategoriesEven(t)); // 100: 1, 2; 200: 3; none: 4, 5, 6
    t.joueurs.FindNodeByNi(4)->CatIndex = 200;
    EXPECT_TRUE(AllCategoriesEven(t)); // 100: 1, 2; 200: 3, 4; none: 5, 6
}

TEST_F(RegistrationTest, NationalIdLookUpOutcomes) {
    lists.Add(NationalPlayer{.id = 2001, .name = "MORT, PAUL", .died = "true"})
        .Add(NationalPlayer{.id = 2002, .name = "LIBRE, LUC", .affiliated = "false"})
        .Add(NationalPlayer{.id = 2003, .name = "GILLES, GUY", .g = "true", .affiliated = "false"})
        .Add(NationalPlayer{.id = 2004, .name = "PLAYER0001, TEST"})
        .Add(NationalPlayer{.id = 2005, .name = "AFFILIE, ALAIN"});
    struct Case {
        int id;
        Answer answer;
        LookupResult result;
        std::vector<std::string> keys;
        const char* name; // in the form afterwards
        AffiliationLabel label;
    };
    const Case cases[] = {
        {2001, Answer::No, LookupResult::Refused, {"_JOUEUR_DECEDE"}, "", AffiliationLabel::Hidden},
        {2002, Answer::No, LookupResult::Refused, {"?_JOUEUR_NON_AFFILIE"}, "", AffiliationLabel::Hidden},
        {2002,
         Answer::Yes,
         LookupResult::Taken,
         {"?_JOUEUR_NON_AFFILIE"},
         "Libre, Luc",
         AffiliationLabel::NotAffiliated},
        {2003, Answer::No, LookupResult::Taken, {}, "Gilles, Guy", AffiliationLabel::LicenceG},
        {2004,
         Answer::No,
         LookupResult::Refused,
         {"_JOUEUR_DEJA_ENREGISTRE"},
         "Player0001, Test",
         AffiliationLabel::Hidden},
        {2005, Answer::No, LookupResult::Taken, {}, "Affilie, Alain", AffiliationLabel::Hidden},
        {9999, Answer::No, LookupResult::NotFound, {"_MATRICULE_INEXISTANT"}, "", AffiliationLabel::Hidden},
    };
    for (const Case& c : cases) {
        ClearMessages();
        home.prompter.answers = {c.answer};
        Tournament t = test::TournamentBuilder().players(2).build();
        RegistrationForm form(ctx(), t);
        form.fields.matricule = std::to_string(c.id);
        EXPECT_EQ(form.OnKillFocusMatricule(), c.result) << c.id;
        EXPECT_EQ(Keys(), c.keys) << c.id;
        EXPECT_EQ(form.fields.nom, c.name) << c.id;
        EXPECT_EQ(form.fields.status, c.label) << c.id;
    }
}

TEST_F(RegistrationTest, LookUpMessagesNameTheIdAndThePlayer) {
    lists.Add(NationalPlayer{.id = 2001, .name = "MORT, PAUL", .died = "true"})
        .Add(NationalPlayer{.id = 2004, .name = "PLAYER0001, TEST"});
    Tournament t = test::TournamentBuilder().players(2).build();
    RegistrationForm form(ctx(), t);
    for (const char* id : {"2001", " 9999", "2004"}) {
        form.fields.matricule = id;
        form.OnKillFocusMatricule();
    }
    ASSERT_EQ(home.prompter.shown.size(), 3u);
    EXPECT_EQ(home.prompter.shown[0].text, "2001 Mort, Paul: deceased");
    EXPECT_EQ(home.prompter.shown[1].text, "ID not found (9999)");
    EXPECT_EQ(home.prompter.shown[2].text, "Already registered: 'Player0001, Test' (2004)");
}

TEST_F(RegistrationTest, NationalIdThenExplicitOptions) {
    lists
        .Add(NationalPlayer{.id = 1001,
                            .name = "DUPONT, JEAN",
                            .club = "101",
                            .country = "BEL",
                            .birthday = "1975/04/02",
                            .elo = "1850",
                            .fideId = 12345})
        .Add(FidePlayer{.id = 12345, .name = "DUPONT, JEAN", .fed = "FRA", .standard = "2000", .title = "IM"});
    Tournament t = test::TournamentBuilder().players(2).build();
    RegistrationForm form(ctx(), t);
    RegistrationOptions o;
    o.nationalId = 1001;
    o.elo = "1900";
    ASSERT_TRUE(ApplyRegistrationOptions(ctx(), t, form, o));
    ASSERT_EQ(form.OnSave(), CommandResult::Done);

    const JOUEUR& p = *t.joueurs.FindNodeByNi(3);
    EXPECT_EQ(p.Nom, "Dupont, Jean");
    EXPECT_EQ(p.Matricule, 1001);
    EXPECT_EQ(p.Elo, 1900); // the option wins over the list
    EXPECT_EQ(p.MatFIDE, 12345);
    EXPECT_EQ(p.EloFide, 2000);
    EXPECT_EQ(p.Titre, 8);    // IM, from the FIDE list
    EXPECT_EQ(p.Pays, "FRA"); // the FIDE read comes last
    EXPECT_EQ(p.ClubNr, 101);
    EXPECT_EQ(p.Club, "Cercle Test");
    EXPECT_EQ(p.DateNaissance, "19750402");
    EXPECT_EQ(p.Affilie, 1);
}

TEST_F(RegistrationTest, EditModeAsksBeforeTheIdOfAnotherPlayerReplacesHim) {
    lists.Add(NationalPlayer{.id = 1001, .name = "DUPONT, JEAN"});
    Tournament t = test::TournamentBuilder().players(2).build();
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        ClearMessages();
        home.prompter.answers = {answer};
        auto form = RegistrationForm::Edit(ctx(), t, 1);
        ASSERT_TRUE(form);
        form->fields.matricule = "1001";
        const LookupResult result = form->OnKillFocusMatricule();
        ASSERT_EQ(home.prompter.asked.size(), 1u);
        EXPECT_NE(home.prompter.asked[0].text.find("00000: Player0001, Test\n01001: Dupont, Jean"), std::string::npos);
        if (answer == Answer::No) {
            EXPECT_EQ(result, LookupResult::Refused);
            EXPECT_EQ(form->fields.nom, "Player0001, Test");
            EXPECT_EQ(form->fields.matricule, "0");
        } else {
            EXPECT_EQ(result, LookupResult::Taken);
            EXPECT_EQ(form->fields.nom, "Dupont, Jean");
        }
    }
}

TEST_F(RegistrationTest, FideIdLookUpFillsTheNationalHalfFromTheFideList) {
    lists.Add(FidePlayer{.id = 34567,
                         .name = "SMITH, ANNA",
                         .fed = "NED",
                         .standard = "2100",
                         .rapid = "2050",
                         .birthYear = "1990",
                         .title = "WIM",
                         .sex = "F"});
    Tournament t = test::TournamentBuilder().players(2).build();
    t.hdr.StdTournoi = 1; // rapid
    RegistrationForm form(ctx(), t);
    form.fields.matFide = "34567";
    ASSERT_EQ(form.OnKillFocusMatFide(), LookupResult::Taken);
    EXPECT_EQ(form.fields.nom, "Smith, Anna");
    EXPECT_EQ(form.fields.matricule, "0");
    EXPECT_EQ(form.fields.eloFide, "2050");
    // Only FIDE-listed: not affiliated nationally.
    EXPECT_EQ(form.fields.status, AffiliationLabel::NotAffiliated);
    ASSERT_EQ(form.OnSave(), CommandResult::Done);

    const JOUEUR& p = *t.joueurs.FindNodeByNi(3);
    EXPECT_EQ(p.Sexe, 2);
    EXPECT_EQ(p.DateNaissance, "19900101"); // the list's year with the first of January
    EXPECT_EQ(p.Pays, "NED");
    EXPECT_EQ(p.Titre, 4); // WIM
    EXPECT_EQ(p.MatFIDE, 34567);
    EXPECT_EQ(p.EloFide, 2050);
    EXPECT_EQ(p.Matricule, 0);
    EXPECT_EQ(p.Affilie, 0);

    // Correcting a player never looks his FIDE id up.
    auto edit = RegistrationForm::Edit(ctx(), t, 1);
    edit->fields.matFide = "34567";
    EXPECT_EQ(edit->OnKillFocusMatFide(), LookupResult::Nothing);
    EXPECT_EQ(edit->fields.nom, "Player0001, Test");
}

TEST_F(RegistrationTest, FideIdLookUpInARunningRobinDisablesSave) {
    lists.Add(FidePlayer{.id = 34567, .name = "SMITH, ANNA"});
    Tournament t = RunningRobin(6);
    RegistrationForm form(ctx(), t);
    form.fields.catIndex = 100;
    form.fields.matFide = "34567";
    EXPECT_EQ(form.OnKillFocusMatFide(), LookupResult::Refused);
    EXPECT_EQ(Keys(), std::vector<std::string>{"_TOURNOI_ROBIN_EN_COURS"});
    EXPECT_FALSE(form.SaveEnabled());
}

TEST_F(RegistrationTest, LookedUpCategoryFollowsTheRatingInUse) {
    lists.Add(NationalPlayer{.id = 1001, .name = "DUPONT, JEAN", .elo = "1700", .fideId = 12345})
        .Add(FidePlayer{.id = 12345, .name = "DUPONT, JEAN", .standard = "1900"});
    struct Case {
        int scheme;
        int eloUsed;
        int catIndex;
    };
    // Limits 2000, 1800, 1600: 1700 is in the third category, 1900 in the second.
    const Case cases[] = {
        {CAT_ELO, 0, 300},   // national
        {CAT_ELO, 1, 200},   // FIDE
        {CAT_ELO, 2, 200},   // the higher
        {CAT_LIBRE, 0, 500}, // chosen by hand: the chooser keeps its line
    };
    for (const Case& c : cases) {
        Tournament t = test::TournamentBuilder().players(2).build();
        t.hdr.Categorie = c.scheme;
        t.hdr.Val1 = {"+2000", "2000", "1800", "1600"};
        t.hdr.EloUsed = c.eloUsed;
        RegistrationForm form(ctx(), t);
        form.fields.catIndex = 500;
        form.fields.matricule = "1001";
        ASSERT_EQ(form.OnKillFocusMatricule(), LookupResult::Taken);
        EXPECT_EQ(form.fields.catIndex, c.catIndex) << c.scheme << "/" << c.eloUsed;
    }
}

TEST_F(RegistrationTest, CsvBaseLookUpRefusesANationalIdAlreadyRegistered) {
    ctx().databases.SetMode(BaseMode::Csv);
    std::istringstream csv("1234;Dupont, Jean;M;101;1980/05/17;1650;FM;FRA\n");
    ctx().databases.Csv().Load(csv, ';');
    Tournament t = test::TournamentBuilder().players(2).build();

    RegistrationForm form(ctx(), t);
    form.fields.matricule = "1234";
    ASSERT_EQ(form.OnKillFocusMatricule(), LookupResult::Taken);
    EXPECT_EQ(form.fields.nom, "Dupont, Jean");
    EXPECT_EQ(form.fields.titre, 5); // FM
    ASSERT_EQ(form.OnSave(), CommandResult::Done);
    EXPECT_EQ(t.joueurs.FindNodeByNi(3)->ClubNr, 101);
    EXPECT_EQ(t.joueurs.FindNodeByNi(3)->DateNaissance, "19800517");

    RegistrationForm again(ctx(), t);
    again.fields.matricule = "1234";
    EXPECT_EQ(again.OnKillFocusMatricule(), LookupResult::Refused);
    ASSERT_EQ(Keys(), std::vector<std::string>{"_JOUEUR_DEJA_ENREGISTRE"});
    EXPECT_EQ(home.prompter.shown[0].text, "Already registered: '1234' (Dupont, Jean)");
}

TEST_F(RegistrationTest, NameShortcutOpensTheSearchFromFiveCharacters) {
    Tournament t = test::TournamentBuilder().players(2).build();
    RegistrationForm form(ctx(), t);
    EXPECT_EQ(form.OnEnChangeJNom("Abcd*"), std::optional<std::string>("Abcd"));
    EXPECT_EQ(form.fields.nom, "Abcd");
    EXPECT_EQ(form.OnEnChangeJNom("Abc*"), std::nullopt);
    EXPECT_EQ(form.fields.nom, "Abc*");

    auto edit = RegistrationForm::Edit(ctx(), t, 1);
    EXPECT_EQ(edit->OnEnChangeJNom("Abcd*"), std::nullopt);
    EXPECT_EQ(edit->fields.nom, "Abcd");
}

TEST_F(RegistrationTest, PresenceBoxesAndAbsenceRounds) {
    struct Case {
        const char* name;
        void (*act)(RegistrationForm&);
        int absent;
    };
    const Case cases[] = {
        {"nothing", [](RegistrationForm&) {}, ABSENT_PRESENT},
        {"absent", [](RegistrationForm& f) { f.OnClickedAbsent(true); }, ABSENT_ABSENT},
        {"forfeit clears absent",
         [](RegistrationForm& f) {
             f.OnClickedAbsent(true);
             f.OnClickedForfait(true);
         },
         ABSENT_FORFEIT},
        {"rounds clear forfeit",
         [](RegistrationForm& f) {
             f.OnClickedForfait(true);
             f.fields.absentRondes = "2,3";
             f.OnEnKillfocusJRondes();
         },
         ABSENT_ABSENT},
        // Leaving the empty field checks the Absent box: absent in every round.
        {"empty rounds left", [](RegistrationForm& f) { f.OnEnKillfocusJRondes(); }, ABSENT_ABSENT},
    };
    for (const Case& c : cases) {
        Tournament t = test::TournamentBuilder().players(2).build();
        RegistrationForm form(ctx(), t);
        form.fields.nom = "New, Player";
        c.act(form);
        ASSERT_EQ(form.OnSave(), CommandResult::Done) << c.name;
        EXPECT_EQ(t.joueurs.FindNodeByNi(3)->Absent, c.absent) << c.name;
    }
}

TEST_F(RegistrationTest, AbsenceRoundsOfAForfeitPlayerAreEmptied) {
    Tournament t = test::TournamentBuilder().players(2).presence(2, ABSENT_FORFEIT).build();
    auto form = RegistrationForm::Edit(ctx(), t, 2);
    EXPECT_TRUE(form->fields.forfait);
    form->fields.absentRondes = "3";
    form->OnEnKillfocusJRondes();
    EXPECT_EQ(Keys(), std::vector<std::string>{"_JOUEUR_DEJA_FORFAIT"});
    EXPECT_EQ(form->fields.absentRondes, "");
}

TEST_F(RegistrationTest, EditStoresOverThePlayer) {
    Tournament t = test::TournamentBuilder().players(3).build();
    JOUEUR& stored = *t.joueurs.FindNodeByNi(2);
    stored.ExtraPts = 6;
    stored.ClubNr = 205;
    stored.Affilie = 2;
    stored.DateNaissance = "19870305";
    stored.Sexe = 2;
    auto form = RegistrationForm::Edit(ctx(), t, 2);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->fields.extraPts, "1.5");
    EXPECT_EQ(form->fields.status, AffiliationLabel::LicenceG);
    form->fields.elo = "1999";
    ASSERT_EQ(form->OnSave(), CommandResult::Done);

    const JOUEUR& p = *t.joueurs.FindNodeByNi(2);
    EXPECT_EQ(t.NbJoueurs(), 3);
    EXPECT_EQ(p.Elo, 1999);
    // The rest comes back as it was shown.
    EXPECT_EQ(p.ExtraPts, 6);
    EXPECT_EQ(p.ClubNr, 205);
    EXPECT_EQ(p.Club, "Schaakclub Test");
    EXPECT_EQ(p.Affilie, 2);
    EXPECT_EQ(p.DateNaissance, "19870305");
    EXPECT_EQ(p.Sexe, 2);

    // A 3-2-1 Swiss offers no extra points: editing clears them.
    t.hdr.Type = SWISS_321;
    auto again = RegistrationForm::Edit(ctx(), t, 2);
    EXPECT_EQ(again->fields.extraPts, "0.0");
    ASSERT_EQ(again->OnSave(), CommandResult::Done);
    EXPECT_EQ(t.joueurs.FindNodeByNi(2)->ExtraPts, 0);

    EXPECT_FALSE(RegistrationForm::Edit(ctx(), t, 42));
    EXPECT_EQ(Keys(), std::vector<std::string>{"_JOUEUR_INCONNU"});
}

TEST_F(RegistrationTest, HandyFlagMovesTheUnplayedRobinGamesAbove1000) {
    Tournament t = test::TournamentBuilder().type(ROBIN).players(4).build();
    RoundRobinSize(t);
    PairRoundRobin(t);
    const auto tables = [&t] {
        std::map<int, std::vector<int>> byNi;
        for (const JOUEUR& p : t.joueurs)
            for (const RONDE& e : p.Rondes)
                byNi[p.Ni].push_back(e.Table);
        return byNi;
    };
    const std::map<int, std::vector<int>> before = tables();
    JOUEUR& one = *t.joueurs.FindNodeByNi(1);
    ASSERT_EQ(one.NbRound(), 3);
    // Round 1 played; the opponent of round 2 is handicapped himself.
    const int first = one.Rondes[0].Advers;
    one.Rondes[0].Result = RES_WIN;
    t.joueurs.FindNodeByNi(first)->Rondes[0].Result = RES_LOSS;
    const int handicapped = one.Rondes[1].Advers;
    t.joueurs.FindNodeByNi(handicapped)->HandyTable = HANDY_TABLE_SET;
    const int third = one.Rondes[2].Advers;

    auto form = RegistrationForm::Edit(ctx(), t, 1);
    form->fields.handy = true;
    ASSERT_EQ(form->OnSave(), CommandResult::Done);
    std::map<int, std::vector<int>> expected = before;
    expected[1][2] += 1000; // round 3, both players
    expected[third][2] += 1000;
    EXPECT_EQ(tables(), expected);
    EXPECT_EQ(t.joueurs.FindNodeByNi(1)->HandyTable, HANDY_TABLE_SET);

    auto back = RegistrationForm::Edit(ctx(), t, 1);
    back->fields.handy = false;
    ASSERT_EQ(back->OnSave(), CommandResult::Done);
    EXPECT_EQ(tables(), before);
}

TEST_F(RegistrationTest, DeletionIsRefusedOnceThePlayerHasPlayed) {
    // Round 1 decided; player 5 was absent from it.
    Tournament t = test::TournamentBuilder().players(5).rounds(1).absent(1, 5).build();
    EXPECT_EQ(JoueurDelete(ctx(), t, 1), CommandResult::Refused);
    EXPECT_EQ(Keys(), std::vector<std::string>{"_TOURNOI_EN_COURS"});

    ClearMessages();
    home.prompter.answers = {Answer::No};
    EXPECT_EQ(JoueurDelete(ctx(), t, 5), CommandResult::Cancelled);
    EXPECT_EQ(Keys(), std::vector<std::string>{"?_SUPPRIMER_JOUEUR"});
    EXPECT_EQ(t.NbJoueurs(), 5);

    ClearMessages();
    home.prompter.answers = {Answer::Yes};
    EXPECT_EQ(JoueurDelete(ctx(), t, 5), CommandResult::Done);
    EXPECT_FALSE(t.joueurs.PlayerExists(5));
    EXPECT_EQ(t.Modifie, MODIFIE_USER);

    // Before any result a round robin is paired again: the director is told so.
    Tournament robin = test::TournamentBuilder().type(ROBIN).players(4).build();
    RoundRobinSize(robin);
    PairRoundRobin(robin);
    ClearMessages();
    home.prompter.answers = {Answer::Yes};
    EXPECT_EQ(JoueurDelete(ctx(), robin, 2), CommandResult::Done);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"_TOURNOI_ROUND_ROBIN_REPAIRING", "?_SUPPRIMER_JOUEUR"}));
}

} // namespace
} // namespace kelo
