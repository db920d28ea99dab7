#pragma once

#include "startcases.h"
#include "tempdir.h"
#include "utf8path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// Real starts, for the tests that read the same on every system
// (startprogram_starts_test.cpp) and those of one system
// (startprogram_posix_test.cpp, startprogram_win_test.cpp). Programs that
// record how they were started stand for the installers: shell scripts on
// POSIX, copies of a small recorder program (startrecorder_win.cpp) on
// Windows. Each system's test file defines what is declared here.

using Words = std::vector<std::string>;

std::optional<std::string> Variable(const std::string& name);
void SetVariable(const std::string& name, const std::optional<std::string>& value);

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

// What a started recorder wrote about itself, as every system tells it.
struct Started {
    std::string program;     // the file it runs from
    Words words;             // the words it read back (ReadBack)
    Words crtWords;          // the same words as the C runtime read them (on POSIX: words)
    std::string commandLine; // the whole command line (Windows only)
    long long pid = -1;
};

// Waits for the marker that a started recorder writes; given the process's
// id, a missing marker is reported with what became of the process.
std::optional<Started> WaitForStart(const std::string& marker, std::int64_t pid = -1);

// Whether two names name the same existing file.
inline bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return std::filesystem::equivalent(Utf8Path(a), Utf8Path(b), error);
}

// Makes what a case's folder holds at entry.path; a program records its
// start in marker.
void MakeEntry(const TempDir& folder, const Entry& entry, const std::string& marker);

// Puts in folder the program that batch files run through (the command
// interpreter that COMSPEC names on Windows, the Windows-program runner
// elsewhere), recording its start in marker, and names it for the menu.
// Returns its absolute name.
std::string InstallInterpreter(const TempDir& folder, const std::string& marker);

// The words a started program reads back when started with given.
Words ReadBack(const Words& given);

// Checks what the interpreter was given for the batch file found (the
// arguments after the first are {"more"}).
void ExpectBatchFileGiven(const Started& started, const std::string& interpreter, const std::string& batchFile);

// The ways of this system that the tests of every system meet.
struct StartSystem {
    char pathSeparator;     // between PATH's folders
    const char* loggedName; // how the log names the file "GAME\\setup" finds (game/setup.exe)
    Words refusedArguments; // arguments that cannot reach a program unchanged
};
const StartSystem& ThisSystem();

class StartProgramTest : public ::testing::Test {
protected:
    // The recorder program reads where to write from GAMEMENU_TEST_MARKER;
    // the scripts are written with it.
    StartProgramTest()
    {
        SetVariable("COMSPEC", std::nullopt);
        SetVariable("GAMEMENU_TEST_MARKER", Marker());
    }

    std::string Marker() const { return folder_.Absolute("marker.txt"); }

    // A recorder at the relative path.
    void AddProgram(const std::string& relative) const;

    SavedVariable comspec_{"COMSPEC"};
    SavedVariable runner_{"GAMEMENU_WINDOWS_RUNNER"};
    SavedVariable marker_{"GAMEMENU_TEST_MARKER"};
    SavedVariable testValue_{"GAMEMENU_TEST_VALUE"};
    SavedVariable path_{"PATH"};
    TempDir folder_;
};
