#pragma once

#include "datafile.h"

#include <cstdint>

// A limit on the memory that reading a file may take, made through the test
// seam, while the object lives; none after it.
class MemoryLimit {
public:
    explicit MemoryLimit(std::int64_t bytes) { SetFileMemoryLimitForTesting(bytes); }
    ~MemoryLimit() { SetFileMemoryLimitForTesting(-1); }
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;
};
