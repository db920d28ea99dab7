#include "badfiles.h"

#include <cstdint>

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
