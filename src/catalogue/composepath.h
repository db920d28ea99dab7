#pragma once

#include <string>

// Joins a game's folder and a file name as "folder/file" into PathBuffer,
// nothing else done to either text. A path that does not fit the buffer (more
// than 255 bytes of UTF-8) or that holds a NUL character is refused with an
// Exception, never cut: a shortened name could open or start a different
// file. PathBuffer is then left as it was.
void ComposePath(const std::string& directory, const std::string& file);

// The text of PathBuffer, as composed.
std::string PathBufferText();
