#include "pairing/TeamPairing.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <string_view>

#include "base/Context.h"
#include "base/TextFiles.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "pairing/EngineExchange.h"
#include "pairing/PairingCommand.h"
#include "pairing/RoundEntries.h"

namespace kelo {
namespace {

constexpr std::size_t kShownLineChars = 80; // of a bad line, in the message

// One "%d" of "%d %d": blanks, an optional sign, digits. A number beyond an int
// makes the line unreadable rather than some other player's number.
bool ReadNumber(std::string_view text, std::size_t& pos, int& value) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    if (pos + 1 < text.size() && text[pos] == '+' && std::isdigit(static_cast<unsigned char>(text[pos + 1]))) ++pos;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data() + pos, end, value);
    if (error != std::errc()) return false;
    pos = static_cast<std::size_t>(next - text.data());
    return true;
}

bool ReadPair(std::string_view text, std::pair<int, int>& pair) {
    std::size_t pos = 0;
    return ReadNumber(text, pos, pair.first) && ReadNumber(text, pos, pair.second);
}

std::string Text(const Context& ctx, const char* key) { return ctx.Translate(key); }

void Warn(Context& ctx, const char* key, std::string text) {
    ctx.Tell(key, std::move(text), Icon::Warning, ctx.Translate("_PAIRING"));
}

bool AcceptsLines(Context& ctx, const TeamPairingFile& file) {
    if (file.badLine != 0) {
        Warn(ctx, "_PAIRING_TEAM_UNKNOW",
             Format("%s %s : %d (%s) ", Text(ctx, "_PAIRING_TEAM_UNKNOW").c_str(), Text(ctx, "_LIGNE").c_str(),
                    file.badLine, file.badText.c_str()));
        return false;
    }
    const auto read = static_cast<int>(file.pairs.size());
    if (read == file.declared) return true;
    Warn(ctx, "_PAIRING_TEAM_NB_PAIRS",
         Format("%s : %d/%d", Text(ctx, "_PAIRING_TEAM_NB_PAIRS").c_str(), read, file.declared));
    return false;
}

void TellPlayerProblem(Context& ctx, const Tournament& t, const TeamPairingFile& file, const TeamPairingCheck& check) {
    const std::string line = Text(ctx, "_LIGNE");
    const int pairNumber = static_cast<int>(check.pair) + 1;
    const std::string player = Format("%d %s", check.ni, t.joueurs.NameOfNi(check.ni).c_str());
    switch (check.problem) {
    case TeamProblem::Unknown:
        Warn(ctx, "_PAIRING_TEAM_UNKNOW",
             Format("%s %s : %d (%d %d)", Text(ctx, "_PAIRING_TEAM_UNKNOW").c_str(), line.c_str(), pairNumber,
                    file.pairs[check.pair].first, file.pairs[check.pair].second));
        return;
    case TeamProblem::Absent:
    case TeamProblem::Withdrawn: {
        const char* key = check.problem == TeamProblem::Absent ? "_PAIRING_TEAM_ABSENT" : "_PAIRING_TEAM_FORFAIT";
        Warn(ctx, key, Format("%s %s : %d (%s)", Text(ctx, key).c_str(), line.c_str(), pairNumber, player.c_str()));
        return;
    }
    case TeamProblem::Duplicate:
        Warn(ctx, "_PAIRING_TEAM_DUPLICATE",
             Format("%s (%d) %s:%d", Text(ctx, "_PAIRING_TEAM_DUPLICATE").c_str(), check.ni, line.c_str(), pairNumber));
        return;
    case TeamProblem::Missing: {
        std::string text;
        for (int ni : check.missing)
            text +=
                Format("\n%s %d (%s))", Text(ctx, "_PAIRING_TEAM_NOT_ALL").c_str(), ni, t.joueurs.NameOfNi(ni).c_str());
        Warn(ctx, "_PAIRING_TEAM_NOT_ALL", text);
        return;
    }
    case TeamProblem::None:
        return;
    }
}

// The problem of one number of the file, in the order the checks are made.
TeamProblem NumberProblem(const Tournament& t, int ni, std::vector<bool>& seen) {
    const std::optional<std::size_t> position = t.joueurs.PositionOfNi(ni);
    if (!position) return TeamProblem::Unknown;
    const int status = PlayerRoundStatus(t.joueurs[*position], t.RondesJouees);
    if (status == ABSENT_ABSENT) return TeamProblem::Absent;
    if (!Plays(status)) return TeamProblem::Withdrawn;
    if (seen[*position]) return TeamProblem::Duplicate;
    seen[*position] = true;
    return TeamProblem::None;
}

std::vector<int> MissingPlayers(const Tournament& t, const std::vector<bool>& seen) {
    std::vector<int> missing;
    for (std::size_t i = 0; i < t.joueurs.size(); ++i)
        if (!seen[i] && Plays(PlayerRoundStatus(t.joueurs[i], t.RondesJouees))) missing.push_back(t.joueurs[i].Ni);
    return missing;
}

// The entry of the round as the new round left it (its extra points kept).
RONDE NewEntry(const JOUEUR& p, int round) {
    RONDE e = p.HasRound(round - 1) ? p.Rondes[static_cast<std::size_t>(round - 1)] : RONDE{};
    e.Ronde = round;
    e.Result = RES_NONE;
    e.Float = 0;
    return e;
}

void WriteGame(JOUEUR& white, JOUEUR& black, int round, int table) {
    RONDE w = NewEntry(white, round);
    RONDE b = NewEntry(black, round);
    w.Table = b.Table = table;
    w.Advers = black.Ni;
    b.Advers = white.Ni;
    w.Color = 1;
    b.Color = -1;
    WriteEntry(white, round, w);
    WriteEntry(black, round, b);
}

void WriteBye(JOUEUR& p, int round, int result) {
    RONDE e = NewEntry(p, round);
    e.Table = TABLE_BYE;
    e.Advers = -1;
    e.Color = 0;
    e.Result = result;
    WriteEntry(p, round, e);
}

} // namespace

TeamPairingFile ReadTeamPairingFile(std::istream& in) {
    TeamPairingFile file;
    std::string line;
    if (!std::getline(in, line)) return file;
    file.declared = LeadingInt(line);
    for (int number = 1; number < INT_MAX && std::getline(in, line); ++number) {
        const std::string_view text = Trim(line);
        if (text.empty()) continue;
        std::pair<int, int> pair;
        if (!ReadPair(text, pair)) {
            file.badLine = number;
            file.badText = std::string(text.substr(0, kShownLineChars));
            break;
        }
        file.pairs.push_back(pair);
    }
    return file;
}

// A 0 stands only for the bye, as black: a white 0 is an unknown player.
TeamPairingCheck CheckTeamPairing(const Tournament& t, const TeamPairingFile& file) {
    std::vector<bool> seen(t.joueurs.size(), false);
    for (std::size_t i = 0; i < file.pairs.size(); ++i) {
        const auto [white, black] = file.pairs[i];
        if (const TeamProblem problem = NumberProblem(t, white, seen); problem != TeamProblem::None)
            return TeamPairingCheck{problem, i, white, {}};
        if (black == 0) continue;
        if (const TeamProblem problem = NumberProblem(t, black, seen); problem != TeamProblem::None)
            return TeamPairingCheck{problem, i, black, {}};
    }
    std::vector<int> missing = MissingPlayers(t, seen);
    if (missing.empty()) return {};
    return TeamPairingCheck{TeamProblem::Missing, 0, 0, std::move(missing)};
}

// Tables follow the file's order; games of handicapped players count apart from 1001.
void WriteTeamPairing(Tournament& t, const TeamPairingFile& file) {
    const int round = t.RondesJouees;
    int ordinary = t.hdr.FirstTable;
    int handy = HANDY_TABLE_SET + 1;
    for (const auto& [whiteNi, blackNi] : file.pairs) {
        JOUEUR* white = t.joueurs.FindNodeByNi(whiteNi);
        JOUEUR* black = blackNi == 0 ? nullptr : t.joueurs.FindNodeByNi(blackNi);
        if (!white) continue;
        if (!black) {
            WriteBye(*white, round, ByeResult(t.hdr));
            continue;
        }
        int& table = white->HandyTable != 0 || black->HandyTable != 0 ? handy : ordinary;
        WriteGame(*white, *black, round, table++);
    }
}

std::filesystem::path TeamPairingPath(const Context& ctx, const Tournament& t) {
    const std::string name = CleanFileName(t.hdr.Tournoi) + Format(".R%02d.C01.txt", t.RondesJouees);
    return EngineFolder(ctx) / Cp1252ToUtf8(name);
}

bool ImportTeamPairing(Context& ctx, Tournament& t, const PairingRequest& request) {
    if (t.NbJoueurs() == 0) {
        ctx.Tell("_PAS_DE_JOUEURS", Icon::Warning, ctx.Translate("_PAIRING"));
        return false;
    }
    if (!PrepareRoundToPair(ctx, t, PlayingCount(t), request)) return false;
    const std::filesystem::path path = TeamPairingPath(ctx, t);
    std::optional<std::ifstream> in = OpenTextForRead(ctx, path, false);
    if (!in) {
        Warn(ctx, "_ENVOI_FICHIER_INCONNU",
             Format("%s '%s'", Text(ctx, "_ENVOI_FICHIER_INCONNU").c_str(),
                    Utf8ToCp1252ForDisplay(path.filename().string()).c_str()));
        return false;
    }
    const TeamPairingFile file = ReadTeamPairingFile(*in);
    if (!AcceptsLines(ctx, file)) return false;
    const TeamPairingCheck check = CheckTeamPairing(t, file);
    if (check.problem != TeamProblem::None) {
        TellPlayerProblem(ctx, t, file, check);
        return false;
    }
    WriteTeamPairing(t, file);
    MarkAbsentees(t);
    t.AppariementFait = 1;
    t.Modifie = MODIFIE_USER;
    return true;
}

} // namespace kelo
