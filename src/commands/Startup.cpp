#include "commands/Startup.h"

#include "commands/CommandIds.h"
#include "base/Language.h"

namespace kelo {

bool StartUp(Context& ctx, const EnvLookup& env, bool interactive) {
    if (!InstallDataOnFirstRun(ctx.folders)) return false;
    ctx.config.LanguageSYS = DetectSystemLanguage(env);
    // Without a language file the program still runs: it was said, and every text shows its key.
    if (!ReadKeloIni(ctx, interactive)) ctx.loadProblems |= kLoadProblemConfig;
    ctx.databases.SetPaths(ctx.config.PlayerPathFile, ctx.config.FidePathFile);
    LoadClubs(ctx);
    LoadCountries(ctx);
    return true;
}

CommandOutcome FirstUpdate(Context& ctx, Tournament& t, const std::optional<std::string>& file) {
    t.TournoiOuvert = 0;
    t.AppariementFait = 0;
    t.RondesJouees = 0;
    if (!file) return CommandOutcome{.refreshMenus = true};
    CommandOutcome out = RunViewCommand(ctx, t, command::OPEN, CommandInput{.path = file});
    out.refreshMenus = true;
    return out;
}

} // namespace kelo
