#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text files of a collection, decoded to UTF-8: UTF-16 (little- or
// big-endian) when they start with its byte-order mark; UTF-8 when the bytes
// are valid UTF-8 (a leading BOM is dropped); otherwise the system's 8-bit
// code page (codepage.h: Windows-1252 on Linux, the ANSI code page on
// Windows). A leading UTF-8 BOM declares UTF-8 whatever follows it: an
// invalid byte after it reads as U+FFFD.
std::string DecodeText(std::string_view bytes);

// The encoding DecodeText reads bytes in; CodePage is the system's 8-bit
// code page, which EncodingName names ("Windows-1252", "Windows-1251", ...).
enum class TextEncoding { Ascii, Utf8, Utf8WithBom, Utf16LE, Utf16BE, CodePage };
TextEncoding DetectEncoding(std::string_view bytes);
const char* EncodingName(TextEncoding encoding);

// True when bytes start with a UTF-16 byte-order mark.
bool IsUtf16Text(std::string_view bytes);

// True when no byte is 0x80 or above: the text reads the same in UTF-8 and
// in every code page the menu meets.
bool IsPlainAscii(std::string_view bytes);

// Decodes pieces of one file (such as an INI file's names and values) as
// DecodeText decodes the whole file. The encoding is decided once, when the
// first piece that is not plain ASCII asks for it, so a file or a part of it
// that is plain ASCII costs no validation. Pieces are cut at ASCII bytes,
// which UTF-16 does not allow: a UTF-16 file is decoded whole first, and so
// is a file in a multi-byte code page (see NeedsDecodingWhole), and the
// decoded text is cut (see ForDecodedText).
class TextDecoder {
public:
    // The decoder refers to file's bytes, which must outlive it.
    explicit TextDecoder(std::string_view file);

    // A decoder for text that DecodeText has made already (UTF-8, no BOM to
    // drop, such as what it made of a UTF-16 file): pieces stay as they are.
    static TextDecoder ForDecodedText(std::string_view text);

    // The file's bytes without a leading BOM.
    std::string_view Content() const { return content_; }

    std::string Decode(std::string_view piece);

private:
    enum class Encoding { Undecided, Utf8, Utf8WithBom, CodePage };

    std::string_view content_;
    Encoding encoding_ = Encoding::Undecided;
};

// Whether bytes must be decoded whole (DecodeText) before they are cut into
// pieces at ASCII bytes: UTF-16, and text in a multi-byte code page, whose
// characters' second bytes may be ASCII ("[", "]").
bool NeedsDecodingWhole(std::string_view bytes);

// Lines split at CR LF, LF or CR. A final line break ends the last line and
// does not start a new, empty one.
std::vector<std::string> SplitLines(std::string_view text);

// The largest text file that is shown; a bigger one is refused with an error.
inline constexpr std::int64_t MaxTextFileBytes = 8 * 1024 * 1024;

// ReadDataFile (at most MaxTextFileBytes), DecodeText and SplitLines in one.
std::vector<std::string> ReadTextFileLines(const std::string& path);
