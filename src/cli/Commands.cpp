#include "cli/Commands.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <unistd.h>

#include "commands/FileCommands.h"
#include "commands/Startup.h"
#include "commands/TournamentFiles.h"
#include "base/TextFiles.h"
#include "cli/CliPrompter.h"
#include "model/Encoding.h"

namespace kelo::cli {
namespace {

struct GlobalOptions {
    std::optional<std::string> home;
    PresetAnswer answer = PresetAnswer::None;
    std::vector<std::string> rest; // the command and its arguments
    std::string error;
};

GlobalOptions ParseGlobal(const std::vector<std::string>& args) {
    GlobalOptions g;
    std::size_t i = 0;
    for (; i < args.size() && g.rest.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--home" && i + 1 < args.size())
            g.home = args[++i];
        else if (arg == "--yes")
            g.answer = PresetAnswer::Yes;
        else if (arg == "--no")
            g.answer = PresetAnswer::No;
        else if (arg.rfind("--", 0) == 0 && arg != "--help")
            g.error = arg;
        else
            break;
    }
    g.rest.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    // --yes and --no may also follow the command.
    for (auto it = g.rest.begin(); it != g.rest.end();) {
        if (*it == "--yes" || *it == "--no") {
            g.answer = *it == "--yes" ? PresetAnswer::Yes : PresetAnswer::No;
            it = g.rest.erase(it);
        } else {
            ++it;
        }
    }
    return g;
}

const CommandSpec* FindCommand(const std::string& name) {
    const auto& all = AllCommands();
    const auto found = std::find_if(all.begin(), all.end(), [&](const CommandSpec& c) { return name == c.name; });
    return found == all.end() ? nullptr : &*found;
}

void PrintHelp(const Context& ctx, std::ostream& out) {
    out << Terminal(ctx.Translate("_CLI_AIDE_TITRE")) << "\n\n";
    for (const CommandSpec& c : AllCommands())
        out << "  kelo-cli " << c.usage << "\n      " << Terminal(ctx.Translate(c.helpKey)) << '\n';
    out << '\n' << Terminal(ctx.Translate("_CLI_AIDE_OPTIONS")) << '\n';
}

void PrintCommandHelp(const Context& ctx, const CommandSpec& c, std::ostream& out) {
    out << "kelo-cli " << c.usage << "\n  " << Terminal(ctx.Translate(c.helpKey)) << '\n';
}

int UsageError(Context& ctx, const std::string& detail) {
    ctx.Tell("_CLI_USAGE", ctx.Translate("_CLI_USAGE") + " " + Utf8ToCp1252ForDisplay(detail), Icon::Warning);
    return kExitUsage;
}

EnvLookup WithHome(const std::optional<std::string>& home) {
    EnvLookup env = ProcessEnvironment();
    if (!home) return env;
    return [env, home](const char* name) -> std::optional<std::string> {
        return std::string_view(name) == "KELO_HOME" ? home : env(name);
    };
}

int RunCommand(Context& ctx, const std::vector<std::string>& rest, std::ostream& out) {
    if (rest.empty() || rest[0] == "help" || rest[0] == "--help") {
        if (rest.size() > 1)
            if (const CommandSpec* c = FindCommand(rest[1])) {
                PrintCommandHelp(ctx, *c, out);
                return kExitDone;
            }
        PrintHelp(ctx, out);
        return rest.empty() ? kExitUsage : kExitDone;
    }
    const CommandSpec* command = FindCommand(rest[0]);
    if (!command) return UsageError(ctx, rest[0]);
    const std::vector<std::string> args(rest.begin() + 1, rest.end());
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        PrintCommandHelp(ctx, *command, out);
        return kExitDone;
    }
    const ParsedArgs parsed = ParseArgs(args, command->options);
    if (!parsed.error.empty()) return UsageError(ctx, parsed.error);
    if (command->variadic ? parsed.positional.size() < command->positional : parsed.positional.size() != command->positional) {
        PrintCommandHelp(ctx, *command, out);
        return kExitUsage;
    }
    Tournament t;
    Session session{ctx, t, out};
    const int status = command->run(session, parsed);
    // This run's trace goes to the log of the tournament it worked on.
    ctx.trace.CloseLog(t.TournoiOuvert ? t.hdr.Tournoi : std::string());
    return status;
}

} // namespace

std::string Terminal(const std::string& cp1252) { return Cp1252ToUtf8(cp1252); }

int Usage(Session& s, const std::string& detail) { return UsageError(s.ctx, detail); }

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int SaveTournamentAndExit(Session& s) {
    return SaveCommand(s.ctx, s.t) == CommandResult::Done ? kExitDone : kExitRefused;
}

std::filesystem::path TournamentFile(const std::string& argument) {
    std::filesystem::path file = WithoutExtension(argument);
    file += ".kelo";
    return file;
}

bool MayWrite(Session& s, const std::filesystem::path& file) {
    if (!FileExists(file)) return true;
    const std::string text = Utf8ToCp1252ForDisplay(file.string()) + "\n" + s.ctx.Translate("_SAUVER_CONFIRMER");
    return s.ctx.Ask("_SAUVER_CONFIRMER", text, Buttons::YesNo, Icon::Warning) == Answer::Yes;
}

bool OpenFileArgument(Session& s, const ParsedArgs& args) {
    return OpenCommand(s.ctx, s.t, args.positional.front()) == CommandResult::Done;
}

bool OpenFileForChange(Session& s, const std::string& file) {
    const std::string path = WithTournamentExtension(file);
    return s.lock.Acquire(s.ctx, path) && OpenCommand(s.ctx, s.t, path) == CommandResult::Done;
}

const std::vector<CommandSpec>& AllCommands() {
    static const std::vector<CommandSpec> commands = {
        {"info", "_CLI_AIDE_INFO", "info FILE", 1, {}, RunInfo},
        {"dump", "_CLI_AIDE_DUMP", "dump FILE", 1, {}, RunDump},
        {"pair", "_CLI_AIDE_PAIR", "pair FILE [--order normal|random|registration|leave] [--engine CMD] [--yes|--no]",
         1, {{}, {"--order", "--engine"}}, RunPair},
        {"pairings", "_CLI_AIDE_PAIRINGS", "pairings FILE [--round R]", 1, {{}, {"--round"}}, RunPairings},
        {"result", "_CLI_AIDE_RESULT",
         "result FILE --round R (--table T | --player NI) 1-0|0-1|1/2|1-0ff|0-1ff|1/2ff|0-0ff|0-0|1/2-0|0-1/2|-", 2,
         {{}, {"--round", "--table", "--player"}}, RunResult},
        {"swap", "_CLI_AIDE_SWAP", "swap FILE --round R A B [--yes|--no]", 3, {{}, {"--round"}}, RunSwap},
        {"player", "_CLI_AIDE_PLAYER",
         "player add FILE --name NAME [options] | edit FILE NI [options] | delete FILE NI | status FILE NI... "
         "absent|forfeit|paid|free | all FILE absent|present|paid|unpaid | update FILE aff|elo|club|nat|all | "
         "search --name PREFIX | --club N [--csv FILE]",
         1, PlayerOptions(), RunPlayer, true},
        {"standings", "_CLI_AIDE_STANDINGS", "standings FILE [--selection CRITERIA...]", 1, StandingsOptions(),
         RunStandings},
        {"new", "_CLI_AIDE_NEW",
         "new FILE --name NAME --logo CLUB --type swiss|swiss_dbl|swiss_acc|swiss_321|robin|robin_dbl|robin_ar|"
         "american|american_dbl --rounds N --start DD/MM/YYYY --end DD/MM/YYYY [options] [--yes|--no]",
         1, SettingsOptions(), RunNew},
        {"set", "_CLI_AIDE_SET", "set FILE [options of new]", 1, SettingsOptions(), RunSet},
        {"options", "_CLI_AIDE_OPTIONS_PROGRAMME", "options [KEY=VALUE ...]", 0, {}, RunOptions, true},
        {"list", "_CLI_AIDE_LIST", "list FILE [--sort KEY] [--columns LIST]", 1, {{}, {"--sort", "--columns"}}, RunList},
        {"import", "_CLI_AIDE_IMPORT", "import trf|csv|pairtwo PATH --out FILE [--yes|--no] | import results|players FILE CSVPATH",
         2, {{}, {"--out"}}, RunImport, true},
        {"export", "_CLI_AIDE_EXPORT",
         "export FILE KIND [--out PATH] ...  (KIND: html|norm|american|table|rounds|robin|pairings-table|"
         "pairings-alpha|sheets|berger [--round R] [--sections LIST] [--columns LIST] | exchange-csv | "
         "fide|national [--from F --to L] [--fide-block 1|2|3] [--sender NAME] [--club CLUB] [--affiliated-only] | "
         "json | pgn [--round R] [--tables LIST] | cards [card options])",
         2, ExportOptions(), RunExport},
        {"listing", "_CLI_AIDE_LISTING",
         "listing FILE general|grid|alpha|rating|screen|results|pairings-table|pairings-alpha|view [--round R] "
         "[--tables LIST] [--columns LIST] [--sort KEY] (--text PATH | --csv PATH | --pdf PATH)",
         2, {{}, {"--round", "--tables", "--columns", "--sort", "--text", "--csv", "--pdf"}}, RunListing},
        {"send", "_CLI_AIDE_SEND",
         "send FILE fide|national [--from F --to L --code CODE] [--email E] [--keep-email] [--affiliated-only] "
         "[--yes|--no] | send FILE results | send FILE page [PATH]",
         2, {{"--affiliated-only", "--keep-email"}, {"--from", "--to", "--code", "--email"}}, RunSend, true},
        {"update", "_CLI_AIDE_UPDATE", "update [--check]", 0, {{"--check"}, {}}, RunUpdate},
    };
    return commands;
}

int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err, std::istream& in) {
    const GlobalOptions global = ParseGlobal(std::vector<std::string>(argv + 1, argv + argc));
    const EnvLookup env = WithHome(global.home);
    CliPrompter prompter(err, in, ::isatty(STDIN_FILENO) != 0, global.answer);
    SystemClock clock;
    Context ctx(ResolveFolders(env), prompter, clock, static_cast<int>(::getpid()), std::random_device{}());
    ctx.programName = "kelo-cli";
    if (!StartUp(ctx, env, false)) return kExitRefused;
    if (!global.error.empty()) return UsageError(ctx, global.error);
    const int status = RunCommand(ctx, global.rest, out);
    ctx.trace.CloseLog({}); // runs that opened no tournament keep their trace in the start log
    return status;
}

} // namespace kelo::cli
