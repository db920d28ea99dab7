#pragma once

#include <QString>

// Joins a game's folder and a file name as "folder/file" into PathBuffer,
// nothing else done to either text. A path that does not fit the buffer (more
// than 255 bytes as the file system names it) or that holds a NUL character is
// refused with an Exception, never cut: a shortened name could open or start
// a different file. PathBuffer is then left as it was.
void ComposePath(const QString& directory, const QString& file);

// The text of PathBuffer, as composed.
QString PathBufferText();
