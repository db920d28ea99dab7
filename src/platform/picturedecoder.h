#pragma once

#include "datafile.h"
#include "picturefile.h"

#include <memory>
#include <string>
#include <string_view>

// Pictures decoded by the system's decoders (the media library: Qt's image
// reader on Linux, the Windows Imaging Component on Windows), with no window
// behind them: the menu's image controls draw them, the checker judges them.

// A decoded picture as its backend draws it; never changed once made.
struct DecodedPicture;

// Decodes a whole picture file held in memory after the checks of
// picturechecks.h; name stands for the file in errors. Throws Exception
// naming it, with its kind.
std::shared_ptr<const DecodedPicture> DecodePicture(std::string_view bytes, const std::string& name);

int PictureWidth(const DecodedPicture& picture);
int PictureHeight(const DecodedPicture& picture);

// Reads a picture file that the collection names, checking its header
// before its body is read, and decodes it. Running out of memory on the way
// is this file's error.
inline std::shared_ptr<const DecodedPicture> LoadPictureFile(const std::string& path)
{
    return ReadingFile(path, [&] { return DecodePicture(ReadPictureFile(path), path); });
}
