#include "picturefile.h"

#include "datafile.h"
#include "picturechecks.h"

FileBytes ReadPictureFile(const std::string& path)
{
    return ReadDataFile(path, MaxPictureFileBytes,
                        [&](std::string_view head, std::int64_t size) { CheckPictureHead(path, head, size); });
}
