#pragma once
// kelo-cli: the program's commands without windows.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "base/Context.h"
#include "base/TournamentLock.h"
#include "cli/Args.h"
#include "model/Tournament.h"

namespace kelo::cli {

// Exit statuses of kelo-cli.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;
// pair: the round is paired and saved, but by Kelo's own simple method, not by the engine.
inline constexpr int kExitFallback = 3;

struct Session {
    Context& ctx;
    Tournament& t;
    std::ostream& out;
    TournamentLock lock{}; // held by a command that changes the tournament, until it ends
};

struct CommandSpec {
    const char* name;
    const char* helpKey;  // one line of help
    const char* usage;    // the synopsis, as typed
    std::size_t positional; // how many positional arguments it takes (at least, when variadic)
    OptionSpec options;
    int (*run)(Session&, const ParsedArgs&);
    bool variadic = false;
};

[[nodiscard]] const std::vector<CommandSpec>& AllCommands();

// The whole command line: global options, then a command and its arguments.
int RunCli(int argc, char** argv, std::ostream& out, std::ostream& err, std::istream& in);

// A usage error: the message on standard error, exit status 2.
int Usage(Session& s, const std::string& detail);
// A whole decimal number, nothing else in the text.
[[nodiscard]] std::optional<int> ParseInt(std::string_view text);
// A command that changed the tournament saves it as the Save command does.
int SaveTournamentAndExit(Session& s);

// A tournament file is always a ".kelo", as Save As makes it.
[[nodiscard]] std::filesystem::path TournamentFile(const std::string& argument);
// An existing file is replaced only when the user says so (--yes).
[[nodiscard]] bool MayWrite(Session& s, const std::filesystem::path& file);

// Opens FILE (the first positional argument) into the session's tournament.
bool OpenFileArgument(Session& s, const ParsedArgs& args);
// The same for a command that changes it: the tournament's lock is taken first
// and held until the command ends, so no other writer comes between its reading
// and its saving.
bool OpenFileForChange(Session& s, const std::string& file);
// Text of the model for a terminal: UTF-8.
[[nodiscard]] std::string Terminal(const std::string& cp1252);

// The standings table in place order (within each category when they are ranked apart).
void PrintStandings(Session& s, const std::function<bool(const JOUEUR&)>& shown);

int RunInfo(Session& s, const ParsedArgs& args);
int RunStandings(Session& s, const ParsedArgs& args);
[[nodiscard]] OptionSpec StandingsOptions();
int RunPair(Session& s, const ParsedArgs& args);
int RunPairings(Session& s, const ParsedArgs& args);
int RunResult(Session& s, const ParsedArgs& args);
int RunSwap(Session& s, const ParsedArgs& args);
int RunPlayer(Session& s, const ParsedArgs& args);
[[nodiscard]] OptionSpec PlayerOptions();
int RunDump(Session& s, const ParsedArgs& args);
int RunNew(Session& s, const ParsedArgs& args);
int RunSet(Session& s, const ParsedArgs& args);
// The options of new and set: one for every field of the settings pages.
[[nodiscard]] OptionSpec SettingsOptions();
int RunOptions(Session& s, const ParsedArgs& args);
int RunList(Session& s, const ParsedArgs& args);
int RunImport(Session& s, const ParsedArgs& args);
int RunExport(Session& s, const ParsedArgs& args);
// The kinds of kelo-cli export, one function each.
int ExportExchangeCsv(Session& s, const ParsedArgs& args);
// "3,6,22": list columns 1..30 in the order given; nullopt for anything else.
[[nodiscard]] std::optional<std::vector<int>> ColumnList(const std::string& text);
int RunListing(Session& s, const ParsedArgs& args);
int RunSend(Session& s, const ParsedArgs& args);
int RunUpdate(Session& s, const ParsedArgs& args);
[[nodiscard]] OptionSpec ExportOptions();

} // namespace kelo::cli
