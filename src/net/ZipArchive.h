#pragma once
// Unpacking the rating-database archives that the update downloads.

#include <cstdint>
#include <filesystem>
#include <string>

namespace kelo {

inline constexpr std::uint64_t kLargestUnpacked = 2ull << 30; // 2 GB

struct Unpacked {
    bool done = false;
    std::string reason; // why not: the entry refused, or the library's text
};

// Every file of the archive into folder. An archive with an entry that would
// leave the folder (absolute, "..", a drive), a symbolic link, or more than
// limit bytes in all is refused before anything of it is written. Each file
// replaces the old one only once it is complete.
[[nodiscard]] Unpacked UnpackArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                                     std::uint64_t limit = kLargestUnpacked);

} // namespace kelo
