#pragma once

#include <cstddef>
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

// The text of a system call that writes it into a buffer (GetFullPathNameW,
// GetCurrentDirectoryW and their kind): write(buffer, room) returns the
// text's length, or the room it needs (with the NUL) when the buffer is too
// short, or 0 when it fails. Empty when it fails (GetLastError tells why).
template <class Write>
std::wstring GrownSystemText(Write write)
{
    std::wstring text(260, L'\0');
    for (;;) {
        const auto length = static_cast<std::size_t>(write(text.data(), static_cast<unsigned long>(text.size())));
        if (length == 0)
            return {};
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(length);
    }
}
