#include "model/Fields.h"

#include <algorithm>
#include <cstring>

namespace kelo {

void FieldWriter::WriteText(std::string_view text) {
    WriteInt(static_cast<std::int32_t>(text.size()));
    bytes_.append(text);
}

void FieldWriter::WriteInt(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_ += static_cast<char>((u >> shift) & 0xFFu);
}

void FieldWriter::WriteShort(std::int16_t value) {
    const auto u = static_cast<std::uint16_t>(value);
    bytes_ += static_cast<char>(u & 0xFFu);
    bytes_ += static_cast<char>((u >> 8) & 0xFFu);
}

void FieldWriter::WriteByte(std::uint8_t value) { bytes_ += static_cast<char>(value); }

bool FieldReader::Take(std::size_t count, const std::uint8_t*& start) {
    if (count > remaining()) return false;
    start = bytes_.data() + pos_;
    pos_ += count;
    return true;
}

bool FieldReader::ReadText(std::string& text) {
    text.clear();
    std::int32_t length = 0;
    if (!ReadInt(length) || length < 0) return false;
    const std::uint8_t* start = nullptr;
    if (!Take(static_cast<std::size_t>(length), start)) return false;
    const std::size_t kept = std::min<std::size_t>(static_cast<std::size_t>(length), kMaxStoredText);
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(start, 0, kept));
    text.assign(reinterpret_cast<const char*>(start), zero ? static_cast<std::size_t>(zero - start) : kept);
    return true;
}

bool FieldReader::ReadInt(std::int32_t& value) {
    const std::uint8_t* p = nullptr;
    if (!Take(4, p)) return false;
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
    return true;
}

bool FieldReader::ReadShort(std::int16_t& value) {
    const std::uint8_t* p = nullptr;
    if (!Take(2, p)) return false;
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8));
    return true;
}

bool FieldReader::ReadByte(std::uint8_t& value) {
    const std::uint8_t* p = nullptr;
    if (!Take(1, p)) return false;
    value = *p;
    return true;
}

} // namespace kelo
