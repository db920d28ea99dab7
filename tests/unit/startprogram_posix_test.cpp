// Real starts on POSIX systems: shell scripts that record how they were
// started stand for the installers. What only POSIX does is tested here;
// startprogram_starts_test.cpp runs the tests of every system on what the
// end of this file supplies.
#include "startprogram.h"

#include "logcapture.h"
#include "peprogram.h"
#include "realstarts.h"
#include "startcases.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// What a started test program wrote about itself.
struct Recorded {
    std::string tag;
    std::string program;
    Words args;
    std::string pwd;
    std::string env;
    long long sid = -1;
    long long pid = -1;
    unsigned long long blockedSignals = ~0ull;
    unsigned long long ignoredSignals = ~0ull;
};

// A shell script that records its tag, the name it was run by, arguments,
// current folder, one environment variable, session and process id, blocked
// and ignored signals into marker (written whole, then renamed, so that a
// reader never sees half of it), then waits up to 10 s while the file wait
// names exists.
std::string RecorderScript(const std::string& marker, const std::string& tag, const std::string& wait = {})
{
    std::string script = "#!/bin/sh\n"
                         "out='" + marker + "'\n"
                         "{\n"
                         "  printf 'tag=%s\\n' '" + tag + "'\n"
                         "  printf 'program=%s\\n' \"$0\"\n"
                         "  for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done\n"
                         "  printf 'pwd=%s\\n' \"$(pwd -P)\"\n"
                         "  printf 'env=%s\\n' \"$GAMEMENU_TEST_VALUE\"\n"
                         "  printf 'sid=%s\\n' \"$(sed 's/.*) //' /proc/$$/stat | cut -d' ' -f4)\"\n"
                         "  printf 'pid=%s\\n' \"$$\"\n"
                         // read is built in: the shell's own signal state, not a child's
                         "  while IFS= read -r line; do\n"
                         "    case \"$line\" in SigBlk:*|SigIgn:*) printf '%s\\n' \"$line\";; esac\n"
                         "  done < /proc/$$/status\n"
                         "} > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
    if (!wait.empty())
        script += "i=0\n"
                  "while [ -e '" + wait + "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n";
    return script;
}

void MakeExecutable(const std::string& path)
{
    ASSERT_EQ(::chmod(path.c_str(), 0755), 0) << path;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

template <typename Done>
bool WaitUntil(Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::optional<Recorded> WaitForMarker(const std::string& path)
{
    if (!WaitUntil([&] { return Exists(path); }))
        return std::nullopt;
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    Recorded marker;
    std::string line;
    while (std::getline(file, line)) {
        const bool signalLine = line.starts_with("SigBlk:") || line.starts_with("SigIgn:");
        const std::size_t split = line.find(signalLine ? ':' : '=');
        if (split == std::string::npos)
            continue;
        const std::string key = line.substr(0, split);
        std::string value = line.substr(split + 1);
        if (signalLine)
            value.erase(0, value.find_first_not_of(" \t"));
        if (key == "tag")
            marker.tag = value;
        else if (key == "program")
            marker.program = value;
        else if (key == "arg")
            marker.args.push_back(value);
        else if (key == "pwd")
            marker.pwd = value;
        else if (key == "env")
            marker.env = value;
        else if (key == "sid")
            marker.sid = std::stoll(value);
        else if (key == "pid")
            marker.pid = std::stoll(value);
        else if (key == "SigBlk")
            marker.blockedSignals = std::stoull(value, nullptr, 16);
        else if (key == "SigIgn")
            marker.ignoredSignals = std::stoull(value, nullptr, 16);
    }
    return marker;
}

// The state letter of a process from /proc ('Z' for a zombie), or 0 when
// there is no such process.
char ProcessState(long long pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::stringstream stat;
    stat << file.rdbuf();
    const std::string text = stat.str();
    const std::size_t end = text.rfind(')');
    return end != std::string::npos && end + 2 < text.size() ? text[end + 2] : 0;
}

// A recorder script at relative in folder, tagged with that path; with
// wait, it waits while that file exists.
void AddRecorder(const TempDir& folder, const std::string& relative, const std::string& marker,
                 const std::string& wait = {})
{
    folder.Write(relative, RecorderScript(marker, relative, wait));
    MakeExecutable(folder.Absolute(relative));
}

TEST_F(StartProgramTest, RunsInTheMenusFolderEnvironmentAndANewSession)
{
    AddProgram("games/space race/setup.exe");
    ::setenv("GAMEMENU_TEST_VALUE", "from the menu", 1);

    StartError error = StartError::TryAgain;
    const std::int64_t pid =
        StartProgram("games/space race/setup.exe", {"games/space race/setup.exe", "one", "two  words", ""}, &error);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(error, StartError::None);

    const std::optional<Recorded> started = WaitForMarker(Marker());
    ASSERT_TRUE(started);
    EXPECT_EQ(started->pid, pid);
    EXPECT_EQ(started->args, (Words{"one", "two  words", ""}));
    // The menu's folder, not the installer's own one.
    EXPECT_EQ(started->pwd, std::filesystem::canonical(folder_.Path()).string());
    EXPECT_EQ(started->env, "from the menu");
    // Its own session, so that it outlives the menu and its terminal.
    EXPECT_EQ(started->sid, pid);
    EXPECT_NE(started->sid, static_cast<long long>(::getsid(0)));
}

// Signals the menu ignores or blocks for itself do not carry over.
TEST_F(StartProgramTest, StartsWithDefaultSignalHandling)
{
    AddProgram("setup.exe");
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previousAction;
    ASSERT_EQ(::sigaction(SIGUSR1, &ignore, &previousAction), 0);
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR2);
    sigset_t previousMask;
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &block, &previousMask), 0);

    const std::int64_t pid = StartProgram("setup.exe", {"setup.exe"});

    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    ::sigaction(SIGUSR1, &previousAction, nullptr);

    ASSERT_GT(pid, 0);
    const std::optional<Recorded> started = WaitForMarker(Marker());
    ASSERT_TRUE(started);
    EXPECT_EQ(started->blockedSignals, 0u);
    EXPECT_EQ(started->ignoredSignals & (1ull << (SIGUSR1 - 1)), 0u) << std::hex << started->ignoredSignals;
}

TEST_F(StartProgramTest, KeepsRunningUntilItEndsAndLeavesNoZombie)
{
    folder_.Write("hold", "");
    AddRecorder(folder_, "setup.exe", Marker(), folder_.Absolute("hold"));

    const std::int64_t pid = StartProgram("setup.exe", {"setup.exe"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForMarker(Marker()));
    // Marker written, and still running: nothing waited for it nor stopped it.
    const char state = ProcessState(pid);
    EXPECT_NE(state, 0);
    EXPECT_NE(state, 'Z');

    std::filesystem::remove(folder_.Absolute("hold"));
    EXPECT_TRUE(WaitUntil([&] { return ProcessState(pid) == 0; }))
        << "process " << pid << " is left in state " << ProcessState(pid);
}

TEST_F(StartProgramTest, LeavesOtherChildrensExitStatusAlone)
{
    const pid_t forked = ::fork();
    ASSERT_GE(forked, 0);
    if (forked == 0)
        ::_exit(7);

    pid_t spawned = -1;
    const char* shellWords[] = {"/bin/sh", "-c", "exit 3", nullptr};
    ASSERT_EQ(::posix_spawn(&spawned, "/bin/sh", nullptr, nullptr, const_cast<char**>(shellWords), environ), 0);

    // Started programs end and are collected while the other two are about.
    AddProgram("setup.exe");
    const std::int64_t pid = StartProgram("setup.exe", {"setup.exe"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForMarker(Marker()));
    EXPECT_TRUE(WaitUntil([&] { return ProcessState(pid) == 0; }));

    for (const auto& [child, code] : {std::pair{forked, 7}, std::pair{spawned, 3}}) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), code);
    }
}

TEST_F(StartProgramTest, NamesWithBlanksAndShellCharactersRunNoShell)
{
    const std::string name = "my games/a;b $(touch made-by-shell) `touch made-by-backquotes` & c/set up.exe";
    AddProgram(name);

    const std::string argument = "$(touch made-by-argument); `touch x` | true";
    StartError error = StartError::None;
    const std::int64_t pid = StartProgram(name, {name, argument}, &error);
    ASSERT_GT(pid, 0) << StartErrorText(error);
    const std::optional<Recorded> started = WaitForMarker(Marker());
    ASSERT_TRUE(started);
    EXPECT_EQ(started->tag, name);
    EXPECT_EQ(started->args, Words{argument});

    for (const char* made : {"made-by-shell", "made-by-backquotes", "made-by-argument", "x"})
        EXPECT_FALSE(Exists(folder_.Absolute(made))) << made;
}

// A Windows program that the system cannot start, or a batch file, goes to
// the runner: the file and the arguments after the first, in the menu's
// folder and environment (WINEPREFIX and all), in a new session.
TEST_F(StartProgramTest, WindowsProgramsAndBatchFilesRunThroughTheRunner)
{
    folder_.Write("bin/my runner", RecorderScript(Marker(), "runner"));
    MakeExecutable(folder_.Absolute("bin/my runner"));
    ::setenv("PATH", (folder_.Absolute("bin") + ":/usr/bin:/bin").c_str(), 1);
    ::setenv("GAMEMENU_WINDOWS_RUNNER", "my runner", 1);
    ::setenv("GAMEMENU_TEST_VALUE", "a prefix", 1);
    folder_.Write("Setups/Rock & Roll/SETUP.EXE", PeProgramBytes(true));
    MakeExecutable(folder_.Absolute("Setups/Rock & Roll/SETUP.EXE"));
    folder_.Write("games/plain/setup.exe", PeProgramBytes(false)); // no execute permission
    AddProgram("games/batch/install.bat");

    struct Case {
        const char* name;
        const char* file;
    };
    for (const Case& c : {Case{"setups\\rock & roll\\setup", "Setups/Rock & Roll/SETUP.EXE"},
                          Case{"games/plain/setup.exe", "games/plain/setup.exe"},
                          Case{"games/batch/install", "games/batch/install.bat"}}) {
        SCOPED_TRACE(c.name);
        ::unlink(Marker().c_str());
        LogCapture log(LogCategory::Process);
        StartError error = StartError::TryAgain;
        const std::int64_t pid = StartProgram(c.name, {c.name, "one", "two words"}, &error);
        ASSERT_GT(pid, 0) << StartErrorText(error) << "\n" << log.Text();
        EXPECT_EQ(error, StartError::None);
        const std::optional<Recorded> started = WaitForMarker(Marker());
        ASSERT_TRUE(started) << "nothing was started";
        EXPECT_EQ(started->tag, "runner");
        EXPECT_EQ(started->pid, pid);
        EXPECT_EQ(started->args, (Words{c.file, "one", "two words"}));
        EXPECT_EQ(started->pwd, folder_.Path());
        EXPECT_EQ(started->env, "a prefix");
        EXPECT_EQ(started->sid, pid);
        EXPECT_NE(log.Text().find(folder_.Absolute("bin/my runner")), std::string::npos) << log.Text();
    }
}

// Without a runner nothing starts, and the log says why in plain words. A
// runner is looked up along PATH's absolute folders only, never in the
// collection's own folder; COMSPEC names none.
TEST_F(StartProgramTest, WithoutARunnerNothingStartsAndTheLogSaysWhy)
{
    folder_.Write("games/x/setup.exe", PeProgramBytes(true));
    MakeExecutable(folder_.Absolute("games/x/setup.exe"));
    AddProgram("games/x/install.bat");
    AddProgram("wine");
    AddProgram("interpreter");
    ::setenv("PATH", ":.:bin", 1);
    ::unsetenv("GAMEMENU_WINDOWS_RUNNER");
    ::setenv("COMSPEC", folder_.Absolute("interpreter").c_str(), 1);

    struct Case {
        const char* name;
        const char* said;
    };
    for (const Case& c : {Case{"games/x/setup", "setup.exe is a Windows program; install Wine to start it"},
                          Case{"games/x/install.bat", "install.bat is a batch file for Windows; install Wine"}}) {
        SCOPED_TRACE(c.name);
        LogCapture log(LogCategory::Process);
        StartError error = StartError::None;
        EXPECT_EQ(StartProgram(c.name, {c.name}, &error), -1);
        EXPECT_EQ(error, StartError::NotExecutable);
        EXPECT_NE(log.Text().find(c.said), std::string::npos) << log.Text();
    }
    // A runner named by our variable that is not there is none either.
    ::setenv("GAMEMENU_WINDOWS_RUNNER", "/nonexistent/wine", 1);
    EXPECT_EQ(StartProgram("games/x/setup", {"games/x/setup"}), -1);
    EXPECT_FALSE(Exists(Marker()));
}

} // namespace

// For the tests of every system.

std::optional<std::string> Variable(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetVariable(const std::string& name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
}

std::optional<Started> WaitForStart(const std::string& marker, std::int64_t)
{
    const std::optional<Recorded> recorded = WaitForMarker(marker);
    if (!recorded)
        return std::nullopt;
    return Started{recorded->program, recorded->args, recorded->args, {}, recorded->pid};
}

void MakeEntry(const TempDir& folder, const Entry& entry, const std::string& marker)
{
    const std::string path = entry.path;
    switch (entry.kind) {
    case Kind::Program:
        AddRecorder(folder, path, marker);
        break;
    case Kind::Plain:
        folder.Write(path, RecorderScript(marker, path));
        break;
    case Kind::NoFormat:
        folder.Write(path, std::string("MZ\x90\0\x03\0\0\0", 8));
        MakeExecutable(folder.Absolute(path));
        break;
    case Kind::Folder:
        folder.MakeFolder(path);
        break;
    }
}

// Batch files run through the runner of Windows programs; COMSPEC names
// nothing here.
std::string InstallInterpreter(const TempDir& folder, const std::string& marker)
{
    AddRecorder(folder, "runner-folder/runner", marker);
    const std::string runner = folder.Absolute("runner-folder/runner");
    SetVariable("GAMEMENU_WINDOWS_RUNNER", runner);
    SetVariable("COMSPEC", "/bin/sh");
    return runner;
}

// A script reads back the words after the first.
Words ReadBack(const Words& given)
{
    return Words(given.begin() + 1, given.end());
}

// The runner gets the batch file found, then the arguments after the first.
void ExpectBatchFileGiven(const Started& started, const std::string&, const std::string& batchFile)
{
    EXPECT_EQ(started.words, (Words{ResolveProgramName(batchFile), "more"}));
}

// The log names the file found; names reach the system as bytes, untouched.
const StartSystem& ThisSystem()
{
    static const StartSystem system{':', "game/setup.exe", {std::string("a") + '\0' + "b"}};
    return system;
}

void StartProgramTest::AddProgram(const std::string& relative) const
{
    AddRecorder(folder_, relative, Marker());
}
