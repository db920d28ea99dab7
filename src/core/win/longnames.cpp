#include "longnames.h"

#include "collectionfolder.h"
#include "logging.h"
#include "widetext.h"

#include <algorithm>

#include <windows.h>

namespace {

constexpr std::wstring_view LongPrefix = L"\\\\?\\";
constexpr std::wstring_view DevicePrefix = L"\\\\.\\";
constexpr std::wstring_view LongUncPrefix = L"\\\\?\\UNC\\";

bool Fits(std::wstring_view fullPath)
{
    return fullPath.size() < MAX_PATH; // with its NUL
}

std::wstring WithoutLongPrefix(std::wstring_view name)
{
    if (name.starts_with(LongUncPrefix))
        return L"\\\\" + std::wstring(name.substr(LongUncPrefix.size()));
    if (name.starts_with(LongPrefix))
        return std::wstring(name.substr(LongPrefix.size()));
    return std::wstring(name);
}

} // namespace

std::wstring FullPath(const std::wstring& name)
{
    return GrownSystemText(
        [&](wchar_t* buffer, unsigned long room) { return GetFullPathNameW(name.c_str(), room, buffer, nullptr); });
}

std::wstring CurrentFolder()
{
    return GrownSystemText([](wchar_t* buffer, unsigned long room) { return GetCurrentDirectoryW(room, buffer); });
}

std::wstring LongPathForm(std::wstring_view fullPath)
{
    std::wstring path(fullPath);
    if (Fits(path) || path.starts_with(LongPrefix) || path.starts_with(DevicePrefix))
        return path;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    if (path.starts_with(L"\\\\"))
        return std::wstring(LongUncPrefix) + path.substr(2);
    return std::wstring(LongPrefix) + path;
}

std::wstring ShortPath(const std::wstring& fullPath)
{
    const std::wstring longForm = LongPathForm(fullPath);
    return WithoutLongPrefix(GrownSystemText(
        [&](wchar_t* buffer, unsigned long room) { return GetShortPathNameW(longForm.c_str(), buffer, room); }));
}

std::optional<std::wstring> ChooseProgramName(std::wstring_view name, std::wstring_view fullPath,
                                              std::wstring_view shortPath)
{
    if (Fits(fullPath))
        return std::wstring(name);
    const std::wstring shortName = WithoutLongPrefix(shortPath);
    if (!shortName.empty() && Fits(shortName))
        return shortName;
    return std::nullopt;
}

std::optional<std::wstring> SystemFileName(std::string_view name)
{
    std::optional<std::wstring> wide = ToWideName(InCollectionFolder(std::string(name)));
    if (!wide || wide->empty())
        return wide;
    const std::wstring full = FullPath(*wide);
    if (full.empty() || Fits(full))
        return wide;
    return LongPathForm(full);
}

std::optional<std::wstring> SystemProgramName(const std::string& program)
{
    const std::optional<std::wstring> name = ToWideName(InCollectionFolder(program));
    if (!name || name->empty())
        return name;
    const std::wstring full = FullPath(*name);
    if (full.empty() || Fits(full))
        return name;
    // The name as it is, where the system takes it whatever its length (as
    // Wine does, whose process creation also stumbles over short names): the
    // file functions that are not given the long-path form find it. Windows
    // without the long-path opt-in, which the program does not make, does not.
    if (GetFileAttributesW(name->c_str()) != INVALID_FILE_ATTRIBUTES)
        return name;
    std::optional<std::wstring> chosen = ChooseProgramName(*name, full, ShortPath(full));
    if (!chosen)
        MenuLog(LogCategory::Process) << "cannot start \"" << program << "\": its full name (" << full.size()
                                      << " characters) is longer than the " << (MAX_PATH - 1)
                                      << " that starting a program allows, and the file system gives it no "
                                         "short name that is shorter";
    return chosen;
}
