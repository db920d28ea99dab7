#include "process.h"

#include "win32/longnames.h"
#include "win32/text.h"

#include <new>
#include <optional>
#include <vector>

#include <windows.h>

namespace {

StartError FromLastError(DWORD code)
{
    switch (code) {
    case ERROR_INVALID_FUNCTION:
        return StartError::InvalidArgument;
    case ERROR_NOT_ENOUGH_MEMORY:
        return StartError::NotEnoughMemory;
    case ERROR_NO_PROC_SLOTS:
        return StartError::TryAgain;
    default:
        // A folder, a file that is not a program, ...
        return StartError::NotExecutable;
    }
}

std::int64_t Fail(StartError kind, StartError* error)
{
    if (error)
        *error = kind;
    return -1;
}

} // namespace

std::string ResolveProgramName(const std::string& name)
{
    return name;
}

bool ProgramFileExists(const std::string& name)
{
    const std::optional<std::wstring> wide = SystemFileName(name);
    return wide && GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ShortFileName(const std::string& name)
{
    const std::optional<std::wstring> wide = ToWideName(name);
    if (!wide)
        return name;
    wchar_t shortName[260];
    const DWORD length = GetShortPathNameW(wide->c_str(), shortName, 260);
    if (length == 0 || length >= 260)
        return name;
    return ToUtf8(std::wstring_view(shortName, length));
}

std::string CommandInterpreter()
{
    // The system's own block, which the started programs inherit; the C
    // runtime's copy of it would give ANSI bytes.
    const wchar_t* const name = L"COMSPEC";
    std::wstring value(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
        if (length == 0)
            return {};
        if (length < value.size()) {
            value.resize(length);
            return ToUtf8(value);
        }
        value.resize(length);
    }
}

std::int64_t CreateProgramProcess(const std::string& program, const std::vector<std::string>& words,
                                  StartError* error)
{
    if (error)
        *error = StartError::None;

    const std::optional<std::wstring> application = SystemProgramName(program); // short where too long
    if (!application)
        return Fail(StartError::NoSuchFile, error);

    // The words joined by exactly one blank, nothing quoted or escaped.
    // CreateProcessW may write into the command line, so it gets its own copy.
    std::vector<wchar_t> commandLine;
    try {
        std::string line;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i > 0)
                line += ' ';
            line += words[i];
        }
        const std::optional<std::wstring> wide = ToWideName(line);
        if (!wide)
            return Fail(StartError::InvalidArgument, error);
        commandLine.assign(wide->c_str(), wide->c_str() + wide->size() + 1);
    } catch (const std::bad_alloc&) {
        return Fail(StartError::NotEnoughMemory, error);
    }

    SECURITY_ATTRIBUTES security = {};
    security.nLength = sizeof security;
    security.lpSecurityDescriptor = nullptr;
    security.bInheritHandle = TRUE;

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.wShowWindow = SW_SHOWDEFAULT;

    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(application->c_str(), commandLine.data(), &security, &security, TRUE, 0, nullptr, nullptr,
                        &startup, &info))
        return Fail(FromLastError(GetLastError()), error);

    // Nobody waits for the program or asks for its exit code.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return static_cast<std::int64_t>(info.dwProcessId);
}
