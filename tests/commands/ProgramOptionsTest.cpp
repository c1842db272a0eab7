// Program options changed as the options dialog changes them.

#include <gtest/gtest.h>

#include "commands/ProgramOptions.h"
#include "commands/Startup.h"
#include "support/TestHome.h"

namespace kelo {
namespace {

// A refused value leaves every option of the running program as it was, the
// ones accepted before it in the same change included.
TEST(ProgramOptionsTest, ARefusedValueLeavesTheOptionsInUseUnchanged) {
    test::TestHome home;
    const EnvLookup env = [](const char* name) -> std::optional<std::string> {
        if (std::string_view(name) == "LANG") return "en_GB.UTF-8";
        return std::nullopt;
    };
    ASSERT_TRUE(StartUp(*home.ctx, env, false));
    const KeloIni before = home.ctx->config;
    const std::string english = home.ctx->Translate("_MENU_01");
    EXPECT_EQ(ChangeProgramOptions(*home.ctx, {"LanguageKELO=fr", "CsvSep=,", "NbFiches=many"}),
              OptionsChange::Refused);
    EXPECT_TRUE(home.ctx->config == before);
    EXPECT_EQ(home.ctx->Translate("_MENU_01"), english); // the texts stay in the language in use

    EXPECT_EQ(ChangeProgramOptions(*home.ctx, {"LanguageKELO=fr", "CsvSep=,"}), OptionsChange::Done);
    EXPECT_EQ(home.ctx->config.CsvSep, ",");
    EXPECT_NE(home.ctx->Translate("_MENU_01"), english);
}

} // namespace
} // namespace kelo
