#pragma once

#include <string>
#include <string_view>

// The 8-bit code page in which a text file is read when it is neither UTF-16
// with a byte-order mark nor valid UTF-8: the one part of text decoding that
// differs by system. On Linux it is Windows-1252, the code page of most files
// the menu was made for; on Windows the system's ANSI code page (GetACP), in
// which the system's own "A" functions read such text (a Cyrillic Windows
// reads 1251, a Japanese one 932).

// Its number: 1252 on Linux, GetACP() on Windows.
unsigned EightBitCodePage();

// Its name, for reports: "Windows-1252", "Windows-1251", "Shift_JIS (code
// page 932)", ..., else "code page N".
const char* EightBitCodePageName();

// Where the code page comes from, for reports: "this system's ANSI code
// page" on Windows; on Linux, that it is Linux's choice and what Windows
// does instead.
const char* EightBitCodePageOrigin();

// Whether a character of it may take two bytes, the second of which may be
// an ASCII byte such as "[" or "]" (932, 936, 949, 950): text in it is then
// decoded whole before it is split at such bytes.
bool EightBitCodePageIsMultiByte();

// bytes, read in the code page, as UTF-8.
std::string DecodeEightBit(std::string_view bytes);

// Windows-1252 to UTF-8, portable: what DecodeEightBit is on Linux. The five
// bytes the code page leaves undefined become the C1 controls of the same
// value, as Windows itself converts them.
std::string DecodeWindows1252(std::string_view bytes);

// The 8-bit code page for a system whose ANSI code page is ansiCodePage and
// whose system locale's own ANSI code page is localeCodePage (0 where the
// locale has none): the ANSI code page, but where that is UTF-8 (65001,
// Windows' "use Unicode UTF-8" setting) the locale's, in which the user's
// older files were written (a Russian user's in 1251), and Windows-1252
// where that is UTF-8 or missing too: text that is not valid UTF-8 is then
// read as it was written rather than lost to replacement characters.
unsigned EightBitCodePageFor(unsigned ansiCodePage, unsigned localeCodePage);

// The name EightBitCodePageName gives to a code page's number.
std::string CodePageName(unsigned codePage);
