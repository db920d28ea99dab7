#include "logoutput.h"

#include <cstdio>
#include <string>

#include <windows.h>

void WriteLogOutput(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);

    // A program without a console has nowhere to show standard error; a
    // debugger (or DebugView) shows this.
    const int size = static_cast<int>(line.size());
    const int wideSize = MultiByteToWideChar(CP_UTF8, 0, line.data(), size, nullptr, 0);
    if (wideSize <= 0)
        return;
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, line.data(), size, wide.data(), wideSize);
    OutputDebugStringW(wide.c_str());
}
