// On Linux text that is neither UTF-16 nor UTF-8 is read as Windows-1252.
#include "codepage.h"

unsigned EightBitCodePage()
{
    return 1252;
}

const char* EightBitCodePageName()
{
    return "Windows-1252";
}

const char* EightBitCodePageOrigin()
{
    return "as the menu reads it on Linux; on Windows it reads such text in the system's ANSI code page";
}

bool EightBitCodePageIsMultiByte()
{
    return false;
}

std::string DecodeEightBit(std::string_view bytes)
{
    return DecodeWindows1252(bytes);
}
