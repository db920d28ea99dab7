#include "datafile.h"

#include "collectionfolder.h"
#include "exception.h"
#include "windowsname.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Reason(int error)
{
    return std::generic_category().message(error);
}

ErrorKind KindOf(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return ErrorKind::Missing;
    case ENOMEM:
        return ErrorKind::OutOfMemory;
    default:
        return ErrorKind::Unreadable;
    }
}

Exception CannotOpen(const std::string& path, int error)
{
    return Exception::CannotOpen(path, Reason(error), KindOf(error));
}

Exception TooLarge(const std::string& path, const std::string& size, std::int64_t limit)
{
    return Exception("Cannot read file \"" + path + "\": the file is too large (" + size + " bytes; the limit is "
                     + std::to_string(limit) + " bytes)",
                     ErrorKind::TooLarge);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

} // namespace

FileBytes ReadDataFile(const std::string& path, std::int64_t maxBytes, const DataFileHeadCheck& checkHead)
{
    return ReadingFile(path, [&] {
        const std::string resolved = ResolveWindowsName(path);
        // Without O_NONBLOCK, opening a named pipe waits for a writer; the file
        // type is checked on what was opened, so it cannot change in between.
        const FileDescriptor file(::open(InCollectionFolder(resolved).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (file.Get() < 0)
            throw CannotOpen(path, errno);
        struct stat st;
        if (::fstat(file.Get(), &st) != 0)
            throw CannotOpen(path, errno);
        if (S_ISDIR(st.st_mode))
            throw Exception::CannotOpen(path, "Is a directory", ErrorKind::NotAFile);
        if (!S_ISREG(st.st_mode))
            throw Exception::CannotOpen(path, "Not a regular file", ErrorKind::NotAFile);
        const std::int64_t size = st.st_size;
        if (size > maxBytes)
            throw TooLarge(path, std::to_string(size), maxBytes);

        return ReadAnnouncedBytes(size, checkHead, [&](char* target, std::size_t room) -> std::size_t {
            for (;;) {
                const ssize_t n = ::read(file.Get(), target, room);
                if (n >= 0)
                    return static_cast<std::size_t>(n);
                if (const int error = errno; error != EINTR)
                    throw Exception("Cannot read file \"" + path + "\": " + Reason(error), KindOf(error));
            }
        });
    });
}

std::int64_t DataFileSize(const std::string& path)
{
    struct stat st;
    if (::stat(InCollectionFolder(ResolveWindowsName(path)).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return st.st_size;
}
