#include "model/TournamentFile.h"

#include <algorithm>

#include "model/CategoryName.h"
#include "model/Fields.h"
#include "model/TextUtil.h"

namespace kelo {
namespace {

constexpr std::string_view kMarkTournoi = "[TOURNOI]";
constexpr std::string_view kMarkDates = "[DATES]";
constexpr std::string_view kMarkTieBreak = "[TIE_BREAK]";
constexpr std::string_view kMarkExclusion = "[EXCLUSION]";
constexpr std::string_view kMarkCategories = "[CATEGORIES]";
constexpr std::string_view kMarkXtra = "[XTRA_POINTS]";
constexpr std::string_view kMarkJoueurs = "[JOUEURS]";
constexpr std::string_view kMarkRonde = "[RONDE]";

// The smallest player block (all texts empty, no Paye, no round entry).
// Five texts, 24 integers, 2 shorts and the round marker.
constexpr std::size_t kMinPlayerBlock = 5 * 4 + 24 * 4 + 2 * 2 + 4 + kMarkRonde.size();
constexpr std::size_t kRoundEntryBytes = 7 * 4;

// Version texts compare byte by byte, as the file format always has.
bool VersionBelow(const std::string& version, std::string_view gate) { return version < gate; }
bool VersionUpTo(const std::string& version, std::string_view gate) { return version <= gate; }

struct Damaged {};

// Reads fields and throws Damaged at the first one that does not fit; the
// exception never leaves this file.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    std::string Text() {
        std::string text;
        Check(in_.ReadText(text));
        return text;
    }
    void Text(std::string& target) { target = Text(); }
    int Int() {
        std::int32_t v = 0;
        Check(in_.ReadInt(v));
        return v;
    }
    void Int(int& target) { target = Int(); }
    std::int16_t Short() {
        std::int16_t v = 0;
        Check(in_.ReadShort(v));
        return v;
    }
    std::uint8_t Byte() {
        std::uint8_t v = 0;
        Check(in_.ReadByte(v));
        return v;
    }
    void Marker(std::string_view expected) { Check(Text() == expected); }
    // A count of items of at least itemBytes each must fit in what is left.
    void Fits(long long count, std::size_t itemBytes) {
        Check(count >= 0 && static_cast<unsigned long long>(count) * itemBytes <= in_.remaining());
    }
    [[nodiscard]] std::size_t offset() const { return in_.offset(); }

private:
    static void Check(bool ok) {
        if (!ok) throw Damaged{};
    }
    FieldReader in_;
};

void ReadFideRegistrations(Reader& r, TournamentHeader& h, const std::string& version) {
    if (VersionUpTo(version, "v5.23")) {
        const int number = LeadingInt(r.Text());
        h.Fide = {};
        h.Fide[0] = {1, h.NbRondes, number};
        return;
    }
    for (FideRegistration& reg : h.Fide) {
        r.Int(reg.De);
        r.Int(reg.AA);
        r.Int(reg.Id);
    }
}

void ReadOptionsBlock(Reader& r, TournamentHeader& h, const std::string& version) {
    r.Int(h.Type);
    if (VersionBelow(version, "v6.03")) r.Int();
    for (int* field : {&h.SW_EloR1, &h.SW_AmerPresence, &h.PlusieursRencontres, &h.FirstTable, &h.Sw321Win,
                       &h.Sw321Nul, &h.Sw321Los, &h.Sw321Bye, &h.Sw321Pre})
        r.Int(*field);
    if (!VersionBelow(version, "v6.03")) r.Int(h.Sw321PreBye);
    for (int* field : {&h.EloUsed, &h.StdTournoi, &h.TbPersonel, &h.ApparOrder, &h.EloEqual, &h.ByeValue})
        r.Int(*field);
    h.AbsValue = r.Byte();
    h.AbsNbFois = r.Byte();
    h.AbsJusque = r.Byte();
    h.Dummy3 = r.Byte();
    r.Int(h.FF_Value);
}

void ReadDates(Reader& r, TournamentHeader& h, bool full) {
    r.Marker(kMarkDates);
    r.Fits(h.NbRondes, 4);
    const bool keep = full || !h.Dates.has_value();
    std::vector<std::string> dates;
    for (int i = 0; i < h.NbRondes; ++i) dates.push_back(NormaliseStoredDate(r.Text()));
    if (keep) h.Dates = std::move(dates);
}

void ReadCategories(Reader& r, TournamentHeader& h, bool full) {
    r.Marker(kMarkCategories);
    TournamentHeader read;
    r.Int(read.Categorie);
    for (std::string& v : read.Val1) r.Text(v);
    for (std::string& v : read.Val2) r.Text(v);
    if (full || h.Categorie == 0) {
        h.Categorie = read.Categorie;
        h.Val1 = std::move(read.Val1);
        h.Val2 = std::move(read.Val2);
    }
}

// Everything of the header after the version.
void ReadHeader(Reader& r, TournamentHeader& h, bool full) {
    const std::string version = h.Version;
    r.Text(h.Guid);
    r.Text(h.MacAdress);
    r.Marker(kMarkTournoi);
    for (std::string* text : {&h.Tournoi, &h.Organisateur, &h.Logo, &h.Lieu, &h.Arbitre1, &h.Arbitre2, &h.DateDebut,
                              &h.DateFin})
        r.Text(*text);
    r.Int(h.Cadence);
    r.Text(h.CadenceAutre);
    for (int* field : {&h.NbRondes, &h.NATAfrom, &h.NATAto, &h.FIDEfrom, &h.FIDEto, &h.CatSepares, &h.EloOuPays,
                       &h.FideHomolog})
        r.Int(*field);
    ReadFideRegistrations(r, h, version);
    for (std::string* text : {&h.FideArbitre1, &h.FideArbitre2, &h.Dummy1, &h.FideRemarques}) r.Text(*text);
    ReadOptionsBlock(r, h, version);
    if (IsRobin(h.Type)) h.ByeValue = 0;
    const int federation = r.Int();
    if (full || h.Federation == 0) h.Federation = federation;
    int first = 0, second = 0, third = 0;
    if (ScanThreeNumbers(h.DateDebut, first, second, third) >= 1 && first > 1000) {
        h.DateDebut = ToDayFirst(h.DateDebut);
        h.DateFin = ToDayFirst(h.DateFin);
    }
    ReadDates(r, h, full);
    r.Marker(kMarkTieBreak);
    for (int& code : h.Departages) r.Int(code);
    h.Exclusions = -1;
    h.ExclValues.clear();
    r.Marker(kMarkExclusion);
    r.Int(h.Exclusions);
    r.Text(h.ExclValues);
    ReadCategories(r, h, full);
    r.Marker(kMarkXtra);
    for (ExtraPointBracket& bracket : h.Xtra) {
        r.Int(bracket.Pts);
        r.Int(bracket.Elo);
    }
}

// A template keeps the settings of an old tournament, not its identity.
void MakeTemplate(TournamentHeader& h, const std::string& prefix) {
    h.Tournoi = prefix + h.Tournoi;
    h.Guid.clear();
    h.MacAdress.clear();
    h.PlusieursRencontres = 0;
    h.Exclusions = -1;
    h.ExclValues.clear();
    h.Xtra = {};
    h.FideHomolog = h.NATAfrom = h.NATAto = h.FIDEfrom = h.FIDEto = 0;
    h.Fide = {};
    h.FideArbitre1.clear();
    h.FideArbitre2.clear();
    h.Dummy1.clear();
    h.FideRemarques.clear();
}

JOUEUR ReadPlayer(Reader& r, const TournamentHeader& h, const ReadOptions& options) {
    const bool withPaye = !VersionUpTo(h.Version, "v5.51");
    JOUEUR j;
    r.Int(j.Classement);
    r.Text(j.Nom);
    r.Int(j.Ni);
    r.Int(j.Ranking);
    r.Int(j.CatIndex);
    r.Text(j.DateNaissance);
    r.Int(j.Sexe);
    r.Text(j.Pays);
    for (int* field : {&j.Matricule, &j.MatFIDE, &j.Affilie, &j.Elo, &j.EloFide, &j.Titre, &j.ClubNr}) r.Int(*field);
    r.Text(j.Club);
    for (int* field : {&j.NbParties, &j.Points, &j.AmericainPts}) r.Int(*field);
    for (int& value : j.TieBreak) r.Int(value);
    r.Int(j.Performance);
    j.Paye = withPaye ? r.Int() : PAYE_OUI;
    r.Int(j.Absent);
    r.Text(j.AbsentRondes);
    r.Int(j.ExtraPts);
    r.Int(j.SpecialPts);
    const std::int16_t nbRound = r.Short();
    j.HandyTable = r.Short();

    // Files from the time of a single category criterion hold the bare number.
    if (j.CatIndex > 0 && j.CatIndex < 100) j.CatIndex *= 100;
    if (j.CatIndex != 0 && !CategoryHasName(h, j.CatIndex)) j.CatIndex = 0;
    if (IsRobin(h.Type) || Is321(h.Type)) j.ExtraPts = 0;
    if (j.Matricule != 0 && options.clubName) j.Club = options.clubName(j.ClubNr);

    r.Marker(kMarkRonde);
    r.Fits(nbRound, kRoundEntryBytes);
    j.Rondes.resize(static_cast<std::size_t>(nbRound));
    for (RONDE& e : j.Rondes)
        for (int* field : {&e.Ronde, &e.Table, &e.Advers, &e.Result, &e.Color, &e.Float, &e.XtrPt}) r.Int(*field);
    return j;
}

void ReadPlayers(Reader& r, Tournament& t, const ReadOptions& options) {
    r.Marker(kMarkJoueurs);
    const int count = r.Int();
    r.Fits(count, kMinPlayerBlock);
    for (int i = 0; i < count; ++i) {
        JOUEUR j = ReadPlayer(r, t.hdr, options);
        // Every player holds an entry for every created round; the largest count is the safe one.
        t.RondesJouees = std::max<std::int16_t>(t.RondesJouees, static_cast<std::int16_t>(j.NbRound()));
        t.MaxNi = std::max(t.MaxNi, j.Ni);
        t.joueurs.AddPlayer(std::move(j));
    }
}

} // namespace

std::string NormaliseStoredDate(std::string_view text) {
    std::string date(text);
    if (date.size() == 8) {
        const int a = LeadingInt(date.substr(0, 4));
        const int b = LeadingInt(date.substr(4, 2));
        const int c = LeadingInt(date.substr(6, 2));
        date = a > 1000 ? Format("%04d/%02d/%02d", a, b, c) : Format("%02d/%02d/%04d", a, b, c);
    }
    int first = 0, second = 0, third = 0;
    if (ScanThreeNumbers(date, first, second, third) >= 1 && first > 1000) date = ToDayFirst(date);
    if (date.size() > kDateSlotChars) date.resize(kDateSlotChars);
    return date;
}

ReadOutcome ReadTournament(std::string_view bytes, Tournament& t, const ReadOptions& options) {
    Reader r(bytes);
    Tournament scratch;
    scratch.hdr = t.hdr;
    try {
        scratch.hdr.Version = r.Text();
        if (VersionBelow(scratch.hdr.Version, kOldestReadableVersion))
            return {ReadStatus::TooOld, scratch.hdr.Version, 0};
        ReadHeader(r, scratch.hdr, options.full);
        if (!options.full) {
            MakeTemplate(scratch.hdr, options.templatePrefix);
            t.hdr = std::move(scratch.hdr);
            return {};
        }
        ReadPlayers(r, scratch, options);
    } catch (const Damaged&) {
        return {ReadStatus::Damaged, scratch.hdr.Version, r.offset()};
    }
    t.hdr = std::move(scratch.hdr);
    t.joueurs = std::move(scratch.joueurs);
    t.RondesJouees = scratch.RondesJouees;
    t.MaxNi = scratch.MaxNi;
    if (t.RondesJouees != 0) t.AppariementFait = 1;
    return {};
}

} // namespace kelo

namespace kelo {
namespace {

void WriteHeader(FieldWriter& w, TournamentHeader& h) {
    for (std::string* text : {&h.Guid, &h.Version, &h.Tournoi, &h.Organisateur, &h.Logo, &h.Lieu, &h.Arbitre1,
                              &h.Arbitre2, &h.DateDebut, &h.DateFin, &h.Dummy1, &h.FideRemarques})
        TrimInPlace(*text);
    for (auto* vals : {&h.Val1, &h.Val2})
        for (std::string& v : *vals) TrimInPlace(v);

    w.WriteText(h.Version);
    w.WriteText(h.Guid);
    w.WriteText(h.MacAdress);
    w.WriteText(kMarkTournoi);
    for (const std::string* text : {&h.Tournoi, &h.Organisateur, &h.Logo, &h.Lieu, &h.Arbitre1, &h.Arbitre2,
                                    &h.DateDebut, &h.DateFin})
        w.WriteText(*text);
    w.WriteInt(h.Cadence);
    w.WriteText(h.CadenceAutre);
    for (int field : {h.NbRondes, h.NATAfrom, h.NATAto, h.FIDEfrom, h.FIDEto, h.CatSepares, h.EloOuPays, h.FideHomolog})
        w.WriteInt(field);
    for (const FideRegistration& reg : h.Fide) {
        w.WriteInt(reg.De);
        w.WriteInt(reg.AA);
        w.WriteInt(reg.Id);
    }
    for (const std::string* text : {&h.FideArbitre1, &h.FideArbitre2, &h.Dummy1, &h.FideRemarques}) w.WriteText(*text);
    for (int field : {h.Type, h.SW_EloR1, h.SW_AmerPresence, h.PlusieursRencontres, h.FirstTable, h.Sw321Win,
                      h.Sw321Nul, h.Sw321Los, h.Sw321Bye, h.Sw321Pre, h.Sw321PreBye, h.EloUsed, h.StdTournoi,
                      h.TbPersonel, h.ApparOrder, h.EloEqual, h.ByeValue})
        w.WriteInt(field);
    for (std::uint8_t field : {h.AbsValue, h.AbsNbFois, h.AbsJusque, h.Dummy3}) w.WriteByte(field);
    w.WriteInt(h.FF_Value);
    w.WriteInt(h.Federation);
    w.WriteText(kMarkDates);
    // A missing or short date table (a round robin's count was just recomputed) writes empty dates.
    for (int i = 0; i < h.NbRondes; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        w.WriteText(h.Dates && slot < h.Dates->size() ? std::string_view((*h.Dates)[slot]).substr(0, kDateSlotChars)
                                                      : std::string_view());
    }
    w.WriteText(kMarkTieBreak);
    for (int code : h.Departages) w.WriteInt(code);
    w.WriteText(kMarkExclusion);
    w.WriteInt(h.Exclusions);
    w.WriteText(h.ExclValues);
    w.WriteText(kMarkCategories);
    w.WriteInt(h.Categorie);
    for (const auto* vals : {&h.Val1, &h.Val2})
        for (const std::string& v : *vals) w.WriteText(v);
    w.WriteText(kMarkXtra);
    for (const ExtraPointBracket& bracket : h.Xtra) {
        w.WriteInt(bracket.Pts);
        w.WriteInt(bracket.Elo);
    }
}

void WritePlayer(FieldWriter& w, const JOUEUR& j) {
    w.WriteInt(j.Classement);
    w.WriteText(Trim(j.Nom));
    for (int field : {j.Ni, j.Ranking, j.CatIndex}) w.WriteInt(field);
    w.WriteText(Trim(j.DateNaissance));
    w.WriteInt(j.Sexe);
    w.WriteText(Trim(j.Pays));
    for (int field : {j.Matricule, j.MatFIDE, j.Affilie, j.Elo, j.EloFide, j.Titre, j.ClubNr}) w.WriteInt(field);
    w.WriteText(Trim(j.Club));
    for (int field : {j.NbParties, j.Points, j.AmericainPts}) w.WriteInt(field);
    for (int value : j.TieBreak) w.WriteInt(value);
    for (int field : {j.Performance, j.Paye, j.Absent}) w.WriteInt(field);
    w.WriteText(j.AbsentRondes);
    w.WriteInt(j.ExtraPts);
    w.WriteInt(j.SpecialPts);
    w.WriteShort(static_cast<std::int16_t>(j.NbRound()));
    w.WriteShort(j.HandyTable);
    w.WriteText(kMarkRonde);
    for (const RONDE& e : j.Rondes)
        for (int field : {e.Ronde, e.Table, e.Advers, e.Result, e.Color, e.Float, e.XtrPt}) w.WriteInt(field);
}

} // namespace

std::string WriteTournament(Tournament& t) {
    t.hdr.Version = kFormatVersion;
    FieldWriter w;
    WriteHeader(w, t.hdr);
    w.WriteText(kMarkJoueurs);
    w.WriteInt(t.NbJoueurs());
    for (const JOUEUR& j : t.joueurs) WritePlayer(w, j);
    return w.take();
}

} // namespace kelo
