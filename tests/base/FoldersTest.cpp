// Where the data folder is, and the first run that fills it.

#include <gtest/gtest.h>

#include <map>

#include "base/Folders.h"
#include "support/TestHome.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

EnvLookup Env(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

TEST(DataFolder, KeloHomeWinsThenXdgDocumentsThenDocuments) {
    test::TempDir home;
    EXPECT_EQ(ResolveDataFolder(Env({{"KELO_HOME", "/srv/kelo"}, {"HOME", home.path().string()}})),
              fs::path("/srv/kelo"));
    EXPECT_EQ(ResolveDataFolder(Env({{"HOME", home.path().string()}})), home / "Documents" / "Kelo");

    test::WriteFile(home / ".config" / "user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(ResolveDataFolder(Env({{"HOME", home.path().string()}})), home / "Dokumente" / "Kelo");
    EXPECT_EQ(ResolveDataFolder(Env({{"HOME", home.path().string()}, {"KELO_HOME", ""}})),
              home / "Dokumente" / "Kelo");
}

TEST(DataFolder, FirstRunCopiesWhatIsMissingAndKeepsTheUsersFiles) {
    test::TempDir installed, data;
    test::WriteFile(installed / "Kelo.Clubs.ini", "shipped clubs");
    test::WriteFile(installed / "Languages" / "Kelo.Lang.fr.ini", "shipped fr");
    test::WriteFile(data / "Kelo.Clubs.ini", "my clubs");

    ASSERT_TRUE(InstallDataOnFirstRun({data.path() / "Kelo", installed.path()}));
    EXPECT_TRUE(fs::exists(data.path() / "Kelo" / "Languages" / "Kelo.Lang.fr.ini"));

    ASSERT_TRUE(InstallDataOnFirstRun({data.path(), installed.path()}));
    EXPECT_EQ(test::ReadFile(data / "Kelo.Clubs.ini"), "my clubs");
    EXPECT_EQ(test::ReadFile(data.path() / "Languages" / "Kelo.Lang.fr.ini"), "shipped fr");
}

TEST(DataFolder, InstalledDataOverriddenByKeloShare) {
    EXPECT_EQ(ResolveInstalledFolder(Env({{"KELO_SHARE", "/opt/kelo/share"}})), fs::path("/opt/kelo/share"));
    EXPECT_TRUE(fs::is_directory(ResolveInstalledFolder(Env({})) / "Languages"));
}

} // namespace
} // namespace kelo
