// kelo-cli pair, pairings, result and swap: the Pairing command and the pairing view.

#include <charconv>
#include <ostream>

#include "app/FileCommands.h"
#include "cli/Commands.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"
#include "pairing/PairingCommand.h"
#include "pairing/PairingView.h"

namespace kelo::cli {
namespace {

std::optional<int> Number(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

int Usage(Session& s, const std::string& detail) {
    s.ctx.Tell("_CLI_USAGE", s.ctx.Translate("_CLI_USAGE") + " " + Utf8ToCp1252ForDisplay(detail), Icon::Warning);
    return kExitUsage;
}

// A command that changed the tournament saves it as the Save command does.
int Saved(Session& s) { return SaveCommand(s.ctx, s.t) == CommandResult::Done ? kExitDone : kExitRefused; }

int Status(Session& s, ViewStatus status) { return status == ViewStatus::Done ? Saved(s) : kExitRefused; }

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
    const auto round = Number(args.Value("--round"));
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
    if (!OpenFileArgument(s, args)) return kExitRefused;
    PairingRequest request;
    request.chooseOrder = [order] { return order; };
    request.engineOverride = args.Value("--engine").value_or("");
    if (OnTournoiPairing(s.ctx, s.t, request) != PairingResult::Paired) return kExitRefused;
    const int status = Saved(s);
    if (status == kExitDone) PrintPairings(s, s.t.RondesJouees);
    return status;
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
    const auto table = Number(args.Value("--table"));
    const auto player = Number(args.Value("--player"));
    if (!code) return Usage(s, args.positional[1]);
    if (table.has_value() == player.has_value()) return Usage(s, "--table / --player");
    if (!OpenFileArgument(s, args)) return kExitRefused;
    const auto round = RoundOption(s, args);
    if (!round) return kExitUsage;
    return Status(s, table ? SetResultOfTable(s.ctx, s.t, *round, *table, *code)
                           : SetResultOfPlayer(s.ctx, s.t, *round, *player, *code));
}

int RunSwap(Session& s, const ParsedArgs& args) {
    const auto a = Number(args.positional[1]);
    const auto b = Number(args.positional[2]);
    if (!a || !b) return Usage(s, args.positional[1] + " " + args.positional[2]);
    if (!OpenFileArgument(s, args)) return kExitRefused;
    const auto round = RoundOption(s, args);
    if (!round) return kExitUsage;
    return Status(s, SwapRanks(s.ctx, s.t, *round, *a, *b));
}

} // namespace kelo::cli
