#include "startfacts.h"

#include "widetext.h"

#include <windows.h>
#include <shellapi.h>

namespace {

// The arguments as UTF-8. Windows passes main() its command line in the
// code page of the moment, which cannot hold every file name: it is read
// as the UTF-16 the system keeps.
std::vector<std::string> Arguments()
{
    std::vector<std::string> arguments;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments.push_back(ToUtf8(wide[i]));
        LocalFree(wide);
    }
    return arguments;
}

// Two places are enough to tell one process from more: with too few the
// call returns the number it needs.
unsigned ConsoleProcesses()
{
    DWORD processes[2] = {};
    return GetConsoleProcessList(processes, 2);
}

bool IsConsole(DWORD stream)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream), &mode) != FALSE;
}

std::string ProgramFolder()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            return {};
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2); // cut short: it says no more
    }
    const std::size_t separator = name.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::string() : ToUtf8(name.substr(0, separator));
}

} // namespace

StartFacts ThisStart(int, char**)
{
    StartFacts facts;
    facts.consoleProcesses = ConsoleProcesses();
    // A console without a window (a service or a build machine may make
    // one) or with redirected input has no one to press a key.
    facts.consoleIsInteractive = IsConsole(STD_INPUT_HANDLE) && IsConsole(STD_OUTPUT_HANDLE) && GetConsoleWindow();
    facts.arguments = Arguments();
    facts.programFolder = ProgramFolder();
    return facts;
}

void DiscardPressedKeys()
{
    FlushConsoleInputBuffer(GetStdHandle(STD_INPUT_HANDLE));
}

void WaitForKey()
{
    INPUT_RECORD record{};
    DWORD read = 0;
    while (ReadConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &record, 1, &read) && read == 1) {
        if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown)
            return;
    }
}
