#pragma once

#include <QFile>
#include <QString>

// Opens for reading a file that the collection names (the Windows way, see
// ResolveWindowsName). Only regular files are opened: reading a folder, a
// named pipe or a device could fail oddly, block for ever or never end.
// Throws Exception naming the file as the caller gave it and the cause.
void OpenDataFile(QFile& file, const QString& path);
