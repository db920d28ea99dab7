#pragma once

#include <cstddef>
#include <string>

// Bytes of broken files, for the tests of what the menu refuses.

// size bytes that are no file format: the same bytes at each call.
std::string GarbageBytes(std::size_t size);
