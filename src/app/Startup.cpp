#include "app/Startup.h"

#include "app/Language.h"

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

} // namespace kelo
