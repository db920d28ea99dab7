#include "badfiles.h"

std::string GarbageBytes(std::size_t size)
{
    std::string bytes;
    bytes.reserve(size);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string WithClaimedBmpSize(std::string bmp, std::int32_t width, std::int32_t height)
{
    // The info header's width and height, little-endian, at bytes 18 and 22.
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    for (int i = 0; i < 4; ++i) {
        bmp.at(18 + i) = static_cast<char>((w >> (8 * i)) & 0xff);
        bmp.at(22 + i) = static_cast<char>((h >> (8 * i)) & 0xff);
    }
    return bmp;
}

std::string BmpHeader(std::uint32_t width, std::uint32_t height)
{
    std::string bytes(54, '\0');
    auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes;
}
