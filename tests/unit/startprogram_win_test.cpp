// Real starts on Windows through CreateProcessW: copies of a small recorder
// program (startrecorder_win.cpp) stand for the installers and write how
// they were started. What only Windows does is tested here;
// startprogram_starts_test.cpp runs the tests of every system on what the
// end of this file supplies.
#include "startprogram.h"

#include "commandline.h"

#include "logcapture.h"
#include "longnames.h"
#include "processcalls_win.h"
#include "realstarts.h"
#include "startcases.h"
#include "tempdir.h"
#include "widetext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

namespace {

namespace fs = std::filesystem;

// What a started recorder wrote about itself.
struct Recorded {
    std::string module;
    std::string commandLine;
    // The words read back from the command line by the system
    // (CommandLineToArgvW) and by the C runtime.
    Words argv;
    Words crtArgv;
    std::string pwd;
    std::string env;
    long long pid = -1;
};

// The recorder's bytes, built beside this test. CMake names it the POSIX way
// when it runs on Linux; Wine shows the root of that file system as Z:.
const std::string& RecorderBytes()
{
    static const std::string bytes = [] {
        std::string name = START_RECORDER;
        if (name.starts_with('/'))
            name = "Z:" + name;
        std::ifstream file(Utf8Path(name), std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }();
    return bytes;
}

template <typename Done>
bool WaitUntil(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// What became of a started process that left no marker: the recorder's exit
// codes say where it failed.
std::string ProcessState(HANDLE process)
{
    if (!process)
        return "it could not be opened (it had ended already, or never ran)";
    DWORD code = 0;
    if (!GetExitCodeProcess(process, &code))
        return "its state is unknown (error " + std::to_string(GetLastError()) + ")";
    switch (code) {
    case STILL_ACTIVE:
        return "it is still running";
    case 2:
        return "it ended without GAMEMENU_TEST_MARKER in its environment";
    case 3:
        return "it ended unable to create its marker file";
    case 4:
        return "it ended unable to write its marker file";
    case 5:
        return "it ended unable to rename its marker file";
    default:
        return "it ended with exit code " + std::to_string(code);
    }
}

// Waits for the marker that a started recorder writes. Given the process's
// id, a missing marker is reported with what became of the process.
std::optional<Recorded> WaitForMarker(const std::string& path, std::int64_t pid = -1)
{
    const HANDLE process =
        pid > 0 ? OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, static_cast<DWORD>(pid))
                : nullptr;
    // Under Wine the marker can be seen a moment before it can be opened: the
    // recorder's rename still holds it with delete access, which our read
    // does not share. So the wait is for a marker that opens.
    std::ifstream file;
    const bool appeared = WaitUntil([&] {
        if (!fs::exists(Utf8Path(path)))
            return false;
        file.open(Utf8Path(path), std::ios::binary);
        return file.is_open();
    });
    if (!appeared && pid > 0)
        ADD_FAILURE() << "process " << pid << " wrote no marker " << path << " that could be opened: "
                      << ProcessState(process);
    if (process)
        CloseHandle(process);
    if (!appeared)
        return std::nullopt;
    Recorded marker;
    std::string line;
    while (std::getline(file, line)) {
        if (line.ends_with('\r')) // from the command interpreter
            line.pop_back();
        const std::size_t split = line.find('=');
        if (split == std::string::npos)
            continue;
        const std::string key = line.substr(0, split);
        const std::string value = line.substr(split + 1);
        if (key == "module")
            marker.module = value;
        else if (key == "commandline")
            marker.commandLine = value;
        else if (key == "argv")
            marker.argv.push_back(value);
        else if (key == "crtargv")
            marker.crtArgv.push_back(value);
        else if (key == "pwd")
            marker.pwd = value;
        else if (key == "env")
            marker.env = value;
        else if (key == "pid")
            marker.pid = std::stoll(value);
    }
    return marker;
}

std::string Backslashed(std::string name)
{
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

// The program reads back every word as it was given, by the system's rules
// and by the C runtime's: its own long name (not the short form, which not
// every volume has), blanks, tabs, quotes and trailing backslashes included.
TEST_F(StartProgramTest, RunsInTheMenusFolderAndEnvironmentWithEachWordReadBack)
{
    const std::string name = "my games (demo)/Rock & Roll/a^b \xC3\x84rger \xE6\x97\xA5/set up.exe";
    AddProgram(name);
    SetVariable("GAMEMENU_TEST_VALUE", "from the menu \xE6\x97\xA5");

    const Words given = {name, "one", "two  words", "a\"b & c", "", "tab\there", "C:\\my folder\\", "\xC3\x84"};
    StartError error = StartError::TryAgain;
    const std::int64_t pid = StartProgram(name, given, &error);
    ASSERT_GT(pid, 0) << StartErrorText(error);
    EXPECT_EQ(error, StartError::None);

    const std::optional<Recorded> started = WaitForMarker(Marker(), pid);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->pid, pid);
    Words expected = given;
    expected.front() = Backslashed(name);
    EXPECT_EQ(started->argv, expected) << started->commandLine;
    EXPECT_EQ(started->crtArgv, expected) << started->commandLine;
    EXPECT_TRUE(SameFile(started->module, folder_.Absolute(name))) << started->module;
    // The menu's folder, not the installer's own one.
    EXPECT_TRUE(SameFile(started->pwd, folder_.Path())) << started->pwd;
    EXPECT_EQ(started->env, "from the menu \xE6\x97\xA5");
}

// The words the menu puts on a command line come back from the system's own
// reading of it, whatever they hold.
TEST(CommandLineWords, TheSystemReadsEachWordBack)
{
    const Words words = {"setup.exe", "", "two  words", "tab\there", "line\nbreak", "a\"b", "a\\\\\"b c",
                         "C:\\my folder\\", "a\\\\b c", "Rock&Roll^(demo)", "\xC3\x84rger \xE6\x97\xA5", "\\\"\\"};
    for (const std::string& program : {std::string("games/x/setup.exe"), std::string("my games (demo)/set up.exe"),
                                       std::string("\xC3\x84rger & co/a^b.exe")}) {
        SCOPED_TRACE(program);
        std::string line = CommandLineProgramName(program);
        for (const std::string& word : words)
            line += ' ' + CommandLineWord(word);
        int count = 0;
        wchar_t** read = CommandLineToArgvW(ToWide(line).c_str(), &count);
        ASSERT_NE(read, nullptr);
        Words back;
        for (int i = 0; i < count; ++i)
            back.push_back(ToUtf8(read[i]));
        LocalFree(read);
        Words expected = words;
        expected.insert(expected.begin(), Backslashed(program));
        EXPECT_EQ(back, expected) << line;
    }
}

// A batch file really runs through the system's command interpreter, also
// from folders whose names cmd would otherwise read as syntax.
TEST_F(StartProgramTest, RunsABatchFileThroughComspec)
{
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_GT(length, 0u);
    SetVariable("COMSPEC", ToUtf8(std::wstring_view(system, length)) + "\\cmd.exe");
    for (const char* folder : {"game", "./my games (demo)", "Rock & Roll", "a^b", "spiele/\xC3\x84rger"}) {
        SCOPED_TRACE(folder);
        fs::remove(Utf8Path(Marker()));
        const std::string name = std::string(folder) + "/setup";
        folder_.Write(name + ".bat", "@echo off\r\n"
                                    "echo module=batch %1>\"%GAMEMENU_TEST_MARKER%.tmp\"\r\n"
                                    "move /y \"%GAMEMENU_TEST_MARKER%.tmp\" \"%GAMEMENU_TEST_MARKER%\" >nul\r\n");

        StartError error = StartError::None;
        const std::int64_t pid = StartProgram(name, {name, "more"}, &error);
        ASSERT_GT(pid, 0) << StartErrorText(error);
        const std::optional<Recorded> started = WaitForMarker(Marker());
        ASSERT_TRUE(started);
        EXPECT_EQ(started->module, "batch more");
    }
}

// A batch file whose name cmd would expand starts nothing, and the log says why.
TEST_F(StartProgramTest, RefusesABatchFileNameThatCmdWouldExpand)
{
    SetVariable("COMSPEC", "C:\\windows\\system32\\cmd.exe");
    AddProgram("100%/setup.bat");
    LogCapture log(LogCategory::Process);
    StartError error = StartError::None;
    EXPECT_EQ(StartProgram("100%/setup", {"100%/setup"}, &error), -1);
    EXPECT_EQ(error, StartError::InvalidArgument);
    EXPECT_NE(log.Text().find("\"%\""), std::string::npos) << log.Text();
}

// Without COMSPEC, or with one that is no full name (which the system would
// complete from the current folder, the collection's), batch files run
// through the system's own cmd.exe, never through a cmd.exe the collection
// holds.
TEST_F(StartProgramTest, BatchFilesRunThroughTheSystemsCmdWhereComspecIsNoFullName)
{
    AddProgram("cmd.exe");
    AddProgram("game/cmd.exe");
    folder_.Write("game/setup.bat", "@echo off\r\n"
                                    "echo module=batch %1>\"%GAMEMENU_TEST_MARKER%.tmp\"\r\n"
                                    "move /y \"%GAMEMENU_TEST_MARKER%.tmp\" \"%GAMEMENU_TEST_MARKER%\" >nul\r\n");
    for (const std::optional<std::string>& comspec :
         {std::optional<std::string>(), std::optional<std::string>("cmd.exe"),
          std::optional<std::string>("game\\cmd.exe"), std::optional<std::string>("C:cmd.exe")}) {
        SCOPED_TRACE(comspec.value_or("(not set)"));
        SetVariable("COMSPEC", comspec);
        fs::remove(Utf8Path(Marker()));
        StartError error = StartError::None;
        const std::int64_t pid = StartProgram("game/setup", {"game/setup", "more"}, &error);
        ASSERT_GT(pid, 0) << StartErrorText(error);
        const std::optional<Recorded> started = WaitForMarker(Marker());
        ASSERT_TRUE(started);
        EXPECT_EQ(started->module, "batch more");
    }
}

// What CreateProcessW is given, recorded instead of made: Wine knows no
// network shares, its cmd refuses no current folder, and its system folder
// is where Windows' is.
class RecordedStartTest : public StartProgramTest {
protected:
    RecordedStartTest()
    {
        Created() = {};
        SystemProcessCalls().createProcess = &Record;
        SystemProcessCalls().systemDirectory = &FakeSystemFolder;
    }
    ~RecordedStartTest() override { SystemProcessCalls() = saved_; }

    struct Call {
        int count = 0;
        std::wstring application, commandLine;
    };
    static Call& Created()
    {
        static Call call;
        return call;
    }
    static BOOL WINAPI Record(LPCWSTR application, LPWSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                              BOOL, DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION info)
    {
        Call& call = Created();
        ++call.count;
        call.application = application ? application : L"";
        call.commandLine = commandLine ? commandLine : L"";
        // Handles that exist, for the menu to close: this process's.
        info->hProcess = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
        info->hThread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentThreadId());
        info->dwProcessId = GetCurrentProcessId();
        return TRUE;
    }
    static UINT WINAPI FakeSystemFolder(LPWSTR buffer, UINT room)
    {
        return static_cast<UINT>(Copied(L"C:\\Fake Windows\\system32", buffer, room));
    }
    static DWORD WINAPI ShareFolder(DWORD room, LPWSTR buffer)
    {
        return static_cast<DWORD>(Copied(L"\\\\server\\share\\my games", buffer, room));
    }
    static DWORD WINAPI PercentShareFolder(DWORD room, LPWSTR buffer)
    {
        return static_cast<DWORD>(Copied(L"\\\\server\\share\\100%", buffer, room));
    }
    static DWORD WINAPI DriveFolder(DWORD room, LPWSTR buffer)
    {
        return static_cast<DWORD>(Copied(L"C:\\my games", buffer, room));
    }
    // As the system's text functions answer: the length without the NUL,
    // or the room needed with it.
    static std::size_t Copied(std::wstring_view text, wchar_t* buffer, std::size_t room)
    {
        if (room <= text.size())
            return text.size() + 1;
        text.copy(buffer, text.size());
        buffer[text.size()] = L'\0';
        return text.size();
    }

private:
    ProcessCalls saved_ = SystemProcessCalls();
};

// cmd refuses a current folder on a network share and starts in the Windows
// folder instead, where the batch file's relative name finds nothing: from
// such a folder the command changes to it with pushd first. The exact
// command lines, from a drive and from a share:
TEST_F(RecordedStartTest, FromANetworkShareTheBatchFileStartsAfterPushd)
{
    SetVariable("COMSPEC", "C:\\Windows\\system32\\cmd.exe");
    AddProgram("game/set up.bat");
    struct Case {
        decltype(&GetCurrentDirectoryW) folder;
        const wchar_t* commandLine;
    };
    for (const Case& c : {
             Case{&DriveFolder, LR"(C:\Windows\system32\cmd.exe /d /v:off /s /c ""game\set up.BAT" more")"},
             Case{&ShareFolder, LR"(C:\Windows\system32\cmd.exe /d /e:on /v:off /s /c "pushd "\\server\share\my games" && "game\set up.BAT" more")"},
         }) {
        SCOPED_TRACE(ToUtf8(c.commandLine));
        Created() = {};
        SystemProcessCalls().currentDirectory = c.folder;
        StartError error = StartError::None;
        EXPECT_GT(StartProgram("game/set up", {"game/set up", "more"}, &error), 0) << StartErrorText(error);
        EXPECT_EQ(Created().count, 1);
        EXPECT_EQ(Created().application, L"C:\\Windows\\system32\\cmd.exe");
        EXPECT_EQ(Created().commandLine, c.commandLine);
    }

    // A program that is no batch file is created as from any folder: by its
    // name relative to the current folder, which the system takes on a share.
    AddProgram("game/run.exe");
    Created() = {};
    SystemProcessCalls().currentDirectory = &ShareFolder;
    StartError started = StartError::None;
    EXPECT_GT(StartProgram("game/run", {"game/run", "more"}, &started), 0) << StartErrorText(started);
    EXPECT_EQ(Created().count, 1);
    EXPECT_EQ(Created().application, L"game/run.EXE");
    EXPECT_EQ(Created().commandLine, L"game\\run more");

    // A share's folder name that cmd would expand is refused as a file's is.
    Created() = {};
    SystemProcessCalls().currentDirectory = &PercentShareFolder;
    LogCapture log(LogCategory::Process);
    StartError error = StartError::None;
    EXPECT_EQ(StartProgram("game/set up", {"game/set up"}, &error), -1);
    EXPECT_EQ(error, StartError::InvalidArgument);
    EXPECT_EQ(Created().count, 0);
    EXPECT_NE(log.Text().find("the menu's folder"), std::string::npos) << log.Text();
}

// Only a full COMSPEC is used: any other names the system folder's cmd.exe
// (GetSystemDirectoryW), whatever lies in the collection.
TEST_F(RecordedStartTest, OnlyAFullComspecIsUsed)
{
    SystemProcessCalls().currentDirectory = &DriveFolder;
    AddProgram("setup.bat");
    const std::wstring system = L"C:\\Fake Windows\\system32\\cmd.exe";
    struct Case {
        std::optional<std::string> comspec;
        std::wstring interpreter;
    };
    for (const Case& c : {Case{std::nullopt, system}, Case{"", system}, Case{"cmd.exe", system},
                          Case{"tools\\cmd.exe", system}, Case{"\\Windows\\system32\\cmd.exe", system},
                          Case{"C:cmd.exe", system}, Case{"C:\\Windows\\system32\\cmd.exe", L"C:\\Windows\\system32\\cmd.exe"},
                          Case{"D:/tools/cmd.exe", L"D:/tools/cmd.exe"},
                          Case{"\\\\server\\tools\\cmd.exe", L"\\\\server\\tools\\cmd.exe"}}) {
        SCOPED_TRACE(c.comspec.value_or("(not set)"));
        SetVariable("COMSPEC", c.comspec);
        Created() = {};
        StartError error = StartError::None;
        EXPECT_GT(StartProgram("setup", {"setup"}, &error), 0) << StartErrorText(error);
        EXPECT_EQ(Created().application, c.interpreter);
        // On the command line with backslashes, quoted where it needs it.
        std::wstring word = c.interpreter;
        std::replace(word.begin(), word.end(), L'/', L'\\');
        EXPECT_TRUE(Created().commandLine.starts_with(ToWide(WindowsCommandLineWord(ToUtf8(word))) + L" /d /v:off /s /c "))
            << ToUtf8(Created().commandLine);
    }
}

// Windows refuses to create a program that needs administrator rights
// (ERROR_ELEVATION_REQUIRED, 740); Wine never does, so the refusal is made here.
class ElevationTest : public StartProgramTest {
protected:
    ElevationTest() { SystemProcessCalls().createProcess = &RefuseForWantOfRights; }
    ~ElevationTest() override { SystemProcessCalls() = saved_; }

    static BOOL WINAPI RefuseForWantOfRights(LPCWSTR, LPWSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                                             DWORD, LPVOID, LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION)
    {
        SetLastError(740);
        return FALSE;
    }

    // What the shell was asked, and what it answers.
    struct ShellCall {
        int count = 0;
        std::wstring verb, file, parameters, directory;
        HWND owner = nullptr;
        ULONG mask = 0;
        int show = 0;
        DWORD answer = ERROR_SUCCESS; // an error to fail with, or success
    };
    static ShellCall& Shell()
    {
        static ShellCall call;
        return call;
    }
    static BOOL WINAPI RecordShellExecute(SHELLEXECUTEINFOW* info)
    {
        ShellCall& call = Shell();
        ++call.count;
        const auto text = [](const wchar_t* value) { return std::wstring(value ? value : L""); };
        call.verb = text(info->lpVerb);
        call.file = text(info->lpFile);
        call.parameters = text(info->lpParameters);
        call.directory = text(info->lpDirectory);
        call.owner = info->hwnd;
        call.mask = info->fMask;
        call.show = info->nShow;
        if (call.answer != ERROR_SUCCESS) {
            SetLastError(call.answer);
            return FALSE;
        }
        // A handle of a process that exists: this one's.
        info->hProcess = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
        return TRUE;
    }

    // Every drive maps a network share, \\server\share.
    static UINT WINAPI RemoteDrive(LPCWSTR) { return DRIVE_REMOTE; }
    static DWORD WINAPI ShareName(LPCWSTR local, DWORD level, LPVOID buffer, LPDWORD size)
    {
        if (level != UNIVERSAL_NAME_INFO_LEVEL)
            return ERROR_INVALID_LEVEL;
        const std::wstring name = L"\\\\server\\share" + std::wstring(local + 2);
        const DWORD needed = static_cast<DWORD>(sizeof(UNIVERSAL_NAME_INFOW) + (name.size() + 1) * sizeof(wchar_t));
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        auto* info = static_cast<UNIVERSAL_NAME_INFOW*>(buffer);
        info->lpUniversalName = reinterpret_cast<wchar_t*>(info + 1);
        name.copy(info->lpUniversalName, name.size());
        info->lpUniversalName[name.size()] = L'\0';
        return NO_ERROR;
    }
    static DWORD WINAPI UnknownShare(LPCWSTR, DWORD, LPVOID, LPDWORD) { return ERROR_NOT_CONNECTED; }

private:
    ProcessCalls saved_ = SystemProcessCalls();
};

// The program is handed to the shell as Explorer would start it: its full
// name, the same words after the first, the menu's folder; the shell asks
// the user and reports errors through us, not in boxes of its own.
TEST_F(ElevationTest, TheShellIsAskedToStartTheProgram)
{
    Shell() = {};
    SystemProcessCalls().shellExecute = &RecordShellExecute;
    AddProgram("my games/set up.exe");
    LogCapture log(LogCategory::Process);

    StartError error = StartError::TryAgain;
    const std::int64_t pid = StartProgram("my games/set up.exe", {"my games/set up.exe", "one", "two  words"}, &error);
    EXPECT_EQ(error, StartError::None);
    EXPECT_EQ(pid, static_cast<std::int64_t>(GetCurrentProcessId()));

    const ShellCall& call = Shell();
    EXPECT_EQ(call.count, 1);
    EXPECT_EQ(call.verb, L"open");
    EXPECT_TRUE(SameFile(ToUtf8(call.file), folder_.Absolute("my games/set up.exe"))) << ToUtf8(call.file);
    EXPECT_EQ(call.file.find(L'/'), std::wstring::npos) << ToUtf8(call.file);
    EXPECT_EQ(call.parameters, L"one \"two  words\"");
    EXPECT_TRUE(SameFile(ToUtf8(call.directory), folder_.Path())) << ToUtf8(call.directory);
    EXPECT_EQ(call.owner, GetActiveWindow());
    EXPECT_EQ(call.mask & (SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI),
              static_cast<ULONG>(SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI));
    EXPECT_EQ(call.show, SW_SHOWNORMAL);
    EXPECT_NE(log.Text().find("administrator rights"), std::string::npos) << log.Text();
}

// An elevated program does not see the user's drive letters: from a drive
// that maps a network share, the shell is given the share's own names.
TEST_F(ElevationTest, FromAMappedDriveTheShellIsGivenTheSharesNames)
{
    SystemProcessCalls().shellExecute = &RecordShellExecute;
    SystemProcessCalls().driveType = &RemoteDrive;
    AddProgram("my games/setup.exe");
    const std::wstring program = FullPath(ToWide(folder_.Absolute("my games/setup.exe")));
    const std::wstring folder = FullPath(ToWide(folder_.Path()));
    ASSERT_EQ(program.substr(1, 2), L":\\");

    SystemProcessCalls().universalName = &ShareName;
    Shell() = {};
    StartError error = StartError::None;
    EXPECT_GT(StartProgram("my games/setup.exe", {"my games/setup.exe"}, &error), 0) << StartErrorText(error);
    EXPECT_EQ(Shell().file, L"\\\\server\\share" + program.substr(2));
    EXPECT_EQ(Shell().directory, L"\\\\server\\share" + folder.substr(2));

    // Where the system cannot tell the share, the drive letter stays, and
    // the log says so.
    SystemProcessCalls().universalName = &UnknownShare;
    Shell() = {};
    LogCapture log(LogCategory::Process);
    EXPECT_GT(StartProgram("my games/setup.exe", {"my games/setup.exe"}, &error), 0) << StartErrorText(error);
    EXPECT_EQ(Shell().file, program);
    EXPECT_NE(log.Text().find("network share"), std::string::npos) << log.Text();
}

// A user who says no starts nothing, and the log says so; any other failure
// of the shell is logged with the system's code and text.
TEST_F(ElevationTest, ARefusalOrAFailureOfTheShellStartsNothing)
{
    SystemProcessCalls().shellExecute = &RecordShellExecute;
    AddProgram("setup.exe");
    struct Case {
        DWORD answer;
        StartError error;
        const char* logged;
    };
    for (const Case& c : {Case{ERROR_CANCELLED, StartError::Refused, "did not allow"},
                          Case{ERROR_FILE_NOT_FOUND, StartError::NotExecutable, "ShellExecuteExW failed: error 2"}}) {
        SCOPED_TRACE(c.answer);
        Shell() = {};
        Shell().answer = c.answer;
        LogCapture log(LogCategory::Process);
        StartError error = StartError::None;
        EXPECT_EQ(StartProgram("setup.exe", {"setup.exe"}, &error), -1);
        EXPECT_EQ(error, c.error);
        EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
    }
}

// Through the real shell, the program starts in the menu's folder.
TEST_F(ElevationTest, TheRealShellStartsTheProgramInTheMenusFolder)
{
    AddProgram("my games/set up.exe");
    StartError error = StartError::None;
    const std::int64_t pid = StartProgram("my games/set up.exe", {"my games/set up.exe", "more"}, &error);
    ASSERT_GT(pid, 0) << StartErrorText(error);
    const std::optional<Recorded> started = WaitForMarker(Marker(), pid);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->pid, pid);
    EXPECT_TRUE(SameFile(started->module, folder_.Absolute("my games/set up.exe"))) << started->module;
    EXPECT_TRUE(SameFile(started->pwd, folder_.Path())) << started->pwd;
    EXPECT_TRUE(started->commandLine.ends_with(" more")) << started->commandLine;
}

// Every other failed start is logged with the system's own code and text.
TEST_F(StartProgramTest, AFailedStartLogsTheSystemsError)
{
    folder_.Write("setup.exe", "not a program");
    LogCapture log(LogCategory::Process);
    StartError error = StartError::None;
    EXPECT_EQ(StartProgram("setup.exe", {"setup.exe"}, &error), -1);
    EXPECT_EQ(error, StartError::NotExecutable);
    EXPECT_NE(log.Text().find("CreateProcessW failed: error "), std::string::npos) << log.Text();
}

} // namespace

// For the tests of every system.

std::optional<std::string> Variable(const std::string& name)
{
    const std::wstring wide = ToWide(name);
    const DWORD size = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    if (size == 0)
        return std::nullopt;
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(wide.c_str(), value.data(), size);
    value.resize(length);
    return ToUtf8(value);
}

void SetVariable(const std::string& name, const std::optional<std::string>& value)
{
    SetEnvironmentVariableW(ToWide(name).c_str(), value ? ToWide(*value).c_str() : nullptr);
}

std::optional<Started> WaitForStart(const std::string& marker, std::int64_t pid)
{
    const std::optional<Recorded> recorded = WaitForMarker(marker, pid);
    if (!recorded)
        return std::nullopt;
    return Started{recorded->module, recorded->argv, recorded->crtArgv, recorded->commandLine, recorded->pid};
}

void MakeEntry(const TempDir& folder, const Entry& entry, const std::string&)
{
    switch (entry.kind) {
    case Kind::Program:
        folder.Write(entry.path, RecorderBytes());
        break;
    case Kind::NoFormat:
        folder.Write(entry.path, std::string("MZ\x90\0\x03\0\0\0", 8));
        break;
    case Kind::Folder:
        folder.MakeFolder(entry.path);
        break;
    case Kind::Plain:
        ADD_FAILURE() << "Windows files have no execute permission to leave out";
        break;
    }
}

std::string InstallInterpreter(const TempDir& folder, const std::string&)
{
    const std::string interpreter = folder.Absolute("interpreter folder/interpreter.exe");
    folder.Write("interpreter folder/interpreter.exe", RecorderBytes());
    SetVariable("COMSPEC", interpreter);
    return interpreter;
}

// A program reads back its name (with backslashes) and the words after it.
Words ReadBack(const Words& given)
{
    Words words = given;
    words.front() = Backslashed(words.front());
    return words;
}

// The interpreter gets exactly "INTERPRETER /d /v:off /s /c ""batch file" more"":
// the batch file with backslashes, quoted for "cmd /s /c".
void ExpectBatchFileGiven(const Started& started, const std::string& interpreter, const std::string& batchFile)
{
    EXPECT_EQ(started.commandLine,
              '"' + Backslashed(interpreter) + "\" /d /v:off /s /c \"\"" + Backslashed(batchFile) + "\" more\"");
}

// The log names the name as given with the extension found; text reaches
// the system as UTF-16, so an argument that is not UTF-8 cannot.
const StartSystem& ThisSystem()
{
    static const StartSystem system{';', "GAME\\setup.EXE",
                                    {std::string("a") + '\0' + "b", std::string("a\xFF" "b")}};
    return system;
}

void StartProgramTest::AddProgram(const std::string& relative) const
{
    folder_.Write(relative, RecorderBytes());
}
