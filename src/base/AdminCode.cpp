#include "base/AdminCode.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace kelo {

std::string HashAdminCode(std::string_view code) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(code.data()), code.size(), digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : digest) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 15];
    }
    return hex;
}

bool MatchesAdminCode(std::string_view code, std::string_view storedHash) {
    if (storedHash.size() != 2 * SHA256_DIGEST_LENGTH) return false;
    const std::string hash = HashAdminCode(code);
    return CRYPTO_memcmp(hash.data(), storedHash.data(), hash.size()) == 0;
}

} // namespace kelo
