#include "base/SafeWrite.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kelo {
namespace {

WriteError FromErrno(int code) { return {code, std::strerror(code)}; }

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string TemporaryStem(const std::filesystem::path& target, const std::string& prefix) {
    return prefix + target.filename().string() + ".";
}

// Opens a new temporary file beside target, never one that exists already.
int CreateTemporary(const std::filesystem::path& target, const std::string& prefix, bool ownerOnly,
                    std::filesystem::path& temporary) {
    static thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char unique[17];
        std::snprintf(unique, sizeof unique, "%016llx", static_cast<unsigned long long>(random()));
        temporary = target.parent_path() / (TemporaryStem(target, prefix) + unique + ".tmp");
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Writes through a temporary file beside the target, then renames it over the target.
template <typename Writer>
WriteError ReplaceThroughTemporary(const std::filesystem::path& target, bool ownerOnly,
                                   const std::string& temporaryPrefix, Writer&& write) {
    std::filesystem::path temporary;
    const int fd = CreateTemporary(target, temporaryPrefix, ownerOnly, temporary);
    if (fd < 0) return FromErrno(errno);
    if (ownerOnly) ::fchmod(fd, 0600);
    const bool written = write(fd) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        return FromErrno(written ? errno : writeErrno);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temporary.c_str());
        return FromErrno(renameErrno);
    }
    return {};
}

} // namespace

WriteError ReplaceFile(const std::filesystem::path& target, std::string_view bytes, bool ownerOnly,
                       const std::string& temporaryPrefix) {
    return ReplaceThroughTemporary(target, ownerOnly, temporaryPrefix, [bytes](int fd) { return WriteAll(fd, bytes); });
}

WriteError ReplaceFileWriting(const std::filesystem::path& target, const std::function<bool(int fd)>& write,
                              bool ownerOnly) {
    return ReplaceThroughTemporary(target, ownerOnly, ".", write);
}

WriteError ReplaceFileWithCopy(const std::filesystem::path& target, const std::filesystem::path& source) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return FromErrno(errno);
    const WriteError error = ReplaceThroughTemporary(target, false, ".", [in](int fd) {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t got = ::read(in, buffer, sizeof buffer);
            if (got == 0) return true;
            if (got < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (!WriteAll(fd, std::string_view(buffer, static_cast<std::size_t>(got)))) return false;
        }
    });
    ::close(in);
    return error;
}

void RemoveLeftTemporaries(const std::filesystem::path& target) {
    const std::string stem = TemporaryStem(target, ".");
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > stem.size() + 4 && name.starts_with(stem) && name.ends_with(".tmp"))
            std::filesystem::remove(entry.path(), ec);
    }
}

} // namespace kelo
