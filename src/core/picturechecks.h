#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The checks every picture passes before it is decoded, the same on every
// system: a picture too large for memory is refused, and so is a BMP file that
// ends before the rows its header describes (decoders take those as whole
// pictures and show whatever memory held for the missing rows), and a PNG
// file whose chunks claim more bytes than it holds (the PNG decoder sets aside
// and clears what a chunk claims, up to 2 GB, before reading it).

// Pictures that would need more memory than this (four bytes a pixel) are refused.
inline constexpr std::int64_t MaxPictureBytes = 64LL * 1024 * 1024;

// Picture files larger than this are not read at all.
inline constexpr std::int64_t MaxPictureFileBytes = 256LL * 1024 * 1024;

// What the header of a BMP file tells about it: its size in pixels and, for
// an uncompressed one, the least number of bytes a whole file has.
struct BmpLayout {
    int width = 0; // 0: not a BMP, or a header that makes no sense
    int height = 0;
    std::int64_t bytesNeeded = 0; // 0: not known (compressed)
    bool Valid() const { return width > 0 && height > 0; }
};

// The bytes of a file's start that ReadBmpLayout looks at.
inline constexpr int BmpHeadBytes = 34;

BmpLayout ReadBmpLayout(std::string_view head);

// Throws Exception naming path when a picture of width x height pixels would
// need more than MaxPictureBytes.
void CheckPictureSize(const std::string& path, std::int64_t width, std::int64_t height);

// Throws Exception naming path when bytes (a whole picture file) is a BMP
// that is too large or ends before its last row.
void CheckBmpFile(const std::string& path, std::string_view bytes);

// Throws Exception naming path when bytes (a whole picture file) is a PNG
// with a chunk that goes past the file's end.
void CheckPngFile(const std::string& path, std::string_view bytes);

// The picture formats the menu reads, told by the signature at the file's
// start (its container format), as on every system: BMP, PNG, JPEG and GIF.
// Nothing else is handed to a decoder, so that a picture does not show on
// one machine and fail on another that lacks some codec (on Windows every
// installed codec would otherwise be tried).
enum class PictureFormat { Unknown, Bmp, Png, Jpeg, Gif };
PictureFormat DetectPictureFormat(std::string_view bytes);

// Throws Exception naming path, with the reason Qt's image reader gives
// ("Unsupported image format"), when bytes is none of those formats.
void CheckPictureFormat(const std::string& path, std::string_view bytes);

// All of the above: what every picture file passes before it is decoded.
void CheckPictureFile(const std::string& path, std::string_view bytes);

// The checks that a picture file's first bytes allow, before its body is
// read: head is its start (up to DataFileHeadBytes), fileSize the size the
// system announced. Throws Exception naming path when the size its header
// gives (BMP, PNG, GIF, a JPEG frame header within head) is too large, or
// when a BMP's header describes more bytes than the file holds.
void CheckPictureHead(const std::string& path, std::string_view head, std::int64_t fileSize);
