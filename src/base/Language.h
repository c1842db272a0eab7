#pragma once
// Choosing the language and loading its tables from the language files.

#include <string>

#include "base/Folders.h"

namespace kelo {

class Context;

// The system language from the locale variables (LC_ALL, LC_MESSAGES, LANG):
// fr, nl, de, en, it or es; anything else is "fr".
[[nodiscard]] std::string DetectSystemLanguage(const EnvLookup& env);

// The language file in the data folder, copied there from the installed
// "Languages" folder when missing; "" (after a message) when there is none.
[[nodiscard]] std::string FindLanguageFile(Context& ctx);
bool LoadLanguage(Context& ctx);
bool LoadTooltips(Context& ctx);
// LanguageKELO defaults to LanguageSYS; loads the texts, then the tooltips.
bool SetUpLanguage(Context& ctx);

} // namespace kelo
