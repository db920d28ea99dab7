/*
 * Decides on POSIX systems whether the kernel would run a file the menu starts. stat and access
 * rule out folders, special files and missing execute permission. Then the file's first 128 bytes
 * are compared with the ELF and "#!" prefixes and, failing those, with each binfmt_misc handler
 * registered under /proc, whose description HandlerTakes parses. An empty result means nothing was
 * found against starting the file.
 */
#include "executable.h"

#include "collectionfolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

constexpr const char* HandlerFolder = "/proc/sys/fs/binfmt_misc";

std::string FileHead(const std::string& file, std::size_t bytes)
{
    std::ifstream in(file, std::ios::binary);
    // The result is cut to what was actually read, so a short or unopenable file yields a shorter
    // or empty string rather than trailing zeros.
    std::string head(bytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(bytes));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

std::string FromHex(std::string_view hex)
{
    std::string bytes;
    // Each pair of hex digits becomes one byte, e.g. "7f45" gives 0x7f and 0x45. A trailing odd
    // digit is dropped, and a pair sscanf cannot read gives 0.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        unsigned value = 0;
        std::sscanf(std::string(hex.substr(i, 2)).c_str(), "%2x", &value);
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// Whether one registered handler (its description as the kernel lists it)
// takes the file.
bool HandlerTakes(const std::string& description, const std::string& file, const std::string& head)
{
    std::istringstream lines(description);
    std::string line;
    // The first line must be exactly "enabled"; a disabled handler takes nothing.
    if (!std::getline(lines, line) || line != "enabled")
        return false;
    std::size_t offset = 0;
    std::string magic, mask, extension;
    while (std::getline(lines, line)) {
        if (line.rfind("offset ", 0) == 0)
            offset = std::strtoul(line.c_str() + 7, nullptr, 10);
        else if (line.rfind("magic ", 0) == 0)
            magic = FromHex(line.substr(6));
        else if (line.rfind("mask ", 0) == 0)
            mask = FromHex(line.substr(5));
        else if (line.rfind("extension ", 0) == 0)
            extension = line.substr(10);
    }
    // A handler with an extension matches only by the end of the file name, and its magic is
    // ignored.
    if (!extension.empty())
        return file.size() >= extension.size()
               && file.compare(file.size() - extension.size(), std::string::npos, extension) == 0;
    // Only 128 bytes are read, so a magic lying past them, or starting beyond the head, never
    // matches.
    if (magic.empty() || head.size() < offset + magic.size())
        return false;
    for (std::size_t i = 0; i < magic.size(); ++i) {
        // Where the mask is shorter than the magic, the missing mask bytes act as 0xFF, so those
        // magic bytes must match exactly.
        const char m = i < mask.size() ? mask[i] : static_cast<char>(0xFF);
        if ((head[offset + i] & m) != (magic[i] & m))
            return false;
    }
    return true;
}

// Whether the system runs the file: a native program, a script, or a
// format that a handler is registered for (such as Windows programs).
bool SystemRunsFormat(const std::string& file)
{
    const std::string head = FileHead(file, 128);
    if (head.rfind("\x7f" "ELF", 0) == 0 || head.rfind("#!", 0) == 0)
        return true;
    DIR* folder = ::opendir(HandlerFolder);
    // Without the handler folder (not mounted, or no such facility), only ELF programs and scripts
    // count as runnable.
    if (!folder)
        return false;
    bool taken = false;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        // "register" and "status" are the folder's control files, not handlers.
        if (name == "." || name == ".." || name == "register" || name == "status")
            continue;
        std::ifstream in(std::string(HandlerFolder) + '/' + name);
        std::stringstream description;
        description << in.rdbuf();
        if (HandlerTakes(description.str(), file, head)) {
            taken = true;
            break;
        }
    }
    ::closedir(folder);
    return taken;
}

} // namespace

std::string NotExecutableReason(const std::string& name)
{
    // The checker reads a collection without changing into its folder.
    const std::string file = InCollectionFolder(name);
    struct stat st {};
    // stat follows symbolic links, so a link is judged by its target.
    if (::stat(file.c_str(), &st) != 0)
        return {}; // gone meanwhile: the existence test decides
    if (S_ISDIR(st.st_mode))
        return "it is a folder";
    if (!S_ISREG(st.st_mode))
        return "it is not a regular file";
    if (::access(file.c_str(), X_OK) != 0)
        return "it is not executable (no execute permission)";
    if (!SystemRunsFormat(file))
        return "this system cannot run a program of its format (no handler for it is registered)";
    return {};
}
