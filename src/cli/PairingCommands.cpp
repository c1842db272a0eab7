// kelo-cli pair, pairings, result and swap: the Pairing command and the pairing view.

#include <charconv>
#include <ostream>

#include "commands/FileCommands.h"
#include "cli/Commands.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "pairing/PairingCommand.h"
#include "pairing/PairingView.h"

namespace kelo::cli {
namespace {


int Status(Session& s, ViewStatus status) { return status == ViewStatus::Done ? SaveTournamentAndExit(s) : kExitRefused; }

bool IsSpecialTable(int table) { return table == TABLE_BYE || table == TABLE_FORFEIT || table == TABLE_ABSENT; }

void PrintPairings(Session& s, int round) {
    for (const PairingRow& row : PairingRows(s.ctx, s.t, round)) {
        s.out << (IsSpecialTable(row.table) || row.table < 0 ? std::string() : std::to_string(row.table)) << '\t'
              << row.white.Ni << '\t' << Terminal(row.white.Nom) << '\t' << Terminal(TrimCopy(row.result)) << '\t'
              << (row.IsGame() ? std::to_string(row.black.Ni) : std::string()) << '\t' << Terminal(row.black.Nom)
              << '\n';
    }
}

std::optional<InitialOrderMethod> OrderOption(const std::optional<std::string>& value) {
    if (!value || *value == "normal") return InitialOrderMethod::Normal;
    if (*value == "random") return InitialOrderMethod::Random;
    if (*value == "registration") return InitialOrderMethod::Registration;
    if (*value == "leave") return InitialOrderMethod::Leave;
    return std::nullopt;
}

// The round of --round, else the last created one; nullopt after a usage message.
std::optional<int> RoundOption(Session& s, const ParsedArgs& args) {
    if (!args.Value("--round")) return s.t.RondesJouees;
    const auto round = ParseInt(*args.Value("--round"));
    if (!round || *round < 1 || *round > s.t.RondesJouees) {
        Usage(s, "--round " + args.Value("--round").value_or(""));
        return std::nullopt;
    }
    return round;
}

} // namespace

int RunPair(Session& s, const ParsedArgs& args) {
    const auto order = OrderOption(args.Value("--order"));
    if (!order) return Usage(s, "--order " + *args.Value("--order"));
    if (!OpenFileForChange(s, args.positional.front())) return kExitRefused;
    PairingRequest request;
    request.chooseOrder = [order] { return order; };
    request.engineOverride = args.Value("--engine").value_or("");
    request.saveRound = SaveBeforePairing;
    if (OnTournoiPairing(s.ctx, s.t, request) != PairingResult::Paired) return kExitRefused;
    const int status = SaveTournamentAndExit(s);
    if (status != kExitDone) return status;
    PrintPairings(s, s.t.RondesJouees);
    // The flag is not saved: set, it tells of this pairing. Scripts must see that the engine
    // did not pair the round.
    return s.t.ApparSecours != 0 ? kExitFallback : kExitDone;
}

int RunPairings(Session& s, const ParsedArgs& args) {
    if (!OpenFileArgument(s, args)) return kExitRefused;
    const auto round = RoundOption(s, args);
    if (!round) return kExitUsage;
    if (*round == 0) {
        s.ctx.Tell("_PAS_DE_APPARIEMENTS", Icon::Warning);
        return kExitRefused;
    }
    PrintPairings(s, *round);
    return kExitDone;
}

int RunResult(Session& s, const ParsedArgs& args) {
    const auto code = ParseResultArgument(args.positional[1]);
    const auto table = args.Value("--table") ? ParseInt(*args.Value("--table")) : std::nullopt;
    const auto player = args.Value("--player") ? ParseInt(*args.Value("--player")) : std::nullopt;
    if (!code) return Usage(s, args.positional[1]);
    if (table.has_value() == player.has_value()) return Usage(s, "--table / --player");
    if (!OpenFileForChange(s, args.positional.front())) return kExitRefused;
    const auto round = RoundOption(s, args);
    if (!round) return kExitUsage;
    return Status(s, table ? SetResultOfTable(s.ctx, s.t, *round, *table, *code)
                           : SetResultOfPlayer(s.ctx, s.t, *round, *player, *code));
}

int RunSwap(Session& s, const ParsedArgs& args) {
    const auto a = ParseInt(args.positional[1]);
    const auto b = ParseInt(args.positional[2]);
    if (!a || !b) return Usage(s, args.positional[1] + " " + args.positional[2]);
    if (!OpenFileForChange(s, args.positional.front())) return kExitRefused;
    const auto round = RoundOption(s, args);
    if (!round) return kExitUsage;
    return Status(s, SwapRanks(s.ctx, s.t, *round, *a, *b));
}

} // namespace kelo::cli
