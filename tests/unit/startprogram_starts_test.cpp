// Real starts that read the same on every system: which file a name starts,
// by which route, what never starts, and what the log says. What differs by
// system is data: the rows of startcases.cpp and ThisSystem().
#include "startprogram.h"

#include "logcapture.h"
#include "realstarts.h"
#include "startcases.h"
#include "tempdir.h"
#include "utf8path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Every case passes the words {name, "more"}: an ordinary program reads back
// what ReadBack says; the interpreter is given the batch file and "more".
TEST_F(StartProgramTest, FindsTheCandidateAndTakesTheRightRoute)
{
    for (const StartCase& c : StartCasesOfThisSystem()) {
        SCOPED_TRACE(c.description);
        TempDir folder;
        const std::string marker = folder.Absolute("marker.txt");
        SetVariable("GAMEMENU_TEST_MARKER", marker);
        for (const Entry& entry : c.entries)
            MakeEntry(folder, entry, marker);
        const std::string interpreter = InstallInterpreter(folder, marker);

        const std::string name = c.name;
        StartError error = StartError::None;
        const std::int64_t pid = StartProgram(name, {name, "more"}, &error);
        EXPECT_EQ(error, c.error) << StartErrorText(error);
        if (!c.started) {
            EXPECT_EQ(pid, -1);
            continue;
        }
        ASSERT_GT(pid, 0);
        const std::optional<Started> started = WaitForStart(marker, pid);
        ASSERT_TRUE(started) << "nothing was started";
        EXPECT_EQ(started->pid, pid);
        if (std::string(c.started) == "interpreter") {
            EXPECT_TRUE(SameFile(started->program, interpreter)) << started->program;
            std::string batchFile;
            for (const std::string& candidate : StartCandidates(name)) {
                if (batchFile.empty() && ProgramFileExists(candidate))
                    batchFile = candidate;
            }
            ExpectBatchFileGiven(*started, interpreter, batchFile);
        } else {
            EXPECT_TRUE(SameFile(started->program, folder.Absolute(c.started))) << started->program;
            EXPECT_EQ(started->words, ReadBack({name, "more"})) << started->commandLine;
            EXPECT_EQ(started->crtWords, started->words) << started->commandLine;
        }
    }
}

TEST_F(StartProgramTest, NeverSearchesPath)
{
    AddProgram("bin/tool.exe");
    AddProgram("bin/other.EXE");
    SetVariable("PATH", folder_.Absolute("bin") + ThisSystem().pathSeparator + Variable("PATH").value_or(""));

    StartError error = StartError::None;
    EXPECT_EQ(StartProgram("tool.exe", {"tool.exe"}, &error), -1);
    EXPECT_EQ(error, StartError::NoSuchFile);
    EXPECT_EQ(StartProgram("other", {"other"}, &error), -1);
    EXPECT_EQ(error, StartError::NoSuchFile);

    // The one in the current folder is taken, not the one on PATH.
    AddProgram("tool.exe");
    ASSERT_GT(StartProgram("tool.exe", {"tool.exe"}, &error), 0);
    const std::optional<Started> started = WaitForStart(Marker());
    ASSERT_TRUE(started);
    EXPECT_TRUE(SameFile(started->program, folder_.Absolute("tool.exe"))) << started->program;
}

// A name with a NUL would reach the system cut short, one that is not UTF-8
// altered: either could name another file. So would an argument where the
// system takes text (ThisSystem().refusedArguments).
TEST_F(StartProgramTest, NamesThatCannotReachTheSystemUnchangedStartNothing)
{
    AddProgram("game/setup.exe");
    // What a byte that is not UTF-8 would turn into, were it decoded.
    AddProgram("game/set\xEF\xBF\xBDup.exe");

    const std::string withNul = std::string("game/setup.exe") + '\0' + "junk";
    const std::string withBadUtf8 = "game/set\xED\xA0\x80up.exe";
    const std::string withNulNoExtension = std::string("game/setup") + '\0' + ".exe";
    for (const std::string& name : {withNul, withBadUtf8, withNulNoExtension}) {
        StartError error = StartError::None;
        EXPECT_EQ(StartProgram(name, {name}, &error), -1);
        EXPECT_EQ(error, StartError::NoSuchFile);
    }

    for (const std::string& argument : ThisSystem().refusedArguments) {
        StartError error = StartError::None;
        EXPECT_EQ(StartProgram("game/setup.exe", {"game/setup.exe", argument}, &error), -1);
        EXPECT_EQ(error, StartError::InvalidArgument);
    }
    EXPECT_FALSE(std::filesystem::exists(Utf8Path(Marker())));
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
    ASSERT_TRUE(WaitForStart(Marker()));
    ASSERT_EQ(processLog.size(), 2u);
    EXPECT_NE(processLog[0].find(ThisSystem().loggedName), std::string::npos) << processLog[0];
    EXPECT_NE(processLog[0].find(std::to_string(pid)), std::string::npos) << processLog[0];
    EXPECT_NE(processLog[1].find("game/missing"), std::string::npos) << processLog[1];
    EXPECT_NE(processLog[1].find("no such file"), std::string::npos) << processLog[1];
}

} // namespace
