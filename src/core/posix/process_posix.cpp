#include "process.h"

#include "collectionfolder.h"
#include "logging.h"
#include "windowsname.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Whether name can be given to the system: a NUL would cut it short, and the
// shortened name could be another file.
bool HasNoNul(const std::string& name)
{
    return name.find('\0') == std::string::npos;
}

// Reaping the programs we start.
//
// Nobody waits for a started program, yet an ended child stays a zombie until
// its parent collects it. So a SIGCHLD handler collects exactly the children
// started here: it calls waitpid(pid, WNOHANG) for each pid in a fixed table
// and frees the slot of each one that has ended. waitpid(-1) is never used, so
// children that others start (libraries, tests) keep their exit status. The
// handler uses only waitpid and lock-free atomics, both safe in a signal
// handler, needs no event loop, and passes the signal on to whatever handler
// was installed before it.
//
// A child that ends between posix_spawn and the entry of its pid in the table
// raises a SIGCHLD that finds nothing to collect; so after each entry we
// collect once ourselves. The handler may run on any thread at the same time
// as that: a pid is collected by one waitpid only, and its slot is freed with
// compare-and-swap, so the other side sees ECHILD or an empty slot.
constexpr std::size_t kChildSlots = 128;
std::atomic<pid_t> startedChildren[kChildSlots];
static_assert(std::atomic<pid_t>::is_always_lock_free);

struct sigaction previousChildAction;

void CollectEndedChildren() noexcept
{
    for (std::atomic<pid_t>& slot : startedChildren) {
        pid_t pid = slot.load();
        if (pid <= 0)
            continue;
        int status = 0;
        const pid_t result = ::waitpid(pid, &status, WNOHANG);
        if (result == pid || (result == -1 && errno == ECHILD))
            slot.compare_exchange_strong(pid, 0);
    }
}

void OnChildEnded(int signal, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    CollectEndedChildren();
    errno = savedErrno;

    if (previousChildAction.sa_flags & SA_SIGINFO) {
        if (previousChildAction.sa_sigaction)
            previousChildAction.sa_sigaction(signal, info, context);
    } else if (previousChildAction.sa_handler != SIG_DFL && previousChildAction.sa_handler != SIG_IGN
               && previousChildAction.sa_handler != nullptr) {
        previousChildAction.sa_handler(signal);
    }
}

// Installs the handler once. When SIGCHLD is ignored the system reaps every
// child itself, and replacing that would leave others' children as zombies.
bool StartReaping()
{
    static const bool installed = [] {
        if (::sigaction(SIGCHLD, nullptr, &previousChildAction) != 0)
            return false;
        if (previousChildAction.sa_handler == SIG_IGN || (previousChildAction.sa_flags & SA_NOCLDWAIT))
            return false;
        struct sigaction action = {};
        action.sa_sigaction = OnChildEnded;
        // Stops and continues still reach a handler that asked for them.
        action.sa_flags = SA_SIGINFO | SA_RESTART | (previousChildAction.sa_flags & SA_NOCLDSTOP);
        sigemptyset(&action.sa_mask);
        if (::sigaction(SIGCHLD, &action, nullptr) != 0) {
            MenuLog(LogCategory::Process) << "cannot install the SIGCHLD handler; ended programs stay zombies: "
                                          << ::strerror(errno);
            return false;
        }
        return true;
    }();
    return installed;
}

bool RememberChild(pid_t pid)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (std::atomic<pid_t>& slot : startedChildren) {
            pid_t empty = 0;
            if (slot.compare_exchange_strong(empty, pid))
                return true;
        }
        CollectEndedChildren();
    }
    return false;
}

StartError FromErrno(int code)
{
    switch (code) {
    case ENOENT:
        return StartError::NoSuchFile;
    case ENOMEM:
        return StartError::NotEnoughMemory;
    case EINVAL:
        return StartError::InvalidArgument;
    case EAGAIN:
        return StartError::TryAgain;
    default:
        // ENOEXEC, EACCES (a folder, a file without execute permission), ...
        return StartError::NotExecutable;
    }
}

} // namespace

std::string ResolveProgramName(const std::string& name)
{
    return ResolveWindowsName(name);
}

bool ProgramFileExists(const std::string& name)
{
    if (!HasNoNul(name))
        return false;
    struct stat st;
    return ::stat(InCollectionFolder(ResolveWindowsName(name)).c_str(), &st) == 0;
}

std::string CommandLineProgramName(const std::string& name)
{
    return name;
}

std::string CommandLineWord(const std::string& word)
{
    return word;
}

std::string CommandInterpreter()
{
    const char* value = std::getenv("COMSPEC");
    return value ? std::string(value) : std::string();
}

std::string MenuFolder()
{
    std::string folder(4096, '\0');
    if (!::getcwd(folder.data(), folder.size()))
        return {};
    folder.resize(std::strlen(folder.c_str()));
    return folder;
}

bool WindowsProgramsNeedARunner()
{
    return true;
}

std::string WindowsProgramRunner()
{
    const char* chosen = std::getenv("GAMEMENU_WINDOWS_RUNNER");
    const std::string name = chosen && *chosen ? chosen : "wine";
    const auto runnable = [](const std::string& file) {
        struct stat st;
        return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
    };
    if (name.find('/') != std::string::npos)
        return runnable(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = folders.find(':', start);
        const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only absolute folders: an empty or relative entry would be the
        // collection's own folder, where anything could lie.
        if (folder.starts_with('/') && runnable(folder + '/' + name))
            return folder + '/' + name;
        if (end == std::string::npos)
            return {};
        start = end + 1;
    }
}

std::int64_t CreateProgramProcess(const std::string& program, const std::vector<std::string>& words,
                                  StartError* error)
{
    if (error)
        *error = StartError::None;

    // The name is checked before it is resolved: a NUL would cut it short.
    if (!HasNoNul(program))
        return FailedStart(StartError::NoSuchFile, error);
    std::string file;
    std::vector<char*> argv;
    try {
        file = ResolveWindowsName(program);
        argv.reserve(words.size() + 1);
        for (const std::string& word : words) {
            if (!HasNoNul(word))
                return FailedStart(StartError::InvalidArgument, error);
            // posix_spawn takes char* const[], yet changes nothing.
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
    } catch (const std::bad_alloc&) {
        return FailedStart(StartError::NotEnoughMemory, error);
    }

    const bool reaping = StartReaping();

    posix_spawnattr_t attributes;
    int code = ::posix_spawnattr_init(&attributes);
    if (code != 0)
        return FailedStart(FromErrno(code), error);
    // A new session, so that the program outlives the menu and its terminal;
    // default signal actions and an empty signal mask, so that nothing the
    // menu set up for itself carries over.
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    code = ::posix_spawnattr_setsigdefault(&attributes, &all);
    if (code == 0)
        code = ::posix_spawnattr_setsigmask(&attributes, &none);
    if (code == 0)
        code = ::posix_spawnattr_setflags(&attributes,
                                          POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    if (code == 0)
        code = ::posix_spawn(&pid, file.c_str(), nullptr, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    if (code != 0)
        return FailedStart(FromErrno(code), error);

    if (reaping && !RememberChild(pid))
        MenuLog(LogCategory::Process) << "too many programs running; process " << pid
                                      << " stays a zombie after it ends until the menu ends";
    CollectEndedChildren();
    return pid;
}
