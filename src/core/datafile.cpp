#include "datafile.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<std::int64_t> memoryLimit{-1};

} // namespace

Exception NotEnoughMemoryFor(const std::string& path)
{
    return Exception("Cannot read file \"" + path + "\": not enough memory", ErrorKind::OutOfMemory);
}

FileBytes AllocateFileBytes(std::size_t size)
{
    const std::int64_t limit = memoryLimit.load(std::memory_order_relaxed);
    if (limit >= 0 && static_cast<std::uint64_t>(size) > static_cast<std::uint64_t>(limit))
        throw std::bad_alloc();
    return FileBytes(size);
}

void SetFileMemoryLimitForTesting(std::int64_t bytes)
{
    memoryLimit.store(bytes, std::memory_order_relaxed);
}

namespace {

// Fills bytes from at on, up to its size or the file's end; the bytes read.
std::size_t Fill(FileBytes& bytes, std::size_t at, const ReadSomeBytes& readSome)
{
    while (at < bytes.size()) {
        const std::size_t read = readSome(bytes.data() + at, bytes.size() - at);
        if (read == 0)
            break;
        at += read;
    }
    return at;
}

} // namespace

FileBytes ReadAnnouncedBytes(std::int64_t announcedSize, const DataFileHeadCheck& checkHead,
                             const ReadSomeBytes& readSome)
{
    const auto size = static_cast<std::size_t>(announcedSize);
    if (checkHead && size > DataFileHeadBytes) {
        // The head alone first: a file that its header refuses costs no
        // memory for its body.
        FileBytes head = AllocateFileBytes(DataFileHeadBytes);
        const std::size_t got = Fill(head, 0, readSome);
        head.ShrinkTo(got);
        checkHead(head, announcedSize);
        if (got < DataFileHeadBytes)
            return head; // shrank meanwhile
        FileBytes bytes = AllocateFileBytes(size);
        std::memcpy(bytes.data(), head.data(), got);
        head = {};
        bytes.ShrinkTo(Fill(bytes, got, readSome));
        return bytes;
    }
    FileBytes bytes = AllocateFileBytes(size);
    bytes.ShrinkTo(Fill(bytes, 0, readSome)); // a file that shrank meanwhile
    if (checkHead)
        checkHead(bytes, announcedSize);
    return bytes;
}
