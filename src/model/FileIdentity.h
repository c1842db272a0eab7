#pragma once
// What the program last read from or wrote to a tournament's file, so that a
// save can tell whether someone else has written the file since.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kelo {

struct FileIdentity {
    std::uint64_t size = 0;
    std::uint64_t hash = 0; // FNV-1a of the bytes

    bool operator==(const FileIdentity&) const = default;
};

[[nodiscard]] FileIdentity IdentityOfBytes(std::string_view bytes);
// The identity of the file as it is on disk now; nullopt when it cannot be read.
[[nodiscard]] std::optional<FileIdentity> IdentityOfFile(const std::filesystem::path& file);

} // namespace kelo
