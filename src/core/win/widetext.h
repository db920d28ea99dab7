#pragma once

#include <optional>
#include <string>
#include <string_view>

// The one place where the Windows code turns the menu's UTF-8 into the UTF-16
// of the system's W functions and back.

// UTF-16 for text; a byte that is not valid UTF-8 becomes U+FFFD.
std::wstring ToWide(std::string_view utf8);

// UTF-8 for the system's text; a lone surrogate becomes U+FFFD.
std::string ToUtf8(std::wstring_view utf16);

// UTF-16 for a name given to the system, or nothing when the name holds a NUL
// or is not valid UTF-8: it would reach the system cut short or altered, and
// could name another file.
std::optional<std::wstring> ToWideName(std::string_view utf8);

// The system's own text for an error code (GetLastError), without the full
// stop and line break it ends with; empty when the system has none.
std::string SystemMessageText(unsigned long code);
