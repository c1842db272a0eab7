#pragma once
// The process log: one line per event, appended to the tournament's own log
// when the tournament is closed.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Clock.h"

namespace kelo {

// "%04d/%02d/%02d %02dh%02d:%02d"
[[nodiscard]] std::string Timestamp(const LocalDateTime& when);

class TraceLog {
  public:
    TraceLog(const Clock& clock, int processId);
    ~TraceLog();
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    // Where the logs and the HTML pages live (KeloPathDir and HtmlPathDir).
    void SetFolders(std::filesystem::path tournaments, std::filesystem::path html);

    // An empty `what` marks the entry into `where`.
    void Trace(std::string_view where, std::string_view what);
    void TraceNumber(std::string_view where, int n);
    void OpenLog();
    // Closes the process log and appends it to the log of the named tournament
    // (its name goes through CleanFileName); without a name it becomes the start log.
    void CloseLog(std::string_view tournamentName);

    [[nodiscard]] bool LogFerme() const { return file_ == nullptr; }
    [[nodiscard]] bool LogDesactive() const { return disabled_; }
    [[nodiscard]] std::filesystem::path ProcessLogPath() const;
    [[nodiscard]] std::filesystem::path StartLogPath() const;
    [[nodiscard]] std::filesystem::path TournamentLogPath(std::string_view tournamentName) const;

  private:
    void AppendToTournamentLog(const std::filesystem::path& tournamentLog) const;
    void DeleteOldLogs() const;
    void DeleteOldHtmlFiles() const;

    const Clock& clock_;
    int processId_;
    std::filesystem::path tournaments_;
    std::filesystem::path html_;
    std::FILE* file_ = nullptr;
    // Where the open log was created: the folders may change while it is open.
    std::filesystem::path openPath_;
    bool disabled_ = false;
};

// One network adapter as the system lists it.
struct NetworkAdapter {
    std::string firstAddress;            // first IPv4 address as text, "" when none
    std::vector<unsigned char> hardware; // physical address (six bytes)
};

// The adapters of this machine (getifaddrs).
[[nodiscard]] std::vector<NetworkAdapter> ListNetworkAdapters();
// The last adapter whose first address begins with "192" as "%02X:..:%02X"; else
// the node of a new UUID as "%02X-..-%02X".
[[nodiscard]] std::string MachineAddress(const std::vector<NetworkAdapter>& adapters);
[[nodiscard]] std::string MachineAddress();

} // namespace kelo
