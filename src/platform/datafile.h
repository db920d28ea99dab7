#pragma once

#include <cstdint>
#include <string>

// Reads a whole file that the collection names (the Windows way, see
// ResolveWindowsName), refusing one larger than maxBytes. Only regular files
// are read: reading a folder, a named pipe or a device could fail oddly,
// block for ever or never end. Throws Exception naming the file as the caller
// gave it and the cause.
std::string ReadDataFile(const std::string& path, std::int64_t maxBytes);

// The size of the regular file that path names (the Windows way), or -1 when
// there is none.
std::int64_t DataFileSize(const std::string& path);
