#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>

#include "exception.h"
#include "filebytes.h"

// What a reader checks in a file's first bytes before the rest is read or
// memory is set aside for it: head holds the first DataFileHeadBytes (the
// whole file when it is smaller), fileSize is the size the system announced.
// Throws Exception to refuse the file.
using DataFileHeadCheck = std::function<void(std::string_view head, std::int64_t fileSize)>;
inline constexpr std::size_t DataFileHeadBytes = 64 * 1024;

// Reads a whole file that the collection names (the Windows way, see
// ResolveWindowsName), refusing one larger than maxBytes. Only regular files
// are read: reading a folder, a named pipe or a device could fail oddly,
// block for ever or never end. Reads at most the size the system announced
// when the file was opened, into one buffer of that size (a file that grows
// meanwhile is read as it was announced). Throws Exception naming the file as
// the caller gave it and the cause, also when memory runs out.
FileBytes ReadDataFile(const std::string& path, std::int64_t maxBytes, const DataFileHeadCheck& checkHead = {});

// The size of the regular file that path names (the Windows way), or -1 when
// there is none.
std::int64_t DataFileSize(const std::string& path);

// The error of a file that could not be read for want of memory.
Exception NotEnoughMemoryFor(const std::string& path);

// Runs read(), which reads the file path and takes apart what it read: an
// allocation failure (std::bad_alloc) there is that file's error, an
// Exception naming it, which the menu shows or logs as for any unreadable
// file. Every reader of a collection's file goes through it.
template <class Read>
auto ReadingFile(const std::string& path, Read&& read) -> decltype(read())
{
    try {
        return read();
    } catch (const std::bad_alloc&) {
        throw NotEnoughMemoryFor(path);
    }
}

// Memory for the bytes of a file (DataFileHeadBytes at most for a head, the
// announced size for the whole): the one place where a read sets memory
// aside, so that a test can make it fail.
FileBytes AllocateFileBytes(std::size_t size);

// For tests: a buffer of more than bytes for a file fails as if memory ran
// out (std::bad_alloc). Negative: no limit, the default.
void SetFileMemoryLimitForTesting(std::int64_t bytes);

// For the system's part of ReadDataFile: reads a file of the announced size
// with readSome (which fills up to its room and returns the bytes it read, 0
// at the end, or throws Exception), its head first when checkHead is given.
// Never reads past the announced size.
using ReadSomeBytes = std::function<std::size_t(char* target, std::size_t room)>;
FileBytes ReadAnnouncedBytes(std::int64_t announcedSize, const DataFileHeadCheck& checkHead,
                               const ReadSomeBytes& readSome);
