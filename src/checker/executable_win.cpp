// What CreateProcessW, which the menu starts programs with, would refuse. It
// is given the file itself (never a batch file: those start through COMSPEC),
// so whatever its extension the file must be a Windows program: an MZ header
// whose e_lfanew leads to a PE signature. An MZ file without one is a DOS
// program, which the 64-bit Windows cannot start. A file that cannot be
// opened for reading cannot be started either.
#include "executable.h"

#include "bytes.h"
#include "longnames.h"
#include "widetext.h"

#include <cstdint>
#include <optional>

#include <windows.h>

namespace {

constexpr DWORD HeadBytes = 64; // the MZ header, up to e_lfanew

std::string SystemReason(DWORD code)
{
    const std::string reason = SystemMessageText(code);
    return reason.empty() ? "system error " + std::to_string(code) : reason;
}

// The reason the file's first bytes are not those of a Windows program.
std::string NotAProgramReason(const std::string& head, HANDLE file)
{
    if (head.size() < 64 || head.compare(0, 2, "MZ") != 0)
        return "it is not a Windows program (no \"MZ\" header)";
    const std::uint32_t peOffset = LittleEndian32(head, 0x3C);
    std::string signature(4, '\0');
    LARGE_INTEGER at{};
    at.QuadPart = peOffset;
    DWORD read = 0;
    if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN) || !ReadFile(file, signature.data(), 4, &read, nullptr)
        || read != 4 || signature != std::string("PE\0\0", 4))
        return "it is a DOS program, not a Windows one (no \"PE\" header): 64-bit Windows cannot start it";
    return {};
}

} // namespace

std::string NotExecutableReason(const std::string& file)
{
    const std::optional<std::wstring> name = SystemFileName(file);
    if (!name)
        return "its name cannot be given to the system";
    const DWORD attributes = GetFileAttributesW(name->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {}; // gone meanwhile: the existence test decides
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return "it is a folder";
    HANDLE handle = CreateFileW(name->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return "it cannot be read: " + SystemReason(GetLastError());
    std::string head(HeadBytes, '\0');
    DWORD read = 0;
    const bool readable = ReadFile(handle, head.data(), HeadBytes, &read, nullptr) != FALSE;
    const DWORD readError = GetLastError();
    head.resize(readable ? read : 0);
    const std::string reason = readable ? NotAProgramReason(head, handle) : "it cannot be read: " + SystemReason(readError);
    CloseHandle(handle);
    return reason;
}
