// Stands for an installer in the tests of real starts on Windows: writes how
// it was started (its own file, command line, the words the system and the C
// runtime read from it, current folder, one environment variable, process
// id) as UTF-8 lines to the file that GAMEMENU_TEST_MARKER names, whole or
// not at all.
#include "widetext.h"

#include <string>

#include <windows.h>

#include <shellapi.h>

namespace {

std::wstring Variable(const wchar_t* name)
{
    std::wstring value(32768, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    value.resize(length < value.size() ? length : 0);
    return value;
}

void AddLine(std::string& text, const char* key, std::wstring_view value)
{
    text += key;
    text += '=';
    text += ToUtf8(value);
    text += '\n';
}

} // namespace

// Built with -municode: the C runtime's own reading of the command line.
int wmain(int argc, wchar_t** argv)
{
    const std::wstring marker = Variable(L"GAMEMENU_TEST_MARKER");
    if (marker.empty())
        return 2;

    wchar_t module[32768];
    const DWORD moduleLength = GetModuleFileNameW(nullptr, module, 32768);
    wchar_t folder[32768];
    const DWORD folderLength = GetCurrentDirectoryW(32768, folder);

    std::string text;
    AddLine(text, "module", std::wstring_view(module, moduleLength));
    AddLine(text, "commandline", GetCommandLineW());
    int count = 0;
    if (wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            AddLine(text, "argv", words[i]);
        LocalFree(words);
    }
    for (int i = 0; i < argc; ++i)
        AddLine(text, "crtargv", argv[i]);
    AddLine(text, "pwd", std::wstring_view(folder, folderLength));
    AddLine(text, "env", Variable(L"GAMEMENU_TEST_VALUE"));
    AddLine(text, "pid", std::to_wstring(GetCurrentProcessId()));

    const std::wstring temporary = marker + L".tmp";
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    if (!wrote || written != text.size())
        return 4;
    return MoveFileExW(temporary.c_str(), marker.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 5;
}
