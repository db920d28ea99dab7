#include "logoutput.h"

#include "widetext.h"

#include <cstdio>
#include <string>

#include <windows.h>

void WriteLogOutput(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);

    // A program without a console has nowhere to show standard error; a
    // debugger (or DebugView) shows this.
    const std::wstring wide = ToWide(line);
    if (wide.empty())
        return;
    OutputDebugStringW(wide.c_str());
}
