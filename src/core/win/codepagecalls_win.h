#pragma once

#include <windows.h>

// The system calls that tell the 8-bit code page, which tests replace: Wine
// cannot make UTF-8 the ANSI code page.
struct CodePageCalls {
    decltype(&GetACP) ansiCodePage = &GetACP;
    decltype(&GetLocaleInfoEx) localeInfo = &GetLocaleInfoEx;
};

// The 8-bit code page those calls give (EightBitCodePageFor): GetACP, and
// where that is UTF-8, LOCALE_IDEFAULTANSICODEPAGE of the system default
// locale (LOCALE_NAME_SYSTEM_DEFAULT), 0 when the system does not say.
unsigned SystemEightBitCodePage(const CodePageCalls& calls);
