#include "picturechecks.h"

#include "bytes.h"
#include "exception.h"

#include <algorithm>
#include <climits>

namespace {

Exception Truncated(const std::string& path, std::int64_t size, const std::string& why)
{
    return Exception("Cannot load picture \"" + path + "\": the file is truncated (" + std::to_string(size)
                         + " bytes; " + why + ")",
                     ErrorKind::TruncatedPicture);
}

} // namespace

BmpLayout ReadBmpLayout(std::string_view head)
{
    if (head.size() < 26 || head.substr(0, 2) != "BM")
        return {};
    const std::int64_t pixelsAt = LittleEndian32(head, 10);
    const std::uint32_t infoSize = LittleEndian32(head, 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    if (infoSize == 12) {
        width = LittleEndian16(head, 18);
        height = LittleEndian16(head, 20);
        bitsPerPixel = LittleEndian16(head, 24);
    } else if (infoSize >= 40 && head.size() >= static_cast<std::size_t>(BmpHeadBytes)) {
        width = static_cast<std::int32_t>(LittleEndian32(head, 18));
        height = static_cast<std::int32_t>(LittleEndian32(head, 22));
        if (height < 0)
            height = -height; // rows top down
        bitsPerPixel = LittleEndian16(head, 28);
        compression = LittleEndian32(head, 30);
    } else {
        return {};
    }
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX || bitsPerPixel == 0 || bitsPerPixel > 32)
        return {};
    BmpLayout layout;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    // Uncompressed rows are padded to four bytes, the last one too: decoders
    // read whole padded rows. A picture that is refused as too large needs no
    // count, whose product could overflow.
    constexpr std::uint32_t Uncompressed = 0, BitFields = 3, AlphaBitFields = 6;
    if ((compression == Uncompressed || compression == BitFields || compression == AlphaBitFields)
        && width * height <= MaxPictureBytes / 4) {
        const std::int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        layout.bytesNeeded = std::max<std::int64_t>(pixelsAt, 14 + static_cast<std::int64_t>(infoSize))
                             + rowBytes * height;
    }
    return layout;
}

void CheckPictureSize(const std::string& path, std::int64_t width, std::int64_t height)
{
    // Four bytes a pixel; divided, not multiplied, so that no header's size
    // overflows.
    if (width > 0 && height > 0 && width > MaxPictureBytes / 4 / height)
        throw Exception("Cannot load picture \"" + path + "\": it is too large (" + std::to_string(width)
                            + " \xC3\x97 " + std::to_string(height) + " pixels)",
                        ErrorKind::TooLarge);
}

void CheckBmpFile(const std::string& path, std::string_view bytes)
{
    const BmpLayout bmp = ReadBmpLayout(bytes.substr(0, BmpHeadBytes));
    if (!bmp.Valid())
        return;
    CheckPictureSize(path, bmp.width, bmp.height);
    // Decoders take a file that ends before its last row as a whole picture
    // and leave the missing rows as whatever memory held.
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (size < bmp.bytesNeeded)
        throw Truncated(path, size, "its header describes " + std::to_string(bmp.bytesNeeded));
}

void CheckPngFile(const std::string& path, std::string_view bytes)
{
    constexpr std::string_view Signature("\x89PNG\r\n\x1A\n", 8);
    if (!bytes.starts_with(Signature))
        return;
    const auto size = static_cast<std::int64_t>(bytes.size());
    // Each chunk: its length, its type, that many bytes, a checksum.
    std::int64_t at = static_cast<std::int64_t>(Signature.size());
    while (at + 8 <= size) {
        const std::int64_t length = BigEndian32(bytes, static_cast<std::size_t>(at));
        const std::string_view type = bytes.substr(static_cast<std::size_t>(at) + 4, 4);
        if (at + 12 + length > size)
            throw Truncated(path, size, "a chunk at byte " + std::to_string(at) + " claims " + std::to_string(length));
        if (type == "IEND")
            return;
        at += 12 + length;
    }
}

PictureFormat DetectPictureFormat(std::string_view bytes)
{
    if (bytes.starts_with("BM"))
        return PictureFormat::Bmp;
    if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1A\n", 8)))
        return PictureFormat::Png;
    // The start-of-image marker, and the next marker's first byte.
    if (bytes.starts_with("\xFF\xD8\xFF"))
        return PictureFormat::Jpeg;
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a"))
        return PictureFormat::Gif;
    return PictureFormat::Unknown;
}

void CheckPictureFormat(const std::string& path, std::string_view bytes)
{
    if (DetectPictureFormat(bytes) == PictureFormat::Unknown)
        throw Exception("Cannot load picture \"" + path + "\": Unsupported image format", ErrorKind::NotAPicture);
}

void CheckPictureFile(const std::string& path, std::string_view bytes)
{
    CheckPictureFormat(path, bytes);
    CheckBmpFile(path, bytes);
    CheckPngFile(path, bytes);
}

namespace {

// The size a JPEG's first frame header (SOF) gives, when it lies in head.
bool JpegSize(std::string_view head, std::int64_t& width, std::int64_t& height)
{
    if (head.size() < 4 || ByteAt(head, 0) != 0xFF || ByteAt(head, 1) != 0xD8)
        return false;
    std::size_t at = 2;
    while (at + 4 <= head.size()) {
        if (ByteAt(head, at) != 0xFF)
            return false;
        const std::uint32_t marker = ByteAt(head, at + 1);
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // no length
            continue;
        }
        const std::uint32_t length = BigEndian16(head, at + 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > head.size())
                return false;
            height = BigEndian16(head, at + 5);
            width = BigEndian16(head, at + 7);
            return true;
        }
        if (marker == 0xD9 || marker == 0xDA || length < 2)
            return false;
        at += 2 + length;
    }
    return false;
}

} // namespace

void CheckPictureHead(const std::string& path, std::string_view head, std::int64_t fileSize)
{
    const BmpLayout bmp = ReadBmpLayout(head.substr(0, BmpHeadBytes));
    if (bmp.Valid()) {
        CheckPictureSize(path, bmp.width, bmp.height);
        if (fileSize < bmp.bytesNeeded)
            throw Truncated(path, fileSize, "its header describes " + std::to_string(bmp.bytesNeeded));
        return;
    }
    constexpr std::string_view PngStart("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    if (head.size() >= 24 && head.starts_with(PngStart)) {
        CheckPictureSize(path, BigEndian32(head, 16), BigEndian32(head, 20));
        return;
    }
    if (head.size() >= 10 && (head.starts_with("GIF87a") || head.starts_with("GIF89a"))) {
        CheckPictureSize(path, LittleEndian16(head, 6), LittleEndian16(head, 8));
        return;
    }
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (JpegSize(head, width, height))
        CheckPictureSize(path, width, height);
}
