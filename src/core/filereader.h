#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Reads size bytes of a file from offset; fewer at its end, none past it.
// The readers of file formats take one, so that tests give them bytes in
// memory.
using FileReader = std::function<std::string(std::uint64_t offset, std::size_t size)>;

// A reader of the file that the system's name file denotes (on POSIX a name
// already resolved the Windows way), in the collection's folder when it is
// relative; nullopt when it cannot be opened.
std::optional<FileReader> OpenFileReader(const std::string& file);
