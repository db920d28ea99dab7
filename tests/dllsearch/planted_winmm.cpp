// A stand-in for the winmm.dll that a collection's folder may hold (old
// games carry such wrappers): when loaded, its DllMain writes
// "planted-dll-loaded.txt" beside it. It exports nothing: a program that
// imported winmm from its own folder would not even start.
#include <windows.h>

#include <string>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    std::wstring name(32768, L'\0');
    const DWORD length = GetModuleFileNameW(instance, name.data(), static_cast<DWORD>(name.size()));
    name.resize(length);
    name.resize(name.find_last_of(L"\\/") + 1);
    name += L"planted-dll-loaded.txt";
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, "loaded\n", 7, &written, nullptr);
        CloseHandle(file);
    }
    return TRUE;
}
