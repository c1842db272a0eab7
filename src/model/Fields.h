#pragma once
// The typed field primitives of the tournament file: little-endian integers and
// texts with a 32-bit length prefix, no alignment, no terminator.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kelo {

inline constexpr std::size_t kMaxStoredText = 1024;

class FieldWriter {
public:
    void WriteText(std::string_view text);
    void WriteInt(std::int32_t value);
    void WriteShort(std::int16_t value);
    void WriteByte(std::uint8_t value);

    [[nodiscard]] const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Reads fields from a buffer. Every read checks the bytes that are left: a
// length that is negative or runs past the end fails instead of being trusted.
class FieldReader {
public:
    explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    explicit FieldReader(std::string_view bytes)
        : bytes_(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) {}
    // The reader only views its bytes: a temporary would be gone before the first read.
    explicit FieldReader(std::string&&) = delete;

    // The stored text up to its first zero byte, kept to kMaxStoredText bytes;
    // the whole stored length is consumed so the next field stays in step.
    [[nodiscard]] bool ReadText(std::string& text);
    [[nodiscard]] bool ReadInt(std::int32_t& value);
    [[nodiscard]] bool ReadShort(std::int16_t& value);
    [[nodiscard]] bool ReadByte(std::uint8_t& value);

    [[nodiscard]] std::size_t offset() const { return pos_; }
    [[nodiscard]] std::size_t remaining() const { return bytes_.size() - pos_; }

private:
    [[nodiscard]] bool Take(std::size_t count, const std::uint8_t*& start);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

} // namespace kelo
