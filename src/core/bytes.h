#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Numbers as files store them: least significant byte first (BMP, icons,
// Windows programs) or most significant first (PNG, JPEG). The caller makes
// sure the bytes are there.

inline std::uint32_t ByteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

inline std::uint32_t LittleEndian16(std::string_view bytes, std::size_t at)
{
    return ByteAt(bytes, at) | ByteAt(bytes, at + 1) << 8;
}

inline std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at)
{
    return LittleEndian16(bytes, at) | LittleEndian16(bytes, at + 2) << 16;
}

inline std::uint32_t BigEndian16(std::string_view bytes, std::size_t at)
{
    return ByteAt(bytes, at) << 8 | ByteAt(bytes, at + 1);
}

inline std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    return BigEndian16(bytes, at) << 16 | BigEndian16(bytes, at + 2);
}
