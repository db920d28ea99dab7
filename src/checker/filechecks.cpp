/*
 * Checks single files of a collection by running the menu's own loading code on them and reporting
 * what fails. Each check first loads the file, turning an Exception into an error whose code
 * depends on its ErrorKind. Only a file that loads is then compared, through CheckFoundName, with
 * the name actually found, and judged further by encoding or picture size. Wave problems are only
 * warnings, because the default sound plays instead.
 */
#include "filechecks.h"

#include "datafile.h"
#include "exception.h"
#include "picturedecoder.h"
#include "textfile.h"
#include "unicode.h"
#include "waveproblem.h"
#include "windowsname.h"

#include <algorithm>
#include <memory>

namespace {

// The finding of a file the menu could not read, by what went wrong.
std::string FileFinding(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Missing:
        return "missing-file";
    case ErrorKind::NotAFile:
        return "not-a-file";
    case ErrorKind::TooLarge:
        return "too-large";
    // Any other kind, such as a failed read, is reported as "unreadable".
    default:
        return "unreadable";
    }
}

// The finding of a picture the menu could not load.
std::string PictureFinding(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::TruncatedPicture:
        return "truncated-picture";
    case ErrorKind::NotAPicture:
    // An unclassified failure of the picture loader counts as the file not being a picture;
    // file-level kinds fall back to FileFinding.
    case ErrorKind::Other:
        return "not-a-picture";
    default:
        return FileFinding(kind);
    }
}

// Whether bytes (a file DecodeText reads) hold text that does not decode:
// UTF-8 declared by its mark but with bytes that are not UTF-8.
bool HasUndecodableBytes(std::string_view bytes, TextEncoding encoding)
{
    // The three-byte mark is skipped before validating. Other encodings are never flagged here.
    return encoding == TextEncoding::Utf8WithBom && !IsValidUtf8(bytes.substr(3));
}

} // namespace

bool CheckTextFile(CheckContext& context, const std::string& path, const std::string& game)
{
    // Read and decoded as the menu's memo loads it (ReadTextFileLines); the
    // bytes then tell the encoding.
    FileBytes bytes;
    try {
        // The split lines are discarded. Decoding and splitting run only so that any Exception the
        // menu's load would raise is raised here too.
        bytes = ReadingFile(path, [&] {
            FileBytes read = ReadDataFile(path, MaxTextFileBytes);
            SplitLines(DecodeText(read));
            return read;
        });
    } catch (const Exception& error) {
        context.Report(Severity::Error, FileFinding(error.Kind()), path, game, error.Message());
        return false;
    }
    // This runs only after a successful load, so a missing file gets one finding, not two.
    CheckFoundName(context, path, ResolveWindowsName(path), game);
    const TextEncoding encoding = DetectEncoding(bytes);
    context.encodings.Add(path, encoding);
    if (HasUndecodableBytes(bytes, encoding))
        context.Report(Severity::Warning, "undecodable-text", path, game,
                       "Starts with the UTF-8 byte-order mark but holds bytes that are not UTF-8: the menu shows "
                       "them as \xEF\xBF\xBD");
    return true;
}

bool CheckPictureFile(CheckContext& context, const std::string& path, const std::string& game, int width,
                      int height, const std::string& sizeNote)
{
    std::shared_ptr<const DecodedPicture> picture;
    try {
        picture = LoadPictureFile(path);
    } catch (const Exception& error) {
        context.Report(Severity::Error, PictureFinding(error.Kind()), path, game, error.Message());
        return false;
    }
    CheckFoundName(context, path, ResolveWindowsName(path), game);
    const int shownWidth = PictureWidth(*picture);
    const int shownHeight = PictureHeight(*picture);
    // A difference in either dimension is enough. For example, a 640 x 400 logo checked at 640 x
    // 480 gets one warning ending in sizeNote.
    if (shownWidth != width || shownHeight != height)
        context.Report(Severity::Warning, "picture-size", path, game,
                       "The picture is " + std::to_string(shownWidth) + " x " + std::to_string(shownHeight)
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
    // The name is checked only when the sound plays; otherwise the default-sound warning already
    // covers the file.
    CheckFoundName(context, path, ResolveWindowsName(path), {});
}

void CheckFoundName(CheckContext& context, const std::string& written, const std::string& found,
                    const std::string& game)
{
    // Backslashes are tried before case. Written "Data\\Logo.bmp" found as "Data/Logo.bmp" gives
    // name-backslash, while found as "data/logo.bmp" it gives name-case.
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
