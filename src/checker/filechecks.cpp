#include "filechecks.h"

#include "collectionfolder.h"
#include "datafile.h"
#include "exception.h"
#include "picture.h"
#include "picturechecks.h"
#include "stringlist.h"
#include "textfile.h"
#include "unicode.h"
#include "waveproblem.h"
#include "windowsname.h"

#include <algorithm>
#include <system_error>

namespace {

// Why a file that the menu could not read is missing: it is not there, or
// it is something other than a regular file.
std::string MissingKind(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(Utf8Path(InCollectionFolder(ResolveWindowsName(path))), error) ? "not-a-file" : "missing-file";
}

// Whether bytes (a file DecodeText reads) hold text that does not decode:
// UTF-8 declared by its mark but with bytes that are not UTF-8.
bool HasUndecodableBytes(std::string_view bytes, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8WithBom && !IsValidUtf8(bytes.substr(3));
}

} // namespace

std::filesystem::path Utf8Path(const std::string& name)
{
    std::u8string utf8(name.size(), u8'\0');
    std::transform(name.begin(), name.end(), utf8.begin(), [](char c) { return static_cast<char8_t>(c); });
    return std::filesystem::path(utf8);
}

bool CheckTextFile(CheckContext& context, const std::string& path, const std::string& game)
{
    TStringList lines;
    try {
        lines.LoadFromFile(path);
    } catch (const Exception& error) {
        const std::int64_t size = DataFileSize(path);
        const std::string what = size < 0 ? MissingKind(path) : size > MaxTextFileBytes ? "too-large" : "unreadable";
        context.Report(Severity::Error, what, path, game, error.Message());
        return false;
    }
    CheckFoundName(context, path, ResolveWindowsName(path), game);
    // The encoding, from the bytes the menu has just read.
    try {
        const std::string bytes = ReadDataFile(path, MaxTextFileBytes);
        const TextEncoding encoding = DetectEncoding(bytes);
        context.encodings.Add(path, encoding);
        if (HasUndecodableBytes(bytes, encoding))
            context.Report(Severity::Warning, "undecodable-text", path, game,
                           "Starts with the UTF-8 byte-order mark but holds bytes that are not UTF-8: the menu shows "
                           "them as \xEF\xBF\xBD");
    } catch (const Exception&) {
        // Changed since the menu's read; that read decides.
    }
    return true;
}

bool CheckPictureFile(CheckContext& context, const std::string& path, const std::string& game, int width,
                      int height, const std::string& sizeNote)
{
    TPicture picture;
    try {
        picture.LoadFromFile(path);
    } catch (const Exception& error) {
        const std::int64_t size = DataFileSize(path);
        std::string what = "not-a-picture";
        if (size < 0) {
            what = MissingKind(path);
        } else if (size > MaxPictureFileBytes) {
            what = "too-large";
        } else {
            // The header tells the kind; the body is not read.
            struct Classified {};
            try {
                ReadDataFile(path, MaxPictureFileBytes, [&](std::string_view head, std::int64_t fileSize) {
                    const BmpLayout bmp = ReadBmpLayout(head.substr(0, BmpHeadBytes));
                    if (bmp.Valid() && std::int64_t(bmp.width) * bmp.height > MaxPictureBytes / 4)
                        what = "too-large";
                    else if (bmp.Valid() && bmp.bytesNeeded > fileSize)
                        what = "truncated-picture";
                    throw Classified{};
                });
            } catch (const Classified&) {
            } catch (const Exception&) {
                what = "unreadable";
            }
        }
        context.Report(Severity::Error, what, path, game, error.Message());
        return false;
    }
    CheckFoundName(context, path, ResolveWindowsName(path), game);
    if (picture.Width() != width || picture.Height() != height)
        context.Report(Severity::Warning, "picture-size", path, game,
                       "The picture is " + std::to_string(picture.Width()) + " x " + std::to_string(picture.Height())
                           + " pixels, not " + std::to_string(width) + " x " + std::to_string(height) + ": "
                           + sizeNote);
    return true;
}

void CheckWaveFile(CheckContext& context, const std::string& path)
{
    const std::string problem = WaveProblem(path);
    if (!problem.empty()) {
        context.Report(Severity::Warning, "default-sound", path, {},
                       "The default sound plays instead of \"" + path + "\": " + problem);
        return;
    }
    CheckFoundName(context, path, ResolveWindowsName(path), {});
}

void CheckFoundName(CheckContext& context, const std::string& written, const std::string& found,
                    const std::string& game)
{
    if (found == written)
        return;
    std::string slashes = written;
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    if (found == slashes) {
        context.Report(Severity::Warning, "name-backslash", written, game,
                       "Found as \"" + found
                           + "\" only by reading \"\\\" as \"/\" (works here and on Windows; \"/\" works everywhere)");
        return;
    }
    context.Report(Severity::Warning, "name-case", written, game,
                   "Found as \"" + found
                       + "\" only by ignoring letter case (works here and on Windows; write the name as the file "
                         "is named)");
}
