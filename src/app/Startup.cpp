#include "app/Startup.h"

#include "app/Language.h"

namespace kelo {

bool StartUp(Context& ctx, const EnvLookup& env, bool interactive) {
    if (!InstallDataOnFirstRun(ctx.folders)) return false;
    ctx.config.LanguageSYS = DetectSystemLanguage(env);
    if (!ReadKeloIni(ctx, interactive)) return false;
    LoadClubs(ctx);
    LoadCountries(ctx);
    return true;
}

} // namespace kelo
