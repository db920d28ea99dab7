#include "filereader.h"

#include "collectionfolder.h"
#include "utf8path.h"

#include <fstream>
#include <memory>

std::optional<FileReader> OpenFileReader(const std::string& file)
{
    auto stream = std::make_shared<std::ifstream>(Utf8Path(InCollectionFolder(file)), std::ios::binary);
    if (!*stream)
        return std::nullopt;
    return FileReader([stream](std::uint64_t offset, std::size_t size) {
        std::string bytes;
        stream->clear();
        stream->seekg(static_cast<std::streamoff>(offset));
        if (!*stream)
            return bytes;
        bytes.resize(size);
        stream->read(bytes.data(), static_cast<std::streamsize>(size));
        bytes.resize(static_cast<std::size_t>(stream->gcount()));
        return bytes;
    });
}
