#include "process.h"

#include "commandline.h"
#include "logging.h"
#include "processcalls_win.h"
#include "longnames.h"
#include "systemlibrary.h"
#include "widetext.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include <windows.h>

#include <objbase.h>

namespace {

// Not in mingw-w64's headers: a program that asks for administrator rights,
// or that Windows takes for an installer, cannot be created directly.
constexpr DWORD kElevationRequired = 740;

// The characters a command line may hold, without its ending NUL.
constexpr std::size_t kLongestCommandLine = 32766;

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

// The words from the first given on, joined by exactly one blank, nothing
// quoted or escaped: the command line as the menu gives it.
std::string JoinedWords(const std::vector<std::string>& words, std::size_t first)
{
    std::string line;
    for (std::size_t i = first; i < words.size(); ++i) {
        if (i > first)
            line += ' ';
        line += words[i];
    }
    return line;
}

// "error 740 (The requested operation requires elevation.)", for the log.
std::string SystemErrorText(DWORD code)
{
    std::string text = "error " + std::to_string(code);
    wchar_t* message = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    if (message) {
        std::wstring_view view(message, length);
        while (!view.empty() && (view.back() == L'\r' || view.back() == L'\n' || view.back() == L' '))
            view.remove_suffix(1);
        if (!view.empty())
            text += " (" + ToUtf8(view) + ')';
        LocalFree(message);
    }
    return text;
}

std::int64_t FailWithSystemError(const char* call, DWORD code, StartError* error)
{
    MenuLog(LogCategory::Process) << call << " failed: " << SystemErrorText(code);
    return FailedStart(FromLastError(code), error);
}

// Starts a program that needs administrator rights as Explorer does: Windows
// asks the user (owned by the menu's window), then starts it in the menu's
// folder with the same words after the first.
std::int64_t StartElevated(const std::wstring& application, const std::vector<std::string>& words,
                           StartError* error)
{
    const std::optional<std::wstring> wideParameters = ToWideName(JoinedWords(words, 1));
    if (!wideParameters)
        return FailedStart(StartError::InvalidArgument, error);
    // An elevated program does not see the user's drive letters: a folder
    // on a mapped network drive is given by the share's own name.
    const std::wstring folder = NetworkShareName(CurrentFolder());

    // The shell wants a full name with backslashes.
    const std::wstring fullName = FullPath(application);
    if (fullName.empty())
        return FailWithSystemError("GetFullPathNameW", GetLastError(), error);
    const std::wstring file = NetworkShareName(fullName);

    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.hwnd = GetActiveWindow();
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.lpParameters = wideParameters->empty() ? nullptr : wideParameters->c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    MenuLog(LogCategory::Process) << "the program needs administrator rights: Windows asks the user";
    // The shell may hand the start to extensions that need COM.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const BOOL started = SystemProcessCalls().shellExecute(&info);
    const DWORD code = started ? ERROR_SUCCESS : GetLastError();
    if (SUCCEEDED(com))
        CoUninitialize();
    if (!started) {
        if (code == ERROR_CANCELLED) {
            MenuLog(LogCategory::Process) << "the user did not allow the program to run with administrator rights";
            return FailedStart(StartError::Refused, error);
        }
        return FailWithSystemError("ShellExecuteExW", code, error);
    }
    // Nobody waits for the program or asks for its exit code.
    DWORD pid = 0;
    if (info.hProcess) {
        pid = GetProcessId(info.hProcess);
        CloseHandle(info.hProcess);
    }
    return static_cast<std::int64_t>(pid);
}

} // namespace

ProcessCalls& SystemProcessCalls()
{
    static ProcessCalls calls;
    return calls;
}

DWORD WINAPI SystemUniversalName(LPCWSTR localPath, DWORD infoLevel, LPVOID buffer, LPDWORD bufferSize)
{
    // mpr.dll is not one of the KnownDLLs: from the system folder only.
    static const auto function =
        SystemFunction<decltype(&WNetGetUniversalNameW)>(L"mpr.dll", "WNetGetUniversalNameW");
    return function ? function(localPath, infoLevel, buffer, bufferSize) : ERROR_NOT_SUPPORTED;
}

std::wstring NetworkShareName(const std::wstring& fullPath)
{
    const bool onDriveLetter = fullPath.size() >= 3 && fullPath[1] == L':' && fullPath[2] == L'\\';
    if (!onDriveLetter)
        return fullPath;
    const std::wstring root = fullPath.substr(0, 3);
    if (SystemProcessCalls().driveType(root.c_str()) != DRIVE_REMOTE)
        return fullPath;
    std::vector<unsigned char> buffer(1024);
    for (int attempt = 0; attempt < 2; ++attempt) {
        DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD result =
            SystemProcessCalls().universalName(fullPath.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buffer.data(), &size);
        if (result == ERROR_MORE_DATA && size > buffer.size()) {
            buffer.resize(size);
            continue;
        }
        if (result != NO_ERROR)
            break;
        const auto* info = reinterpret_cast<const UNIVERSAL_NAME_INFOW*>(buffer.data());
        if (info->lpUniversalName && *info->lpUniversalName)
            return info->lpUniversalName;
        break;
    }
    MenuLog(LogCategory::Process) << "the network share behind \"" << ToUtf8(root)
                                  << "\" is unknown: the program is given the drive letter";
    return fullPath;
}

std::string ResolveProgramName(const std::string& name)
{
    return name;
}

bool ProgramFileExists(const std::string& name)
{
    const std::optional<std::wstring> wide = SystemFileName(name);
    return wide && GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string CommandLineProgramName(const std::string& name)
{
    std::string backslashed = name;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    const std::string word = WindowsCommandLineWord(backslashed);
    // Only a name that takes half of the longest command line (an absurd
    // COMSPEC, say) goes in its short form: short names are not there on
    // every volume, and a program may read its own name back.
    if (ToWide(word).size() <= kLongestCommandLine / 2)
        return word;
    const std::optional<std::wstring> wide = ToWideName(backslashed);
    const std::wstring shortName = wide ? ShortPath(FullPath(*wide)) : std::wstring();
    if (shortName.empty() || shortName.size() >= ToWide(word).size())
        return word;
    return WindowsCommandLineWord(ToUtf8(shortName));
}

std::string CommandLineWord(const std::string& word)
{
    return WindowsCommandLineWord(word);
}

std::string CommandInterpreter()
{
    // The system's own block, which the started programs inherit; the C
    // runtime's copy of it would give ANSI bytes.
    const std::wstring comspec = GrownSystemText([](wchar_t* buffer, unsigned long room) {
        return GetEnvironmentVariableW(L"COMSPEC", buffer, room);
    });
    // A full name: a drive and a separator, or a network share. "cmd.exe",
    // "\cmd.exe" or "C:cmd.exe" would be completed from the current folder.
    const bool onDrive = comspec.size() > 3 && comspec[1] == L':' && (comspec[2] == L'\\' || comspec[2] == L'/');
    const bool onShare = comspec.size() > 2 && (comspec[0] == L'\\' || comspec[0] == L'/')
                         && (comspec[1] == L'\\' || comspec[1] == L'/');
    if (onDrive || onShare)
        return ToUtf8(comspec);
    const std::wstring system = GrownSystemText([](wchar_t* buffer, unsigned long room) {
        return SystemProcessCalls().systemDirectory(buffer, room);
    });
    if (system.empty())
        return {};
    if (!comspec.empty())
        MenuLog(LogCategory::Process) << "COMSPEC (\"" << ToUtf8(comspec)
                                      << "\") is not a full name: batch files run through the system's cmd.exe";
    return ToUtf8(system + L"\\cmd.exe");
}

std::string MenuFolder()
{
    return ToUtf8(GrownSystemText([](wchar_t* buffer, unsigned long room) {
        return SystemProcessCalls().currentDirectory(room, buffer);
    }));
}

bool WindowsProgramsNeedARunner()
{
    return false;
}

std::string WindowsProgramRunner()
{
    return {};
}

std::int64_t CreateProgramProcess(const std::string& program, const std::vector<std::string>& words,
                                  StartError* error)
{
    if (error)
        *error = StartError::None;

    const std::optional<std::wstring> application = SystemProgramName(program); // short where too long
    if (!application)
        return FailedStart(StartError::NoSuchFile, error);

    // CreateProcessW may write into the command line, so it gets its own copy.
    std::vector<wchar_t> commandLine;
    try {
        const std::optional<std::wstring> wide = ToWideName(JoinedWords(words, 0));
        if (!wide)
            return FailedStart(StartError::InvalidArgument, error);
        commandLine.assign(wide->c_str(), wide->c_str() + wide->size() + 1);
    } catch (const std::bad_alloc&) {
        return FailedStart(StartError::NotEnoughMemory, error);
    }

    SECURITY_ATTRIBUTES security = {};
    security.nLength = sizeof security;
    security.lpSecurityDescriptor = nullptr;
    security.bInheritHandle = TRUE;

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.wShowWindow = SW_SHOWDEFAULT;

    PROCESS_INFORMATION info = {};
    if (!SystemProcessCalls().createProcess(application->c_str(), commandLine.data(), &security, &security, TRUE, 0,
                                            nullptr, nullptr, &startup, &info)) {
        const DWORD code = GetLastError();
        if (code == kElevationRequired) {
            try {
                return StartElevated(*application, words, error);
            } catch (const std::bad_alloc&) {
                return FailedStart(StartError::NotEnoughMemory, error);
            }
        }
        return FailWithSystemError("CreateProcessW", code, error);
    }

    // Nobody waits for the program or asks for its exit code.
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return static_cast<std::int64_t>(info.dwProcessId);
}
