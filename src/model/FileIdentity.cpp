#include "model/FileIdentity.h"

#include <fstream>

namespace kelo {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t Mix(std::uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
    return hash;
}

} // namespace

FileIdentity IdentityOfBytes(std::string_view bytes) { return {bytes.size(), Mix(kFnvOffset, bytes)}; }

std::optional<FileIdentity> IdentityOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    FileIdentity identity{0, kFnvOffset};
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        identity.size += got;
        identity.hash = Mix(identity.hash, std::string_view(buffer, got));
    }
    if (in.bad()) return std::nullopt;
    return identity;
}

} // namespace kelo
