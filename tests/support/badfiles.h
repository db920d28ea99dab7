#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Bytes of broken files, for the tests of what the menu refuses.

// size bytes that are no file format: the same bytes at each call.
std::string GarbageBytes(std::size_t size);

// The BMP file bmp with its header claiming width x height pixels; the pixels
// that follow stay as they were.
std::string WithClaimedBmpSize(std::string bmp, std::int32_t width, std::int32_t height);

// A BMP header (54 bytes) of width x height pixels at 24 bits, uncompressed,
// with no rows after it.
std::string BmpHeader(std::uint32_t width, std::uint32_t height);
