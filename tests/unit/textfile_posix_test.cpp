// What only a POSIX system has: special files that a collection could name.

#include "datafile.h"
#include "errorof.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

TEST(DataFilePosix, RefusesSpecialFilesWithoutReadingThem)
{
    const TempDir folder;
    // A device never ends and a named pipe without a writer blocks for ever.
    ASSERT_EQ(::mkfifo(folder.Absolute("pipe.txt").c_str(), 0600), 0);
    EXPECT_EQ(ErrorOf([] { ReadDataFile("/dev/zero", 1000); }), "Cannot open file \"/dev/zero\": Not a regular file");
    EXPECT_EQ(ErrorOf([] { ReadDataFile("pipe.txt", 1000); }), "Cannot open file \"pipe.txt\": Not a regular file");
    EXPECT_EQ(ErrorOf([] { ReadDataFile("PIPE.TXT", 1000); }), "Cannot open file \"PIPE.TXT\": Not a regular file");
    EXPECT_EQ(DataFileSize("pipe.txt"), -1);
    EXPECT_EQ(DataFileSize("/dev/zero"), -1);
}

// The message of reading the file name, read in a child process without
// root's rights: root reads every file, so a child of root gives them up for
// the unprivileged user (65534, "nobody") first. The message, or why the
// child could not read, comes back through a pipe.
std::string ErrorOfReadingUnprivileged(const std::string& name)
{
    constexpr uid_t kNobody = 65534;
    int fds[2];
    if (::pipe(fds) != 0)
        return std::string("(no pipe: ") + std::strerror(errno) + ")";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::string message;
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            message = std::string("(cannot give up root: ") + std::strerror(errno) + ")";
        else
            message = ErrorOf([&] { ReadDataFile(name, 1000); });
        const bool written = ::write(fds[1], message.data(), message.size()) == static_cast<ssize_t>(message.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        return std::string("(no child: ") + std::strerror(errno) + ")";
    }
    std::string message;
    char buffer[256];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0)
            message.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        message += " (the child failed)";
    return message;
}

TEST(DataFilePosix, SaysWhyAFileCannotBeOpened)
{
    const TempDir folder;
    folder.Write("secret.txt", "x");
    // The folder is open to everyone: only the file keeps the reader out.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(folder.Absolute("secret.txt").c_str(), 0), 0);
    EXPECT_EQ(ErrorOfReadingUnprivileged("Secret.txt"), "Cannot open file \"Secret.txt\": Permission denied");
}

} // namespace
