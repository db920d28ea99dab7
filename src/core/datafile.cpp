#include "datafile.h"

#include <atomic>

namespace {

std::atomic<std::int64_t> memoryLimit{-1};

} // namespace

Exception NotEnoughMemoryFor(const std::string& path)
{
    return Exception("Cannot read file \"" + path + "\": not enough memory", ErrorKind::OutOfMemory);
}

std::string AllocateFileBytes(std::size_t size)
{
    const std::int64_t limit = memoryLimit.load(std::memory_order_relaxed);
    if (limit >= 0 && static_cast<std::uint64_t>(size) > static_cast<std::uint64_t>(limit))
        throw std::bad_alloc();
    return std::string(size, '\0');
}

void SetFileMemoryLimitForTesting(std::int64_t bytes)
{
    memoryLimit.store(bytes, std::memory_order_relaxed);
}

namespace {

// Fills bytes from at on, up to its size or the file's end; the bytes read.
std::size_t Fill(std::string& bytes, std::size_t at, const ReadSomeBytes& readSome)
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

std::string ReadAnnouncedBytes(std::int64_t announcedSize, const DataFileHeadCheck& checkHead,
                               const ReadSomeBytes& readSome)
{
    const auto size = static_cast<std::size_t>(announcedSize);
    if (checkHead && size > DataFileHeadBytes) {
        // The head alone first: a file that its header refuses costs no
        // memory for its body.
        std::string head = AllocateFileBytes(DataFileHeadBytes);
        const std::size_t got = Fill(head, 0, readSome);
        head.resize(got);
        checkHead(head, announcedSize);
        if (got < DataFileHeadBytes)
            return head; // shrank meanwhile
        std::string bytes = AllocateFileBytes(size);
        bytes.replace(0, head.size(), head);
        head = {};
        bytes.resize(Fill(bytes, got, readSome));
        return bytes;
    }
    std::string bytes = AllocateFileBytes(size);
    bytes.resize(Fill(bytes, 0, readSome)); // a file that shrank meanwhile
    if (checkHead)
        checkHead(bytes, announcedSize);
    return bytes;
}
