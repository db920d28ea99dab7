#pragma once

#include "filereader.h"

#include <string>

// A FileReader over bytes in memory, which must outlive it.
inline FileReader BytesReader(const std::string& bytes)
{
    return [&bytes](std::uint64_t offset, std::size_t size) {
        return offset >= bytes.size() ? std::string() : bytes.substr(static_cast<std::size_t>(offset), size);
    };
}
