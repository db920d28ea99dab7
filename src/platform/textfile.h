#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text files of a collection, decoded to UTF-8: UTF-16 (little- or
// big-endian) when they start with its byte-order mark; UTF-8 when the bytes
// are valid UTF-8 (a leading BOM is dropped); otherwise Windows-1252, the code
// page they were written in. A leading UTF-8 BOM declares UTF-8 whatever
// follows it: an invalid byte after it reads as U+FFFD.
std::string DecodeText(std::string_view bytes);

// The encoding DecodeText reads bytes in.
enum class TextEncoding { Ascii, Utf8, Utf8WithBom, Utf16LE, Utf16BE, Windows1252 };
TextEncoding DetectEncoding(std::string_view bytes);
const char* EncodingName(TextEncoding encoding);

// True when bytes start with a UTF-16 byte-order mark.
bool IsUtf16Text(std::string_view bytes);

// True when no byte is 0x80 or above: the text reads the same in UTF-8 and
// in Windows-1252.
bool IsPlainAscii(std::string_view bytes);

// Decodes pieces of one file (such as an INI file's names and values) as
// DecodeText decodes the whole file. The encoding is decided once, when the
// first piece that is not plain ASCII asks for it, so a file or a part of it
// that is plain ASCII costs no validation. Pieces are cut at ASCII bytes,
// which UTF-16 does not allow: a UTF-16 file is decoded whole first (see
// ForUtf8).
class TextDecoder {
public:
    // The decoder refers to file's bytes, which must outlive it.
    explicit TextDecoder(std::string_view file);

    // Pieces of text that is UTF-8 already and has no BOM to drop, such as
    // what DecodeText made of a UTF-16 file.
    static TextDecoder ForUtf8(std::string_view text);

    // The file's bytes without a leading BOM.
    std::string_view Content() const { return content_; }

    std::string Decode(std::string_view piece);

private:
    enum class Encoding { Undecided, Utf8, Utf8WithBom, Windows1252 };

    std::string_view content_;
    Encoding encoding_ = Encoding::Undecided;
};

// Lines split at CR LF, LF or CR. A final line break ends the last line and
// does not start a new, empty one.
std::vector<std::string> SplitLines(std::string_view text);

// The largest text file that is shown; a bigger one is refused with an error.
inline constexpr std::int64_t MaxTextFileBytes = 8 * 1024 * 1024;

// ReadDataFile (at most MaxTextFileBytes), DecodeText and SplitLines in one.
std::vector<std::string> ReadTextFileLines(const std::string& path);
