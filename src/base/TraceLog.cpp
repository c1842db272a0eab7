#include "base/TraceLog.h"

#include "base/FileAge.h"

#include <memory>
#include <optional>
#include <utility>

#include "model/Codes.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File OpenFile(const fs::path& path, const char* mode) { return {std::fopen(path.c_str(), mode), &std::fclose}; }

// Line by line: a last line without its line feed gets one.
void AppendFile(const fs::path& from, std::FILE* to) {
    const File in = OpenFile(from, "rb");
    if (!in) return;
    char buffer[8192];
    char last = '\n';
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0; last = buffer[n - 1])
        std::fwrite(buffer, 1, n, to);
    if (last != '\n') std::fputc('\n', to);
}

// Collected before anything is deleted, so that deleting never disturbs the listing.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (std::error_code kind; it->is_regular_file(kind)) files.push_back(it->path());
    return files;
}

void Remove(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

// "Kelo_N.log" with N above 0: the log of some earlier process.
bool IsOldProcessLog(std::string_view name) {
    constexpr std::string_view prefix = "Kelo_";
    constexpr std::string_view suffix = ".log";
    if (name.size() < prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    return LeadingInt(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size())) > 0;
}

} // namespace

std::string Timestamp(const LocalDateTime& when) {
    return Format("%04d/%02d/%02d %02dh%02d:%02d", when.year, when.month, when.day, when.hour, when.minute,
                  when.second);
}

TraceLog::TraceLog(const Clock& clock, int processId) : clock_(clock), processId_(processId) {}

TraceLog::~TraceLog() {
    if (file_ != nullptr) std::fclose(file_);
}

void TraceLog::SetFolders(fs::path tournaments, fs::path html) {
    tournaments_ = std::move(tournaments);
    html_ = std::move(html);
}

void TraceLog::Trace(std::string_view where, std::string_view what) {
    if (LogFerme()) OpenLog();
    if (LogFerme()) return;
    const std::string text = what.empty() ? std::string("<-- enter") : std::string(what);
    std::fprintf(file_, "%s %-48.48s %s\n", Timestamp(clock_.Now()).c_str(), std::string(where).c_str(), text.c_str());
    // Flushed line by line: the log matters most when the program dies.
    std::fflush(file_);
}

void TraceLog::TraceNumber(std::string_view where, int n) { Trace(where, std::to_string(n)); }

void TraceLog::OpenLog() {
    if (disabled_ || !LogFerme()) return;
    const fs::path path = ProcessLogPath();
    file_ = std::fopen(path.c_str(), "ab");
    if (file_ == nullptr) {
        disabled_ = true;
        return;
    }
    openPath_ = path;
    std::fprintf(file_, "============================== START : %s  %s ========================\n",
                 Timestamp(clock_.Now()).c_str(), kFormatVersion);
    std::fflush(file_);
}

void TraceLog::CloseLog(std::string_view tournamentName) {
    // Cleared even when no log is open: a log that failed to open gets another chance.
    disabled_ = false;
    if (LogFerme()) return;
    std::fprintf(file_, " ============================== STOP  : %s ==============================\n\n",
                 Timestamp(clock_.Now()).c_str());
    std::fclose(file_);
    file_ = nullptr;
    if (tournamentName.empty()) {
        // Never replaces an earlier start log: the first run's trace is the one worth keeping.
        std::error_code ec;
        if (!fs::exists(StartLogPath(), ec) && !ec) fs::rename(openPath_, StartLogPath(), ec);
        return;
    }
    AppendToTournamentLog(TournamentLogPath(tournamentName));
    DeleteOldLogs();
    DeleteOldHtmlFiles();
}

fs::path TraceLog::ProcessLogPath() const { return tournaments_ / Format("Kelo_%d.log", processId_); }

fs::path TraceLog::StartLogPath() const { return tournaments_ / "KeloStart.log"; }

fs::path TraceLog::TournamentLogPath(std::string_view tournamentName) const {
    return tournaments_ / (Cp1252ToUtf8(CleanFileName(tournamentName)) + ".log");
}

void TraceLog::AppendToTournamentLog(const fs::path& tournamentLog) const {
    std::error_code ec;
    const bool isNew = !fs::exists(tournamentLog, ec);
    const File out = OpenFile(tournamentLog, "ab");
    if (!out) return;
    if (isNew) AppendFile(StartLogPath(), out.get());
    AppendFile(openPath_, out.get());
}

void TraceLog::DeleteOldLogs() const {
    for (const fs::path& file : FilesIn(tournaments_))
        if (IsOldProcessLog(file.filename().native())) Remove(file);
}

// Generated pages older than about half a year.
void TraceLog::DeleteOldHtmlFiles() const {
    const LocalDate today = clock_.Now().date();
    for (const fs::path& file : FilesIn(html_)) {
        if (file.extension() != ".html") continue;
        if (WrittenBefore(file, today, 180)) Remove(file);
    }
}

} // namespace kelo
