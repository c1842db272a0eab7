#pragma once
// Everything a command needs besides the tournament itself: folders, settings,
// translation tables, trace, reference lists and the prompter. Passed explicitly;
// several contexts may live side by side (the tests make many).

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "base/Clock.h"
#include "base/ClubsCountries.h"
#include "base/Folders.h"
#include "base/KeloConfig.h"
#include "base/Prompter.h"
#include "base/RatingDatabase.h"
#include "base/SelectionCriteria.h"
#include "base/TournamentLock.h"
#include "base/TraceLog.h"
#include "base/Translator.h"

namespace kelo {

class Context {
public:
    Context(Folders folders, Prompter& prompter, const Clock& clock, int processId, std::uint32_t seed);

    // The translated text of a key; the key itself when it is missing.
    [[nodiscard]] std::string Translate(std::string_view key) const { return translator.Translate(key); }
    // A message box whose text is the translation of its key.
    void Tell(std::string_view key, Icon icon = Icon::Information, std::string caption = "Kelo");
    // A message whose text is already built (from a format around translated texts).
    void Tell(std::string_view key, std::string text, Icon icon, std::string caption = "Kelo");
    Answer Ask(std::string_view key, std::string text, Buttons buttons, Icon icon = Icon::Question,
               std::string caption = "Kelo");

    // KeloPathDir and HtmlPathDir as folders (relative ones taken in the data folder).
    [[nodiscard]] std::filesystem::path TournamentsFolder() const;
    [[nodiscard]] std::filesystem::path HtmlFolder() const;
    // Hands the configured folders to the trace log.
    void ApplyFolders();

    Folders folders;
    Prompter& prompter;
    const Clock& clock;
    std::mt19937 random;
    Translator translator;
    KeloIni config;
    HttpIni http;
    LocalIni local;
    TraceLog trace;
    ClubList clubs;
    CountryList countries;
    RatingDatabases databases;
    int loadProblems = 0; // kLoadProblem* bits
    HeldLocks locks; // the tournament files this process is changing
    std::string programName = "kelo"; // as a lock file names its holder
    bool FiltreActif = false; // a player selection restricts the list
    SelectionCriteria selection; // as last executed; the selection window starts from it
};

} // namespace kelo
