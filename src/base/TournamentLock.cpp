#include "base/TournamentLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "base/Context.h"
#include "model/Encoding.h"
#include "model/TextUtil.h"

namespace fs = std::filesystem;

namespace kelo {
namespace {

constexpr std::chrono::milliseconds kPoll{20};

fs::path Key(const fs::path& file) { return fs::absolute(file).lexically_normal(); }

// The lock is ours only while the lock file at the path is still the one we
// locked: a holder removes its lock file when it gives the lock back.
bool StillAtItsPath(int fd, const fs::path& lock) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(lock.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

constexpr int kBusy = -1;
constexpr int kNoLockFile = -2;

// One attempt: the locked descriptor, kBusy, or kNoLockFile when none can be made there.
int TryLock(const fs::path& lock) {
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EINTR ? kBusy : kNoLockFile;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillAtItsPath(fd, lock)) return fd;
    ::close(fd);
    return kBusy;
}

void WriteHolder(int fd, const std::string& program) {
    const std::string line = program + " " + std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) [[maybe_unused]] const ssize_t written = ::pwrite(fd, line.data(), line.size(), 0);
}

std::optional<LockHolder> ReadHolder(const fs::path& lock) {
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    char buffer[256];
    const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (got <= 0) return std::nullopt;
    const std::string text(buffer, static_cast<std::size_t>(got));
    const auto blank = text.rfind(' ');
    if (blank == std::string::npos) return std::nullopt;
    LockHolder holder{text.substr(0, blank), std::atoi(text.c_str() + blank + 1)};
    if (holder.processId <= 0) return std::nullopt;
    return holder;
}

} // namespace

fs::path LockPathOf(const fs::path& file) {
    fs::path lock = file;
    lock += ".lock";
    return lock;
}

HeldLocks::~HeldLocks() {
    for (auto& [file, held] : held_) {
        ::unlink(LockPathOf(file).c_str());
        ::close(held.fd);
    }
}

bool HeldLocks::Take(const fs::path& file, std::chrono::milliseconds wait, const std::string& program,
                     std::optional<LockHolder>& holder) {
    const fs::path key = Key(file);
    if (auto found = held_.find(key); found != held_.end()) {
        ++found->second.count;
        return true;
    }
    const fs::path lock = LockPathOf(key);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const int fd = TryLock(lock);
        if (fd >= 0) {
            WriteHolder(fd, program);
            held_[key] = Held{fd, 1};
            return true;
        }
        // Where no lock file can be made (a missing or read-only folder) no one can write the
        // tournament either: the write that follows says why.
        if (fd == kNoLockFile) return true;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(kPoll);
    }
    holder = ReadHolder(lock);
    return false;
}

void HeldLocks::Give(const fs::path& file) {
    const auto found = held_.find(Key(file));
    if (found == held_.end() || --found->second.count > 0) return;
    // Removed before it is unlocked, so that no one can lock a file about to vanish.
    ::unlink(LockPathOf(found->first).c_str());
    ::close(found->second.fd);
    held_.erase(found);
}

bool HeldLocks::Holds(const fs::path& file) const { return held_.contains(Key(file)); }

TournamentLock::TournamentLock(TournamentLock&& other) noexcept
    : locks_(std::exchange(other.locks_, nullptr)), file_(std::move(other.file_)) {}

TournamentLock& TournamentLock::operator=(TournamentLock&& other) noexcept {
    if (this != &other) {
        Release();
        locks_ = std::exchange(other.locks_, nullptr);
        file_ = std::move(other.file_);
    }
    return *this;
}

TournamentLock::~TournamentLock() { Release(); }

void TournamentLock::Release() {
    if (locks_) locks_->Give(file_);
    locks_ = nullptr;
}

bool TournamentLock::Acquire(Context& ctx, const fs::path& file) {
    Release();
    std::optional<LockHolder> holder;
    if (!ctx.locks.Take(file, std::chrono::seconds(ctx.config.LockWait), ctx.programName, holder)) {
        const std::string who = holder ? Format("%s (%s %d)", holder->program.c_str(),
                                                ctx.Translate("_PROCESSUS").c_str(), holder->processId)
                                       : ctx.Translate("_PROGRAMME_INCONNU");
        ctx.Tell("_FICHIER_VERROUILLE",
                 Format("%s\n%s\n%s", ctx.Translate("_FICHIER_VERROUILLE").c_str(),
                        Utf8ToCp1252ForDisplay(file.string()).c_str(), who.c_str()),
                 Icon::Warning);
        return false;
    }
    locks_ = &ctx.locks;
    file_ = file;
    return true;
}

} // namespace kelo
