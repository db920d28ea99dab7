#pragma once

#include "picturedecoder.h"

#include <QImage>
#include <QSize>

#include <string>
#include <string_view>

struct DecodedPicture {
    QImage image;
};

// What DecodePicture checks before it decodes, and the picture's size from
// its header: the program's own pictures are checked when they are loaded
// and decoded later. Throws Exception naming name when the reader cannot
// take the picture.
QSize CheckPictureData(std::string_view bytes, const std::string& name);
