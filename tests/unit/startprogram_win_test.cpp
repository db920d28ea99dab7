// Real starts on Windows through CreateProcessW: copies of a small recorder
// program (startrecorder_win.cpp) stand for the installers and write how
// they were started.
#include "startprogram.h"

#include "logcapture.h"
#include "startcases.h"
#include "tempdir.h"
#include "win32/text.h"

#include <gtest/gtest.h>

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
using Words = std::vector<std::string>;

// What a started recorder wrote about itself.
struct Recorded {
    std::string module;
    std::string commandLine;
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

// Keeps an environment variable as it was around a test.
class SavedVariable {
public:
    explicit SavedVariable(std::string name) : name_(std::move(name)), value_(Variable(name_)) {}
    ~SavedVariable() { SetVariable(name_, value_); }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> value_;
};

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

std::optional<Recorded> WaitForMarker(const std::string& path)
{
    if (!WaitUntil([&] { return fs::exists(Utf8Path(path)); }))
        return std::nullopt;
    std::ifstream file(Utf8Path(path), std::ios::binary);
    if (!file)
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
        else if (key == "pwd")
            marker.pwd = value;
        else if (key == "env")
            marker.env = value;
        else if (key == "pid")
            marker.pid = std::stoll(value);
    }
    return marker;
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return fs::equivalent(Utf8Path(a), Utf8Path(b), error);
}

class StartProgramTest : public ::testing::Test {
protected:
    StartProgramTest()
    {
        SetVariable("COMSPEC", std::nullopt);
        SetVariable("GAMEMENU_TEST_MARKER", Marker());
    }

    std::string Marker() const { return folder_.Absolute("marker.txt"); }

    void AddProgram(const std::string& relative) const { folder_.Write(relative, RecorderBytes()); }

    SavedVariable comspec_{"COMSPEC"};
    SavedVariable marker_{"GAMEMENU_TEST_MARKER"};
    SavedVariable testValue_{"GAMEMENU_TEST_VALUE"};
    SavedVariable path_{"PATH"};
    TempDir folder_;
};

// Every case passes the words {name, "more"}: an ordinary program gets the
// command line "NAME more", the interpreter "INTERPRETER /c name more".
TEST_F(StartProgramTest, FindsTheCandidateAndTakesTheRightRoute)
{
    std::vector<StartCase> cases = StartCasesOfEverySystem();
    cases.insert(cases.end(), {
        {"any extension is taken as it is", {{"game/install.run", Kind::Program}}, "game/install.run",
         "game/install.run", StartError::None},
        {"letters beyond the ANSI code page",
         {{"Spiele/\xC3\x84rger \xE6\x97\xA5\xE6\x9C\xAC/Setup.EXE", Kind::Program}},
         "spiele\\\xC3\x84rger \xE6\x97\xA5\xE6\x9C\xAC\\setup", "Spiele/\xC3\x84rger \xE6\x97\xA5\xE6\x9C\xAC/Setup.EXE",
         StartError::None},
        {"file that is no program", {{"game/setup.exe", Kind::NoFormat}}, "game/setup.exe", nullptr,
         StartError::NotExecutable},
    });
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.description);
        TempDir folder;
        const std::string marker = folder.Absolute("marker.txt");
        SetVariable("GAMEMENU_TEST_MARKER", marker);
        for (const Entry& entry : c.entries) {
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
        const std::string interpreter = folder.Absolute("interpreter folder/interpreter.exe");
        folder.Write("interpreter folder/interpreter.exe", RecorderBytes());
        SetVariable("COMSPEC", interpreter);

        const std::string name = c.name;
        StartError error = StartError::None;
        const std::int64_t pid = StartProgram(name, {name, "more"}, &error);
        EXPECT_EQ(error, c.error) << StartErrorText(error);
        if (!c.started) {
            EXPECT_EQ(pid, -1);
            continue;
        }
        ASSERT_GT(pid, 0);
        const std::optional<Recorded> started = WaitForMarker(marker);
        ASSERT_TRUE(started) << "nothing was started";
        EXPECT_EQ(started->pid, pid);
        if (std::string(c.started) == "interpreter") {
            EXPECT_TRUE(SameFile(started->module, interpreter)) << started->module;
            EXPECT_EQ(started->commandLine, ShortFileName(interpreter) + " /c " + name + " more");
        } else {
            EXPECT_TRUE(SameFile(started->module, folder.Absolute(c.started))) << started->module;
            EXPECT_EQ(started->commandLine, ShortFileName(name) + " more");
        }
    }
}

// The command line is the words joined by one blank, nothing quoted; the
// program's own name in its short form, which has no blank.
TEST_F(StartProgramTest, RunsInTheMenusFolderAndEnvironmentWithTheWordsUnquoted)
{
    const std::string name = "my games/set up.exe";
    AddProgram(name);
    SetVariable("GAMEMENU_TEST_VALUE", "from the menu \xE6\x97\xA5");

    StartError error = StartError::TryAgain;
    const std::int64_t pid = StartProgram(name, {name, "one", "two  words", "a\"b & c", ""}, &error);
    ASSERT_GT(pid, 0) << StartErrorText(error);
    EXPECT_EQ(error, StartError::None);

    const std::optional<Recorded> started = WaitForMarker(Marker());
    ASSERT_TRUE(started);
    EXPECT_EQ(started->pid, pid);
    const std::string shortName = ShortFileName(name);
    EXPECT_EQ(shortName.find(' '), std::string::npos) << shortName;
    EXPECT_TRUE(SameFile(shortName, name)) << shortName;
    EXPECT_EQ(started->commandLine, shortName + " one two  words a\"b & c ");
    // The menu's folder, not the installer's own one.
    EXPECT_TRUE(SameFile(started->pwd, folder_.Path())) << started->pwd;
    EXPECT_EQ(started->env, "from the menu \xE6\x97\xA5");
}

// A batch file really runs through the system's command interpreter.
TEST_F(StartProgramTest, RunsABatchFileThroughComspec)
{
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_GT(length, 0u);
    SetVariable("COMSPEC", ToUtf8(std::wstring_view(system, length)) + "\\cmd.exe");
    folder_.Write("game/setup.bat", "@echo off\r\n"
                                    "echo module=batch %1>\"%GAMEMENU_TEST_MARKER%.tmp\"\r\n"
                                    "move /y \"%GAMEMENU_TEST_MARKER%.tmp\" \"%GAMEMENU_TEST_MARKER%\" >nul\r\n");

    StartError error = StartError::None;
    const std::int64_t pid = StartProgram("game\\setup", {"game\\setup", "more"}, &error);
    ASSERT_GT(pid, 0) << StartErrorText(error);
    const std::optional<Recorded> started = WaitForMarker(Marker());
    ASSERT_TRUE(started);
    EXPECT_EQ(started->module, "batch more");
}

TEST_F(StartProgramTest, NeverSearchesPath)
{
    folder_.Write("bin/tool.exe", RecorderBytes());
    folder_.Write("bin/other.EXE", RecorderBytes());
    SetVariable("PATH", folder_.Absolute("bin") + ";" + Variable("PATH").value_or(""));

    StartError error = StartError::None;
    EXPECT_EQ(StartProgram("tool.exe", {"tool.exe"}, &error), -1);
    EXPECT_EQ(error, StartError::NoSuchFile);
    EXPECT_EQ(StartProgram("other", {"other"}, &error), -1);
    EXPECT_EQ(error, StartError::NoSuchFile);

    // The one in the current folder is taken, not the one on PATH.
    AddProgram("tool.exe");
    ASSERT_GT(StartProgram("tool.exe", {"tool.exe"}, &error), 0);
    const std::optional<Recorded> started = WaitForMarker(Marker());
    ASSERT_TRUE(started);
    EXPECT_TRUE(SameFile(started->module, folder_.Absolute("tool.exe"))) << started->module;
}

TEST_F(StartProgramTest, BatchFileWithoutComspecStartsNothing)
{
    AddProgram("game/setup.BAT");
    AddProgram("game/run.cmd");

    StartError error = StartError::None;
    EXPECT_EQ(StartProgram("game/setup", {"game/setup"}, &error), -1);
    EXPECT_EQ(error, StartError::NoSuchFile);
    EXPECT_EQ(StartProgram("game/run.cmd", {"game/run.cmd"}, &error), -1);
    EXPECT_EQ(error, StartError::NoSuchFile);
}

// A name with a NUL would reach the system cut short, one that is not UTF-8
// altered: either could name another file.
TEST_F(StartProgramTest, NamesThatCannotReachTheSystemUnchangedStartNothing)
{
    AddProgram("game/setup.exe");
    // What a byte that is not UTF-8 would turn into.
    AddProgram("game/set\xEF\xBF\xBDup.exe");

    const std::string withNul = std::string("game/setup.exe") + '\0' + "junk";
    const std::string withBadUtf8 = "game/set\xED\xA0\x80up.exe";
    const std::string withNulNoExtension = std::string("game/setup") + '\0' + ".exe";
    for (const std::string& name : {withNul, withBadUtf8, withNulNoExtension}) {
        StartError error = StartError::None;
        EXPECT_EQ(StartProgram(name, {name}, &error), -1);
        EXPECT_EQ(error, StartError::NoSuchFile);
    }

    for (const std::string& argument : {std::string("a") + '\0' + "b", std::string("a\xFF" "b")}) {
        StartError error = StartError::None;
        EXPECT_EQ(StartProgram("game/setup.exe", {"game/setup.exe", argument}, &error), -1);
        EXPECT_EQ(error, StartError::InvalidArgument);
    }
    EXPECT_FALSE(fs::exists(Utf8Path(Marker())));
}

// The log tells collection builders what was started, or why not.
TEST_F(StartProgramTest, LogsEachStart)
{
    AddProgram("game/setup.exe");
    LogCapture log(LogCategory::Process);

    const std::int64_t pid = StartProgram("GAME\\setup", {"GAME\\setup"});
    StartProgram("game/missing", {"game/missing"});

    log.Stop();
    const std::vector<std::string> processLog = log.Lines();

    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForMarker(Marker()));
    ASSERT_EQ(processLog.size(), 2u);
    EXPECT_NE(processLog[0].find("GAME\\setup.EXE"), std::string::npos) << processLog[0];
    EXPECT_NE(processLog[0].find(std::to_string(pid)), std::string::npos) << processLog[0];
    EXPECT_NE(processLog[1].find("game/missing"), std::string::npos) << processLog[1];
    EXPECT_NE(processLog[1].find("no such file"), std::string::npos) << processLog[1];
}

} // namespace
