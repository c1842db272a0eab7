#pragma once
// One writer at a time: every command that changes a tournament file holds an
// advisory lock on "NAME.kelo.lock" beside it, from reading the file to the end
// of its save. The system releases the lock when the process ends, so a crash
// never leaves a tournament locked.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kelo {

class Context;

// "Open.kelo" -> "Open.kelo.lock".
[[nodiscard]] std::filesystem::path LockPathOf(const std::filesystem::path& file);

// Who holds a lock, as its lock file says: "kelo-cli 4242".
struct LockHolder {
    std::string program;
    int processId = 0;
};

// The locks this process holds, by file. Taking a lock that is already held is
// free, so a command that holds its tournament may call Save, which locks too.
class HeldLocks {
public:
    HeldLocks() = default;
    HeldLocks(const HeldLocks&) = delete;
    HeldLocks& operator=(const HeldLocks&) = delete;
    ~HeldLocks();

    // Waits up to `wait` for the lock of file. False when another process kept it
    // that long; holder then says who, when its lock file tells.
    bool Take(const std::filesystem::path& file, std::chrono::milliseconds wait, const std::string& program,
              std::optional<LockHolder>& holder);
    // Gives back one Take; the last one releases the lock.
    void Give(const std::filesystem::path& file);
    [[nodiscard]] bool Holds(const std::filesystem::path& file) const;

private:
    struct Held {
        int fd = -1;
        int count = 0;
    };
    std::map<std::filesystem::path, Held> held_;
};

// A lock held for a scope. Refused (false) after telling the user who holds it.
class TournamentLock {
public:
    TournamentLock() = default;
    TournamentLock(TournamentLock&& other) noexcept;
    TournamentLock& operator=(TournamentLock&& other) noexcept;
    ~TournamentLock();

    // Takes the lock of file within the configured wait, or tells "_FICHIER_VERROUILLE".
    bool Acquire(Context& ctx, const std::filesystem::path& file);
    [[nodiscard]] bool held() const { return locks_ != nullptr; }

private:
    void Release();
    HeldLocks* locks_ = nullptr;
    std::filesystem::path file_;
};

} // namespace kelo
