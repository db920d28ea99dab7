// On Windows text that is neither UTF-16 nor UTF-8 is read in the system's
// ANSI code page, by the system, as its own "A" functions read it.
#include "codepage.h"

#include "codepagecalls_win.h"
#include "widetext.h"

#include <windows.h>

#include <climits>

unsigned SystemEightBitCodePage(const CodePageCalls& calls)
{
    const unsigned ansi = calls.ansiCodePage();
    if (ansi != CP_UTF8)
        return EightBitCodePageFor(ansi, 0);
    DWORD locale = 0;
    if (!calls.localeInfo(LOCALE_NAME_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                          reinterpret_cast<LPWSTR>(&locale), sizeof locale / sizeof(wchar_t)))
        locale = 0;
    return EightBitCodePageFor(ansi, locale);
}

unsigned EightBitCodePage()
{
    // The ANSI code page is the system's, fixed while the program runs.
    static const unsigned codePage = SystemEightBitCodePage(CodePageCalls{});
    return codePage;
}

const char* EightBitCodePageName()
{
    static const std::string name = CodePageName(EightBitCodePage());
    return name.c_str();
}

const char* EightBitCodePageOrigin()
{
    if (EightBitCodePage() != GetACP())
        return "the system locale's own code page, as the menu reads such text where the system's ANSI code page "
               "is UTF-8";
    return "this system's ANSI code page";
}

bool EightBitCodePageIsMultiByte()
{
    static const bool multiByte = [] {
        CPINFO info{};
        return GetCPInfo(EightBitCodePage(), &info) && info.MaxCharSize > 1;
    }();
    return multiByte;
}

std::string DecodeEightBit(std::string_view bytes)
{
    // Text files are at most a few megabytes: more than the system's int
    // counts is not text the menu reads.
    if (bytes.empty() || bytes.size() > INT_MAX / 2)
        return DecodeWindows1252(bytes);
    const int count = static_cast<int>(bytes.size());
    const UINT codePage = EightBitCodePage();
    const int wide = MultiByteToWideChar(codePage, 0, bytes.data(), count, nullptr, 0);
    if (wide <= 0)
        return DecodeWindows1252(bytes); // the system has no table for its own code page
    std::wstring utf16(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), count, utf16.data(), wide);
    return ToUtf8(utf16);
}
