#pragma once
// The administrator codes of the sending dialog are settings, kept as hashes:
// the configuration never holds a code, and the program holds none at all.

#include <string>
#include <string_view>

namespace kelo {

// SHA-256 of the code, in lower-case hexadecimal.
[[nodiscard]] std::string HashAdminCode(std::string_view code);
// Whether code hashes to the stored hash; an empty hash matches nothing. The
// comparison takes the same time wherever the hashes differ.
[[nodiscard]] bool MatchesAdminCode(std::string_view code, std::string_view storedHash);

} // namespace kelo
