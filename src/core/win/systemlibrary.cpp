#include "systemlibrary.h"

#include "librarysearch.h"
#include "widetext.h"

#include <map>
#include <mutex>

void RestrictLibrarySearch()
{
    // SetDefaultDllDirectories comes with the same update as the flag
    // LOAD_LIBRARY_SEARCH_SYSTEM32; where it is missing, SetDllDirectoryW("")
    // at least takes the current folder out of the search.
    using SetDefault = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto setDefault = reinterpret_cast<SetDefault>(
        reinterpret_cast<void (*)()>(kernel ? GetProcAddress(kernel, "SetDefaultDllDirectories") : nullptr));
    if (!setDefault || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32))
        SetDllDirectoryW(L"");
}

std::wstring SystemFolderFile(const wchar_t* name)
{
    std::wstring folder = GrownSystemText(
        [](wchar_t* buffer, unsigned long room) { return GetSystemDirectoryW(buffer, static_cast<UINT>(room)); });
    if (folder.empty())
        return {};
    if (folder.back() && folder.back() != L'\\')
        folder += L'\\';
    return folder + name;
}

HMODULE SystemLibrary(const wchar_t* name)
{
    static std::mutex mutex;
    static std::map<std::wstring, HMODULE> loaded;
    const std::lock_guard lock(mutex);
    const auto known = loaded.find(name);
    if (known != loaded.end())
        return known->second;
    // The flag comes with AddDllDirectory (Windows 8, or Windows 7 with
    // KB2533623); without them LoadLibraryExW fails for it
    // (ERROR_INVALID_PARAMETER), so the system is asked first.
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    static const bool searchFlags = kernel && GetProcAddress(kernel, "AddDllDirectory");
    HMODULE module = nullptr;
    if (searchFlags) {
        module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    } else {
        // The full name, the DLL's own dependencies searched from its folder.
        const std::wstring full = SystemFolderFile(name);
        if (!full.empty())
            module = LoadLibraryExW(full.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    loaded.emplace(name, module);
    return module;
}
