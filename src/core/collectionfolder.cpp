#include "collectionfolder.h"

#include <utility>

namespace {

std::string& Folder()
{
    static std::string folder;
    return folder;
}

bool IsSeparator(char c)
{
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

} // namespace

void SetCollectionFolder(std::string folder)
{
    Folder() = std::move(folder);
}

std::string InCollectionFolder(const std::string& name)
{
    const std::string& folder = Folder();
    if (folder.empty() || name.empty())
        return name;
#ifdef _WIN32
    const auto hasDrive = [](const std::string& text) {
        return text.size() >= 2 && text[1] == ':'
               && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    };
    if (hasDrive(name))
        return name; // "C:\x", and the rare "C:x" of another drive's folder
    if (IsSeparator(name[0])) {
        // "\x": the root of the collection's drive; "\\server\x": as it is.
        if (name.size() >= 2 && IsSeparator(name[1]))
            return name;
        return hasDrive(folder) ? folder.substr(0, 2) + name : name;
    }
#else
    if (name[0] == '/')
        return name;
#endif
    return IsSeparator(folder.back()) ? folder + name : folder + '/' + name;
}
