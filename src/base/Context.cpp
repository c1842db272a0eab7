#include "base/Context.h"

namespace kelo {

Context::Context(Folders f, Prompter& p, const Clock& c, int processId, std::uint32_t seed)
    : folders(std::move(f)), prompter(p), clock(c), random(seed), trace(c, processId) {
    ApplyFolders();
}

void Context::Tell(std::string_view key, Icon icon, std::string caption) {
    Tell(key, Translate(key), icon, std::move(caption));
}

void Context::Tell(std::string_view key, std::string text, Icon icon, std::string caption) {
    prompter.Show(Message{std::string(key), std::move(text), std::move(caption), icon});
}

Answer Context::Ask(std::string_view key, std::string text, Buttons buttons, Icon icon, std::string caption) {
    return prompter.Ask(Message{std::string(key), std::move(text), std::move(caption), icon}, buttons);
}

namespace {
std::filesystem::path InDataFolder(const Folders& folders, const std::string& dir) {
    std::filesystem::path path(dir.empty() ? std::string("./") : dir);
    return path.is_absolute() ? path : (folders.data / path).lexically_normal();
}
} // namespace

std::filesystem::path Context::TournamentsFolder() const { return InDataFolder(folders, config.KeloPathDir); }
std::filesystem::path Context::HtmlFolder() const { return InDataFolder(folders, config.HtmlPathDir); }

void Context::ApplyFolders() { trace.SetFolders(TournamentsFolder(), HtmlFolder()); }

} // namespace kelo
