// The tournament file against bytes laid out here by hand, field by field.

#include <gtest/gtest.h>

#include "model/TournamentFile.h"
#include "support/TournamentBuilder.h"

namespace kelo {
namespace {

// Little-endian encoding written independently of the program's writer.
struct Bytes {
    std::string b;
    Bytes& I(long long v) {
        for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<unsigned long long>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    Bytes& S(int v) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>((v >> 8) & 0xFF);
        return *this;
    }
    Bytes& B(int v) {
        b += static_cast<char>(v);
        return *this;
    }
    Bytes& T(std::string_view text) {
        I(static_cast<long long>(text.size()));
        b += text;
        return *this;
    }
    Bytes& Is(int count, int value) {
        for (int i = 0; i < count; ++i) I(value);
        return *this;
    }
};

// What differs between the files of the test; everything else is fixed.
struct FileSpec {
    std::string version = "v6.34";
    std::string dateDebut = "15/01/2024";
    std::vector<std::string> dates{"15/01/2024", "16/01/2024"};
    int catIndex = 0;
    int categorie = 0;
    std::string val1First;
    int playerCount = 1;
    int nbRound = 1;
};

std::string FileBytes(const FileSpec& f) {
    Bytes x;
    const bool old523 = f.version <= "v5.23";
    const bool noPaye = f.version <= "v5.51";
    const bool before603 = f.version < "v6.03";
    x.T(f.version).T("").T("").T("[TOURNOI]");
    x.T("Open").T("Org").T("Logo").T("Place").T("Arb1").T("Arb2").T(f.dateDebut).T(f.dateDebut);
    x.I(3).T("90+30");
    x.I(static_cast<int>(f.dates.size())).Is(4, 0).I(0).I(7).I(0); // NbRondes .. FIDEto, CatSepares, EloOuPays, FideHomolog
    if (old523)
        x.T("1234");
    else
        x.I(1).I(2).I(555).Is(45, 0);
    x.T("FA1").T("FA2").T("").T("Rem");
    x.I(SWISS);
    if (before603) x.I(99);
    x.I(1).I(0).I(0).I(1).I(12).I(8).I(4).I(8).I(0);
    if (!before603) x.I(2);
    x.I(0).I(0).I(2).I(0).I(1).I(0); // EloUsed .. ByeValue
    x.B(2).B(0).B(0).B(0).I(2).I(1);  // AbsValue .. Dummy3, FF_Value, Federation
    x.T("[DATES]");
    for (const auto& d : f.dates) x.T(d);
    x.T("[TIE_BREAK]").I(4).I(1).I(6).I(7).I(8);
    x.T("[EXCLUSION]").I(0).T("");
    x.T("[CATEGORIES]").I(f.categorie).T(f.val1First);
    for (int i = 0; i < 12; ++i) x.T(i == 1 || i == 2 ? "Cat" : "");
    for (int i = 0; i < 13; ++i) x.T("");
    x.T("[XTRA_POINTS]").Is(8, 0);
    x.T("[JOUEURS]").I(f.playerCount);
    for (int p = 1; p <= f.playerCount; ++p) {
        x.I(0).T("Doe, John").I(p).I(p).I(f.catIndex).T("19800101").I(1).T("BEL");
        x.I(0).I(0).I(1).I(2000).I(2010).I(0).I(101).T("Club");
        x.I(0).I(0).I(0).Is(5, 0).I(0);
        if (!noPaye) x.I(2);
        x.I(4).T("").I(0).I(0).S(f.nbRound).S(0).T("[RONDE]");
        for (int r = 1; r <= f.nbRound; ++r) x.I(r).I(1).I(-1).I(RES_BYE_1).I(0).I(0).I(0);
    }
    return x.b;
}

Tournament Read(const std::string& bytes, ReadStatus expected = ReadStatus::Ok) {
    Tournament t;
    ReadOptions options;
    EXPECT_EQ(ReadTournament(bytes, t, options).status, expected);
    return t;
}

// A tournament and the bytes it must be written as, both made by hand.
TEST(TournamentFileGolden, WritesAndReadsTheExactBytes) {
    Tournament t;
    t.hdr.Tournoi = "  Open  "; // trimmed on saving
    t.hdr.DateDebut = t.hdr.DateFin = "15/01/2024";
    t.hdr.NbRondes = 1;
    t.hdr.Dates = std::vector<std::string>{"15/01/2024"};
    t.hdr.Departages = kSwissTieBreaks;
    JOUEUR a;
    a.Nom = "Doe, John ";
    a.Ni = 1;
    a.Ranking = 1;
    a.Rondes = {RONDE{1, 1, 2, RES_WIN, 1, 0, 0}};
    JOUEUR b;
    b.Nom = "Roe, Jane";
    b.Ni = 2;
    b.Ranking = 2;
    b.Paye = PAYE_GRATUIT;
    t.joueurs.AddPlayer(a);
    t.joueurs.AddPlayer(b);

    Bytes x;
    x.T("v6.34").T("").T("").T("[TOURNOI]").T("Open").T("").T("").T("").T("").T("").T("15/01/2024").T("15/01/2024");
    x.I(0).T("").I(1).Is(7, 0).Is(48, 0).T("").T("").T("").T("");
    x.I(0).I(1).I(0).I(0).I(1).I(12).I(8).I(4).I(8).I(0).I(0);  // Type .. Sw321PreBye
    x.I(0).I(0).I(2).I(0).I(1).I(0).B(2).B(0).B(0).B(0).I(2).I(0); // EloUsed .. Federation
    x.T("[DATES]").T("15/01/2024").T("[TIE_BREAK]").I(4).I(1).I(6).I(7).I(8);
    x.T("[EXCLUSION]").I(-1).T("").T("[CATEGORIES]").I(0);
    for (int i = 0; i < 26; ++i) x.T("");
    x.T("[XTRA_POINTS]").Is(8, 0).T("[JOUEURS]").I(2);
    x.I(0).T("Doe, John").I(1).I(1).I(0).T("").I(0).T("").I(0).I(0).I(1).Is(4, 0).T("").Is(8, 0).I(0).I(0).I(4).T("");
    x.I(0).I(0).S(1).S(0).T("[RONDE]").I(1).I(1).I(2).I(RES_WIN).I(1).I(0).I(0);
    x.I(0).T("Roe, Jane").I(2).I(2).I(0).T("").I(0).T("").I(0).I(0).I(1).Is(4, 0).T("").Is(8, 0).I(0).I(2).I(4).T("");
    x.I(0).I(0).S(0).S(0).T("[RONDE]");

    EXPECT_EQ(WriteTournament(t), x.b);
    EXPECT_EQ(t.hdr.Tournoi, "Open");
    EXPECT_EQ(t.joueurs[0].Nom, "Doe, John ") << "player texts are written trimmed, not changed";

    const Tournament back = Read(x.b);
    EXPECT_EQ(back.hdr, t.hdr);
    ASSERT_EQ(back.NbJoueurs(), 2);
    EXPECT_EQ(back.joueurs[1], b);
    EXPECT_EQ(back.RondesJouees, 1);
    EXPECT_EQ(back.MaxNi, 2);
    EXPECT_EQ(back.AppariementFait, 1);
}

TEST(TournamentFileGolden, EmptyTournamentEndsWithAZeroCount) {
    Tournament t;
    const std::string bytes = WriteTournament(t);
    Bytes tail;
    tail.T("[JOUEURS]").I(0);
    ASSERT_GE(bytes.size(), tail.b.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.b.size()), tail.b);
    EXPECT_EQ(Read(bytes).NbJoueurs(), 0);
}

TEST(TournamentFileRoundTrip, EveryFieldComesBack) {
    Tournament t = test::TournamentBuilder("Open \xC9t\xE9").players(5).rounds(3).build();
    TournamentHeader& h = t.hdr;
    h.Guid = "G-1";
    h.MacAdress = "AA:BB:CC:DD:EE:FF";
    h.Logo = "CTB";
    h.Lieu = "Li\xE8ge";
    h.Arbitre1 = "A1";
    h.Arbitre2 = "A2";
    h.Cadence = 4;
    h.CadenceAutre = "40/90+30";
    h.NATAfrom = 1, h.NATAto = 3, h.FIDEfrom = 2, h.FIDEto = 3, h.CatSepares = 1, h.EloOuPays = 5, h.FideHomolog = 1;
    for (int k = 0; k < kFideRegistrations; ++k) h.Fide[static_cast<std::size_t>(k)] = {k, k + 1, 1000 + k};
    h.FideArbitre1 = "F1", h.FideArbitre2 = "F2", h.Dummy1 = "D1", h.FideRemarques = "R";
    h.SW_EloR1 = 0, h.SW_AmerPresence = 3, h.PlusieursRencontres = 1, h.FirstTable = 5;
    h.Sw321Win = 13, h.Sw321Nul = 9, h.Sw321Los = 5, h.Sw321Bye = 7, h.Sw321Pre = 1, h.Sw321PreBye = 2;
    h.EloUsed = 2, h.StdTournoi = 1, h.TbPersonel = 0, h.ApparOrder = 2, h.EloEqual = 0, h.ByeValue = 1;
    h.AbsValue = 1, h.AbsNbFois = 2, h.AbsJusque = 3, h.Dummy3 = 4, h.FF_Value = 1, h.Federation = 3;
    h.Departages = {11, 12, 13, 9, 2};
    h.Exclusions = 2;
    h.ExclValues = "1,2;3,4";
    h.Categorie = 5;
    for (int k = 0; k < kCategoryTexts; ++k) {
        h.Val1[static_cast<std::size_t>(k)] = Format("Cat%d", k);
        h.Val2[static_cast<std::size_t>(k)] = Format("V%d", k);
    }
    for (int k = 0; k < kExtraPointBrackets; ++k) h.Xtra[static_cast<std::size_t>(k)] = {k + 1, 1000 + k};
    JOUEUR& p = t.joueurs[2];
    p.Classement = 3, p.CatIndex = 203, p.Sexe = 2, p.Matricule = 1234, p.MatFIDE = 5678, p.Affilie = 2;
    p.Titre = 8, p.ClubNr = 101, p.Club = "Club", p.NbParties = 3, p.Points = 6, p.AmericainPts = 17;
    p.TieBreak = {1, 2, 3, 4, -1};
    p.Performance = 2222, p.Paye = 2, p.Absent = 2, p.AbsentRondes = "2,3", p.ExtraPts = 2, p.SpecialPts = 3;
    p.HandyTable = 1000;

    const std::string bytes = WriteTournament(t);
    const Tournament back = Read(bytes);
    EXPECT_EQ(back.hdr, t.hdr);
    ASSERT_EQ(back.NbJoueurs(), t.NbJoueurs());
    for (std::size_t i = 0; i < t.joueurs.size(); ++i) EXPECT_EQ(back.joueurs[i], t.joueurs[i]) << "player " << i;
    EXPECT_EQ(WriteTournament(const_cast<Tournament&>(back)), bytes);
}

struct GateCase {
    const char* name;
    FileSpec spec;
    void (*check)(const Tournament&);
};

// The case's name in the test log instead of a dump of its bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class TournamentFileGates : public ::testing::TestWithParam<GateCase> {};

TEST_P(TournamentFileGates, OlderFilesReadAsTheirVersionSays) {
    Tournament t;
    t.hdr.Sw321PreBye = 77; // older files lack it: it must keep its value
    ReadOptions options;
    ASSERT_EQ(ReadTournament(FileBytes(GetParam().spec), t, options).status, ReadStatus::Ok);
    GetParam().check(t);
}

const GateCase kGates[] = {
    {"Current", {}, [](const Tournament& t) {
         EXPECT_EQ(t.hdr.Fide[0], (FideRegistration{1, 2, 555}));
         EXPECT_EQ(t.hdr.Sw321PreBye, 2);
         EXPECT_EQ(t.joueurs[0].Paye, 2);
     }},
    {"V523SingleFideNumber", {.version = "v5.23"}, [](const Tournament& t) {
         EXPECT_EQ(t.hdr.Fide[0], (FideRegistration{1, 2, 1234}));
         EXPECT_EQ(t.hdr.Fide[1], FideRegistration{});
     }},
    {"V551WithoutPaye", {.version = "v5.51"}, [](const Tournament& t) { EXPECT_EQ(t.joueurs[0].Paye, 1); }},
    {"V552WithPaye", {.version = "v5.52"}, [](const Tournament& t) { EXPECT_EQ(t.joueurs[0].Paye, 2); }},
    {"V602ExtraIntegerNoPreBye", {.version = "v6.02"}, [](const Tournament& t) {
         EXPECT_EQ(t.hdr.Type, SWISS);
         EXPECT_EQ(t.hdr.SW_EloR1, 1);
         EXPECT_EQ(t.hdr.Sw321Pre, 0);
         EXPECT_EQ(t.hdr.Sw321PreBye, 77);
         EXPECT_EQ(t.hdr.EloUsed, 0);
     }},
    {"CompactDates", {.dates = {"20240115", "2024/01/16", "17/01/2024"}}, [](const Tournament& t) {
         EXPECT_EQ(*t.hdr.Dates, (std::vector<std::string>{"15/01/2024", "16/01/2024", "17/01/2024"}));
     }},
    {"YearFirstStartDate", {.dateDebut = "2024/01/15"}, [](const Tournament& t) {
         EXPECT_EQ(t.hdr.DateDebut, "15/01/2024");
         EXPECT_EQ(t.hdr.DateFin, "15/01/2024");
     }},
    {"SingleCriterionCategory", {.catIndex = 3, .categorie = 5}, [](const Tournament& t) {
         EXPECT_EQ(t.joueurs[0].CatIndex, 300);
     }},
    {"CategoryWithoutName", {.catIndex = 500, .categorie = 5}, [](const Tournament& t) {
         EXPECT_EQ(t.joueurs[0].CatIndex, 0);
     }},
};
INSTANTIATE_TEST_SUITE_P(Versions, TournamentFileGates, ::testing::ValuesIn(kGates),
                         [](const auto& row) { return std::string(row.param.name); });

void ExpectUnchanged(const Tournament& before, const Tournament& after) {
    EXPECT_EQ(after.hdr, before.hdr);
    ASSERT_EQ(after.NbJoueurs(), before.NbJoueurs());
    for (std::size_t i = 0; i < before.joueurs.size(); ++i) EXPECT_EQ(after.joueurs[i], before.joueurs[i]);
    EXPECT_EQ(after.RondesJouees, before.RondesJouees);
    EXPECT_EQ(after.MaxNi, before.MaxNi);
}

TEST(TournamentFileRefusal, TooOldVersionNamesIt) {
    Tournament open = test::TournamentBuilder().players(3).rounds(1).build();
    const Tournament before = open;
    ReadOptions options;
    const ReadOutcome outcome = ReadTournament(FileBytes({.version = "v4.99"}), open, options);
    EXPECT_EQ(outcome.status, ReadStatus::TooOld);
    EXPECT_EQ(outcome.version, "v4.99");
    ExpectUnchanged(before, open);
}

// Every cut of a valid file is refused, and the open tournament stays as it was.
TEST(TournamentFileRefusal, EveryTruncationIsRefusedWithoutChange) {
    const std::string bytes = FileBytes({.playerCount = 2, .nbRound = 2});
    Tournament open = test::TournamentBuilder().players(3).rounds(1).build();
    const Tournament before = open;
    ReadOptions options;
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        ASSERT_EQ(ReadTournament(bytes.substr(0, length), open, options).status, ReadStatus::Damaged)
            << "cut at " << length;
    }
    ExpectUnchanged(before, open);
}

TEST(TournamentFileRefusal, LiesAboutSizesAndMarkersAreRefused) {
    const std::string good = FileBytes({});
    const auto patched = [&good](std::string_view find, std::string_view replace) {
        std::string bytes = good;
        const auto at = bytes.find(find);
        EXPECT_NE(at, std::string::npos) << find;
        bytes.replace(at, find.size(), replace);
        return bytes;
    };
    const auto count = [](long long v) { return Bytes().I(v).b; };
    const std::string damaged[] = {
        patched(Bytes().T("[DATES]").b, Bytes().T("[DATEZ]").b),
        patched(Bytes().T("[RONDE]").b, Bytes().T("[ROUND]").b),
        patched(Bytes().T("[JOUEURS]").I(1).b, Bytes().T("[JOUEURS]").b + count(0x7FFFFFFF)),
        patched(Bytes().T("[JOUEURS]").I(1).b, Bytes().T("[JOUEURS]").b + count(-1)),
        patched(Bytes().T("Doe, John").b, count(-5) + "Doe, John"),
        patched(Bytes().T("Doe, John").b, count(0x7FFFFFF0) + "Doe, John"),
        patched(Bytes().S(1).S(0).T("[RONDE]").b, Bytes().S(0x7FFF).S(0).T("[RONDE]").b),
        patched(Bytes().S(1).S(0).T("[RONDE]").b, Bytes().S(-3).S(0).T("[RONDE]").b),
    };
    for (const std::string& bytes : damaged) {
        Tournament open = test::TournamentBuilder().players(2).build();
        const Tournament before = open;
        ReadOptions options;
        EXPECT_EQ(ReadTournament(bytes, open, options).status, ReadStatus::Damaged);
        ExpectUnchanged(before, open);
    }
}

TEST(TournamentFileRefusal, OverlongTextIsCutButFieldsStayInStep) {
    FileSpec spec;
    std::string bytes = FileBytes(spec);
    const std::string name = Bytes().T("Doe, John").b;
    const std::string longName = Bytes().T(std::string(1500, 'x')).b;
    bytes.replace(bytes.find(name), name.size(), longName);
    const Tournament t = Read(bytes);
    EXPECT_EQ(t.joueurs[0].Nom, std::string(1024, 'x'));
    EXPECT_EQ(t.joueurs[0].Pays, "BEL");
}

TEST(TournamentFileTemplate, HeaderOnlyKeepsSettingsNotIdentity) {
    Tournament source = test::TournamentBuilder("Open 2023").players(4).rounds(2).build();
    source.hdr.Guid = "G";
    source.hdr.Federation = 2;
    source.hdr.Categorie = 1;
    source.hdr.Val1[0] = "+2000";
    source.hdr.FideHomolog = 1;
    source.hdr.Fide[0] = {1, 2, 3};
    source.hdr.Xtra[0] = {4, 1800};
    source.hdr.ExclValues = "x";
    source.hdr.Exclusions = 1;
    source.hdr.FideRemarques = "R";
    const std::string bytes = WriteTournament(source);

    Tournament t;
    t.hdr.Federation = 4;          // already chosen: the template keeps it
    t.hdr.Dates = std::vector<std::string>{"01/02/2024"}; // a table exists: kept
    ReadOptions options;
    options.full = false;
    options.templatePrefix = "New as ";
    ASSERT_EQ(ReadTournament(bytes, t, options).status, ReadStatus::Ok);
    EXPECT_EQ(t.hdr.Tournoi, "New as Open 2023");
    EXPECT_EQ(t.hdr.Federation, 4);
    EXPECT_EQ(t.hdr.Categorie, 1);
    EXPECT_EQ(t.hdr.Val1[0], "+2000");
    EXPECT_EQ(*t.hdr.Dates, std::vector<std::string>{"01/02/2024"});
    EXPECT_TRUE(t.hdr.Guid.empty());
    EXPECT_EQ(t.hdr.FideHomolog, 0);
    EXPECT_EQ(t.hdr.Fide[0], FideRegistration{});
    EXPECT_EQ(t.hdr.Xtra[0], ExtraPointBracket{});
    EXPECT_EQ(t.hdr.Exclusions, -1);
    EXPECT_TRUE(t.hdr.ExclValues.empty());
    EXPECT_TRUE(t.hdr.FideRemarques.empty());
    EXPECT_EQ(t.NbJoueurs(), 0);
}

TEST(TournamentFileReader, AffiliatedPlayersTakeTheirClubFromTheList) {
    ReadOptions options;
    options.clubName = [](int number) { return number == 101 ? std::string("Cercle 101") : std::string(); };
    Tournament t;
    std::string bytes = FileBytes({});
    // Matricule 0 keeps the stored club; make the player affiliated to the national list.
    const std::string unaffiliated = Bytes().T("BEL").I(0).b;
    bytes.replace(bytes.find(unaffiliated), unaffiliated.size(), Bytes().T("BEL").I(4321).b);
    ASSERT_EQ(ReadTournament(bytes, t, options).status, ReadStatus::Ok);
    EXPECT_EQ(t.joueurs[0].Club, "Cercle 101");
}

TEST(TournamentFileWriter, AShortDateTableWritesEmptyDates) {
    Tournament t = test::TournamentBuilder().players(5).build();
    t.hdr.NbRondes = 3;
    t.hdr.Dates = std::vector<std::string>{"15/01/2024"};
    const Tournament back = Read(WriteTournament(t));
    EXPECT_EQ(*back.hdr.Dates, (std::vector<std::string>{"15/01/2024", "", ""}));
}

} // namespace
} // namespace kelo
