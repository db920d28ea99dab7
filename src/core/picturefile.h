#pragma once

#include "filebytes.h"

#include <string>

// Reads a picture file that the collection names (the Windows way), up to
// MaxPictureFileBytes, refusing it when its header (picturechecks.h) tells
// that it is too large or truncated before its body is read. The bytes are
// for a picture decoder, which checks the whole file again. Throws Exception
// naming path, with its kind.
FileBytes ReadPictureFile(const std::string& path);
