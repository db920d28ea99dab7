#include "startprogram.h"

#include "tempfolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <vector>

#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------- the rules

struct NameCase {
    const char* name;
    bool hasExtension;
    const char* extension;
    bool batch;
};

TEST(StartProgramRules, ExtensionAndBatchTestLookOnlyAtTheLastComponent)
{
    const NameCase cases[] = {
        {"setup.exe", true, ".exe", false},
        {"games/x/setup", false, "", false},
        {"games/my.game/setup", false, "", false},
        {"games\\my.game\\setup", false, "", false},
        {"games/my.game\\setup", false, "", false},
        {"games\\x.bat/setup", false, "", false},
        {"games\\x/setup.BAT", true, ".BAT", true},
        {"C:\\GAMES\\SETUP.CMD", true, ".CMD", true},
        {"a.bat", true, ".bat", true},
        {"a.CmD", true, ".CmD", true},
        {"a.exe.bat", true, ".bat", true},
        {"a.bat.exe", true, ".exe", false},
        {"a.batch", true, ".batch", false},
        {"a.ba", true, ".ba", false},
        {"setup.", true, ".", false},
        {".bat", true, ".bat", true},
        {"games/x/", false, "", false},
        {"/", false, "", false},
        {"", false, "", false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(HasExtension(name), c.hasExtension);
        EXPECT_EQ(Extension(name), QString::fromUtf8(c.extension));
        EXPECT_EQ(IsBatchFile(name), c.batch);
        const QStringList expected = c.hasExtension
            ? QStringList{name}
            : QStringList{name + ".EXE", name + ".BAT", name + ".CMD"};
        EXPECT_EQ(StartCandidates(name), expected);
    }
}

TEST(StartProgramRules, CommandWords)
{
    EXPECT_EQ(ProgramWords("SETUP~1.EXE", {"long name/setup.exe", "one", "two words"}),
              (QStringList{"SETUP~1.EXE", "one", "two words"}));
    EXPECT_EQ(ProgramWords("setup.exe", {}), QStringList{"setup.exe"});
    EXPECT_EQ(BatchWords("CMD.EXE", {"games/x/setup", "one"}),
              (QStringList{"CMD.EXE", "/c", "games/x/setup", "one"}));
    // Nothing is quoted or escaped, words are joined by exactly one blank.
    EXPECT_EQ(CommandLine({"my games/set up.exe", "a\"b", ""}), QString("my games/set up.exe a\"b "));
}

// ---------------------------------------------------------- real programs

// What a started test program wrote about itself.
struct Recorded {
    QString tag;
    QStringList args;
    QString pwd;
    QString env;
    qint64 sid = -1;
    qint64 pid = -1;
    quint64 blockedSignals = ~0ull;
    quint64 ignoredSignals = ~0ull;
};

// A shell script that records its tag, arguments, current folder, one
// environment variable, session and process id, blocked and ignored signals
// into marker (written whole,
// then renamed, so that a reader never sees half of it), then waits up to
// 10 s while the file wait names exists.
QByteArray RecorderScript(const QString& marker, const QString& tag, const QString& wait = QString())
{
    QByteArray script = "#!/bin/sh\n"
                        "out='" + marker.toUtf8() + "'\n"
                        "{\n"
                        "  printf 'tag=%s\\n' '" + tag.toUtf8() + "'\n"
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
    if (!wait.isEmpty())
        script += "i=0\n"
                  "while [ -e '" + wait.toUtf8() + "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n";
    return script;
}

void MakeExecutable(const QString& path)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0) << path.toStdString();
}

template <typename Done>
bool WaitUntil(Done done)
{
    QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

std::optional<Recorded> WaitForMarker(const QString& path)
{
    if (!WaitUntil([&] { return QFile::exists(path); }))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Recorded marker;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const bool signalLine = line.startsWith("SigBlk:") || line.startsWith("SigIgn:");
        const QString key = signalLine ? line.section(':', 0, 0) : line.section('=', 0, 0);
        const QString value = signalLine ? line.section(':', 1).trimmed() : line.section('=', 1);
        if (key == "tag")
            marker.tag = value;
        else if (key == "arg")
            marker.args.append(value);
        else if (key == "pwd")
            marker.pwd = value;
        else if (key == "env")
            marker.env = value;
        else if (key == "sid")
            marker.sid = value.toLongLong();
        else if (key == "pid")
            marker.pid = value.toLongLong();
        else if (key == "SigBlk")
            marker.blockedSignals = value.toULongLong(nullptr, 16);
        else if (key == "SigIgn")
            marker.ignoredSignals = value.toULongLong(nullptr, 16);
    }
    return marker;
}

// The state letter of a process from /proc ('Z' for a zombie), or 0 when
// there is no such process.
char ProcessState(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    const qsizetype end = stat.lastIndexOf(')');
    return end >= 0 && end + 2 < stat.size() ? stat[end + 2] : 0;
}

// Keeps an environment variable as it was around a test.
class SavedVariable {
public:
    explicit SavedVariable(const char* name)
        : name_(name), set_(qEnvironmentVariableIsSet(name)), value_(qgetenv(name)) {}
    ~SavedVariable()
    {
        if (set_)
            qputenv(name_, value_);
        else
            qunsetenv(name_);
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* name_;
    bool set_;
    QByteArray value_;
};

class StartProgramTest : public ::testing::Test {
protected:
    StartProgramTest() { qunsetenv("COMSPEC"); }

    QString Marker() const { return folder_.Absolute("marker.txt"); }

    // A recorder script at the relative path, tagged with that path.
    void AddProgram(const QString& relative, const QString& wait = QString())
    {
        folder_.Write(relative, RecorderScript(Marker(), relative, wait));
        MakeExecutable(folder_.Absolute(relative));
    }

    SavedVariable comspec_{"COMSPEC"};
    SavedVariable testValue_{"GAMEMENU_TEST_VALUE"};
    SavedVariable path_{"PATH"};
    TempFolder folder_;
};

enum class Kind { Program, Plain, NoFormat, Folder };

struct Entry {
    const char* path;
    Kind kind;
};

struct StartCase {
    const char* description;
    std::vector<Entry> entries;
    const char* name;
    const char* started; // the tag of the program that runs, or nullptr
    StartError error;
};

// Every case passes the words {name, "more"}: an ordinary program gets
// "more" as its argument, the interpreter gets "/c", name, "more".
TEST_F(StartProgramTest, FindsTheCandidateAndTakesTheRightRoute)
{
    const StartCase cases[] = {
        {"name with extension", {{"game/setup.exe", Kind::Program}}, "game/setup.exe", "game/setup.exe",
         StartError::None},
        {"any extension is taken as it is", {{"game/install.sh", Kind::Program}}, "game/install.sh",
         "game/install.sh", StartError::None},
        {"name with extension missing", {{"game/setup", Kind::Program}}, "game/setup.exe", nullptr,
         StartError::NoSuchFile},
        {".EXE before .BAT and .CMD",
         {{"game/setup.EXE", Kind::Program}, {"game/setup.BAT", Kind::Program}, {"game/setup.CMD", Kind::Program}},
         "game/setup", "game/setup.EXE", StartError::None},
        {".BAT before .CMD, through the interpreter",
         {{"game/setup.BAT", Kind::Program}, {"game/setup.CMD", Kind::Program}}, "game/setup", "interpreter",
         StartError::None},
        {".CMD last, through the interpreter", {{"game/setup.CMD", Kind::Program}}, "game/setup", "interpreter",
         StartError::None},
        {"no other suffix, not the bare name",
         {{"game/setup.COM", Kind::Program}, {"game/setup", Kind::Program}}, "game/setup", nullptr,
         StartError::NoSuchFile},
        {"suffix matched in any letter case", {{"game/setup.exe", Kind::Program}}, "game/setup", "game/setup.exe",
         StartError::None},
        {"Windows separators and letter case", {{"Games/Space Race/SETUP.EXE", Kind::Program}},
         "games\\space race\\Setup.exe", "Games/Space Race/SETUP.EXE", StartError::None},
        {"dot in the folder is no extension", {{"games/my.game/setup.EXE", Kind::Program}}, "games/my.game/setup",
         "games/my.game/setup.EXE", StartError::None},
        {"dot in the folder: the bare name is no candidate", {{"games/my.game/setup", Kind::Program}},
         "games\\my.game\\setup", nullptr, StartError::NoSuchFile},
        {"lower-case .bat through the interpreter", {{"game/setup.bat", Kind::Program}}, "game/setup.bat",
         "interpreter", StartError::None},
        {"mixed-case .CmD through the interpreter", {{"game/Setup.CmD", Kind::Program}}, "game/Setup.CmD",
         "interpreter", StartError::None},
        {"installer naming a folder", {{"game/data.pak", Kind::Folder}}, "game/data.pak", nullptr,
         StartError::NotExecutable},
        {"a folder counts as an existing candidate",
         {{"game/setup.EXE", Kind::Folder}, {"game/setup.BAT", Kind::Program}}, "game/setup", nullptr,
         StartError::NotExecutable},
        {"folder without candidates", {{"game/setup", Kind::Folder}}, "game/setup", nullptr,
         StartError::NoSuchFile},
        {"empty installer value", {{"game", Kind::Folder}}, "game/", nullptr, StartError::NoSuchFile},
        {"empty folder and installer values", {}, "/", nullptr, StartError::NoSuchFile},
        {"file without execute permission", {{"game/setup.exe", Kind::Plain}}, "game/setup.exe", nullptr,
         StartError::NotExecutable},
        {"executable file that is no program", {{"game/setup.exe", Kind::NoFormat}}, "game/setup.exe", nullptr,
         StartError::NotExecutable},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.description);
        TempFolder folder;
        const QString marker = folder.Absolute("marker.txt");
        for (const Entry& entry : c.entries) {
            const QString path = QString::fromUtf8(entry.path);
            switch (entry.kind) {
            case Kind::Program:
                folder.Write(path, RecorderScript(marker, path));
                MakeExecutable(folder.Absolute(path));
                break;
            case Kind::Plain:
                folder.Write(path, RecorderScript(marker, path));
                break;
            case Kind::NoFormat:
                folder.Write(path, QByteArray("MZ\x90\0\x03\0\0\0", 8));
                MakeExecutable(folder.Absolute(path));
                break;
            case Kind::Folder:
                ASSERT_TRUE(QDir().mkpath(folder.Absolute(path)));
                break;
            }
        }
        const QString interpreter = folder.Absolute("interpreter-folder/interpreter");
        folder.Write("interpreter-folder/interpreter", RecorderScript(marker, "interpreter"));
        MakeExecutable(interpreter);
        qputenv("COMSPEC", QFile::encodeName(interpreter));

        const QString name = QString::fromUtf8(c.name);
        StartError error = StartError::None;
        const qint64 pid = StartProgram(name, {name, "more"}, &error);
        EXPECT_EQ(error, c.error) << StartErrorText(error).toStdString();
        if (!c.started) {
            EXPECT_EQ(pid, -1);
            continue;
        }
        ASSERT_GT(pid, 0);
        const std::optional<Recorded> started = WaitForMarker(marker);
        ASSERT_TRUE(started) << "nothing was started";
        EXPECT_EQ(started->tag, QString::fromUtf8(c.started));
        EXPECT_EQ(started->pid, pid);
        if (started->tag == "interpreter")
            EXPECT_EQ(started->args, (QStringList{"/c", name, "more"}));
        else
            EXPECT_EQ(started->args, QStringList{"more"});
    }
}

TEST_F(StartProgramTest, RunsInTheMenusFolderEnvironmentAndANewSession)
{
    AddProgram("games/space race/setup.exe");
    qputenv("GAMEMENU_TEST_VALUE", "from the menu");

    StartError error = StartError::TryAgain;
    const qint64 pid = StartProgram("games/space race/setup.exe",
                                    {"games/space race/setup.exe", "one", "two  words", ""}, &error);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(error, StartError::None);

    const std::optional<Recorded> started = WaitForMarker(Marker());
    ASSERT_TRUE(started);
    EXPECT_EQ(started->pid, pid);
    EXPECT_EQ(started->args, (QStringList{"one", "two  words", ""}));
    // The menu's folder, not the installer's own one.
    EXPECT_EQ(started->pwd, QFileInfo(folder_.Path()).canonicalFilePath());
    EXPECT_EQ(started->env, "from the menu");
    // Its own session, so that it outlives the menu and its terminal.
    EXPECT_EQ(started->sid, pid);
    EXPECT_NE(started->sid, static_cast<qint64>(::getsid(0)));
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

    const qint64 pid = StartProgram("setup.exe", {"setup.exe"});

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
    AddProgram("setup.exe", folder_.Absolute("hold"));

    const qint64 pid = StartProgram("setup.exe", {"setup.exe"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForMarker(Marker()));
    // Marker written, and still running: nothing waited for it nor stopped it.
    const char state = ProcessState(pid);
    EXPECT_NE(state, 0);
    EXPECT_NE(state, 'Z');

    folder_.Remove("hold");
    EXPECT_TRUE(WaitUntil([&] { return ProcessState(pid) == 0; }))
        << "process " << pid << " is left in state " << ProcessState(pid);
}

TEST_F(StartProgramTest, LeavesOtherChildrensExitStatusAlone)
{
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0)
        ::_exit(7);

    QProcess process;
    process.start("/bin/sh", {"-c", "exit 3"});

    // Started programs end and are collected while the other two are about.
    AddProgram("setup.exe");
    const qint64 pid = StartProgram("setup.exe", {"setup.exe"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForMarker(Marker()));
    EXPECT_TRUE(WaitUntil([&] { return ProcessState(pid) == 0; }));

    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);

    ASSERT_TRUE(WaitUntil([&] { return process.state() == QProcess::NotRunning; }));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 3);
}

TEST_F(StartProgramTest, NeverSearchesPath)
{
    const QString bin = folder_.Absolute("bin");
    folder_.Write("bin/tool.exe", RecorderScript(Marker(), "on PATH"));
    MakeExecutable(bin + "/tool.exe");
    folder_.Write("bin/other.EXE", RecorderScript(Marker(), "on PATH"));
    MakeExecutable(bin + "/other.EXE");
    qputenv("PATH", QFile::encodeName(bin) + ":" + qgetenv("PATH"));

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
    EXPECT_EQ(started->tag, "tool.exe");
}

TEST_F(StartProgramTest, NamesWithBlanksAndShellCharactersRunNoShell)
{
    const QString name = "my games/a;b $(touch made-by-shell) `touch made-by-backquotes` & c/set up.exe";
    AddProgram(name);

    const QString argument = "$(touch made-by-argument); `touch x` | true";
    StartError error = StartError::None;
    const qint64 pid = StartProgram(name, {name, argument}, &error);
    ASSERT_GT(pid, 0) << StartErrorText(error).toStdString();
    const std::optional<Recorded> started = WaitForMarker(Marker());
    ASSERT_TRUE(started);
    EXPECT_EQ(started->tag, name);
    EXPECT_EQ(started->args, QStringList{argument});

    const QStringList made = QDir(folder_.Path()).entryList({"made-by-*", "x"}, QDir::Files);
    EXPECT_TRUE(made.isEmpty()) << made.join(", ").toStdString();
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

TEST_F(StartProgramTest, NamesThatCannotReachTheSystemUnchangedStartNothing)
{
    AddProgram("game/setup.exe");
    // What a lone surrogate would turn into on the way to the system.
    AddProgram(QString("game/set") + QChar(0xFFFD) + "up.exe");

    const QString withNul = QString("game/setup.exe") + QChar(0) + "junk";
    const QString withSurrogate = QString("game/set") + QChar(0xD800) + "up.exe";
    const QString withNulNoExtension = QString("game/setup") + QChar(0) + ".exe";
    for (const QString& name : {withNul, withSurrogate, withNulNoExtension}) {
        StartError error = StartError::None;
        EXPECT_EQ(StartProgram(name, {name}, &error), -1);
        EXPECT_EQ(error, StartError::NoSuchFile);
    }

    // An argument that would be cut short is refused too.
    StartError error = StartError::None;
    EXPECT_EQ(StartProgram("game/setup.exe", {"game/setup.exe", QString("a") + QChar(0) + "b"}, &error), -1);
    EXPECT_EQ(error, StartError::InvalidArgument);
}

// The log tells collection builders what was started, or why not.
QStringList processLog;

void RecordProcessLog(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QByteArray(context.category) == "menu.process")
        processLog.append(message);
}

TEST_F(StartProgramTest, LogsEachStart)
{
    AddProgram("game/setup.exe");
    processLog.clear();
    QLoggingCategory::setFilterRules("menu.process=true");
    const QtMessageHandler previous = qInstallMessageHandler(RecordProcessLog);

    const qint64 pid = StartProgram("GAME\\setup", {"GAME\\setup"});
    StartProgram("game/missing", {"game/missing"});

    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitForMarker(Marker()));
    ASSERT_EQ(processLog.size(), 2) << processLog.join("\n").toStdString();
    EXPECT_TRUE(processLog[0].contains("game/setup.exe")) << processLog[0].toStdString();
    EXPECT_TRUE(processLog[0].contains(QString::number(pid))) << processLog[0].toStdString();
    EXPECT_TRUE(processLog[1].contains("game/missing")) << processLog[1].toStdString();
    EXPECT_TRUE(processLog[1].contains("no such file")) << processLog[1].toStdString();
}

} // namespace
