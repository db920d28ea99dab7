#include "riffwalk.h"

#include "bytes.h"

#include <cstring>

bool WalkRiffChunks(const RiffReader& read, std::string_view form, const RiffVisitor& visit)
{
    unsigned char header[12];
    if (form.size() != 4 || !read(0, header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0
        || std::memcmp(header + 8, form.data(), 4) != 0)
        return false;
    // 64 bits: a chunk's claimed length cannot make the position wrap.
    for (std::uint64_t at = sizeof header;;) {
        unsigned char chunk[8];
        if (!read(at, chunk, sizeof chunk))
            return true;
        const std::uint32_t length = LittleEndian32(std::string_view(reinterpret_cast<const char*>(chunk), sizeof chunk), 4);
        const RiffChunk found{std::string_view(reinterpret_cast<const char*>(chunk), 4), at + sizeof chunk, length};
        if (!visit(found))
            return true;
        // Bodies of odd length are followed by a pad byte. Summed in 64 bits:
        // in a 32-bit program the largest length would wrap to nothing.
        at += std::uint64_t{sizeof chunk} + length + (length & 1);
    }
}

RiffReader RiffBytesReader(std::string_view bytes)
{
    return [bytes](std::uint64_t offset, void* target, std::size_t size) {
        if (offset > bytes.size() || bytes.size() - offset < size)
            return false;
        std::memcpy(target, bytes.data() + offset, size);
        return true;
    };
}
