#pragma once

#include <cstdint>
#include <string>

// BMP files for the tests, written byte by byte with no toolkit, so that the
// tests of every system read the same bytes. The header's file-size and
// image-size fields stay 0: readers take the layout from the width, height
// and depth, as the menu's own checks do.

// The 54-byte header (a file header and a 40-byte info header) of a BMP of
// width x height pixels (a negative height: rows top down), with no rows
// after it.
std::string BmpHeader(std::int32_t width, std::int32_t height, int bitsPerPixel = 24, std::uint32_t compression = 0);

// A whole 24-bit BMP of one colour (0xRRGGBB): rows bottom up, each padded
// with zeros to four bytes.
std::string BmpFile(int width, int height, std::uint32_t rgb);

// The BMP file bmp with its header claiming width x height pixels; the pixels
// that follow stay as they were.
std::string WithClaimedBmpSize(std::string bmp, std::int32_t width, std::int32_t height);
