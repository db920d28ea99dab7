#include "bmpfile.h"

namespace {

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

std::string BmpHeader(std::int32_t width, std::int32_t height, int bitsPerPixel, std::uint32_t compression)
{
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittleEndian(bytes, 10, 54, 4); // where the pixels start
    PutLittleEndian(bytes, 14, 40, 4); // the info header's size
    PutLittleEndian(bytes, 18, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(bytes, 22, static_cast<std::uint32_t>(height), 4);
    PutLittleEndian(bytes, 26, 1, 2); // planes
    PutLittleEndian(bytes, 28, static_cast<std::uint32_t>(bitsPerPixel), 2);
    PutLittleEndian(bytes, 30, compression, 4);
    return bytes;
}

std::string BmpFile(int width, int height, std::uint32_t rgb)
{
    std::string row(static_cast<std::size_t>((width * 3 + 3) / 4 * 4), '\0');
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
        row[x * 3] = static_cast<char>(rgb & 0xFF);
        row[x * 3 + 1] = static_cast<char>((rgb >> 8) & 0xFF);
        row[x * 3 + 2] = static_cast<char>((rgb >> 16) & 0xFF);
    }
    std::string bytes = BmpHeader(width, height);
    for (int y = 0; y < height; ++y)
        bytes += row;
    return bytes;
}

std::string WithClaimedBmpSize(std::string bmp, std::int32_t width, std::int32_t height)
{
    PutLittleEndian(bmp, 18, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(bmp, 22, static_cast<std::uint32_t>(height), 4);
    return bmp;
}
