#include "windowsname.h"

#include "collectionfolder.h"
#include "stringlist.h"

#include <algorithm>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace {

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(InCollectionFolder(path).c_str(), &st) == 0;
}

// The entry of folder that equals component ignoring letter case; the first
// in byte order when several do, so the choice is stable.
std::string FindIgnoringCase(const std::string& folder, const std::string& component)
{
    DIR* dir = ::opendir(InCollectionFolder(folder.empty() ? "." : folder).c_str());
    if (!dir)
        return {};
    std::vector<std::string> matches;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (SameTextIgnoringCase(name, component))
            matches.emplace_back(name);
    }
    ::closedir(dir);
    if (matches.empty())
        return {};
    return *std::min_element(matches.begin(), matches.end());
}

std::vector<std::string> Split(const std::string& path, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(separator, start);
        parts.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

std::string ResolveWindowsName(const std::string& name)
{
    std::string path = name;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || Exists(path))
        return path;

    // Walk the components, keeping the ones that exist as written and
    // replacing the others by an entry that differs only in letter case.
    const bool absolute = path.front() == '/';
    const std::vector<std::string> parts = Split(path, '/');
    std::string resolved = absolute ? "/" : "";
    for (std::size_t i = absolute ? 1 : 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const bool last = i == parts.size() - 1;
        std::string next = resolved;
        if (!next.empty() && next.back() != '/')
            next += '/';
        if (part.empty() || part == "." || part == "..") {
            resolved = next + part;
            if (part.empty() && !last)
                resolved = next; // "a//b" stays a path to b
            continue;
        }
        if (!Exists(next + part)) {
            const std::string match = FindIgnoringCase(resolved, part);
            if (match.empty())
                return path;
            resolved = next + match;
        } else {
            resolved = next + part;
        }
    }
    return resolved;
}
