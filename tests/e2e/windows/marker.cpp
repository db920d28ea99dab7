// A stand-in installer for the end-to-end tests of the Windows program: it
// records its current folder in a marker file there, the file appearing
// whole or not at all, and ends. The tests write the marker's name over the
// placeholder in markerName, so that one program serves every game. A GUI
// program, so that starting it opens no console window.
#include <windows.h>

// Not static and not const: the compiler must keep the field as it is.
extern char markerName[64];
char markerName[64] = "@E2E-MARKER-NAME@";

namespace {

bool WriteAll(HANDLE file, const char* bytes, DWORD size)
{
    DWORD written = 0;
    return WriteFile(file, bytes, size, &written, nullptr) && written == size;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    WCHAR folder[MAX_PATH * 4];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH * 4, folder);
    if (length == 0 || length >= MAX_PATH * 4)
        return 1;
    char text[MAX_PATH * 16];
    const int size = WideCharToMultiByte(CP_UTF8, 0, folder, static_cast<int>(length), text,
                                         static_cast<int>(sizeof text) - 1, nullptr, nullptr);
    if (size <= 0)
        return 1;
    text[size] = '\n';

    WCHAR name[80];
    WCHAR part[90];
    if (MultiByteToWideChar(CP_UTF8, 0, markerName, -1, name, 80) <= 0)
        return 1;
    lstrcpyW(part, name);
    lstrcatW(part, L".part");

    HANDLE file = CreateFileW(part, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    const bool ok = WriteAll(file, text, static_cast<DWORD>(size) + 1);
    CloseHandle(file);
    if (!ok || !MoveFileExW(part, name, MOVEFILE_REPLACE_EXISTING))
        return 1;
    return 0;
}
