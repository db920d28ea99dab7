#include "datafile.h"

#include "exception.h"
#include "longnames.h"
#include "widetext.h"

#include <algorithm>
#include <optional>

#include <windows.h>

namespace {

// The reason for a system error code, in the words the POSIX build uses for
// the common ones, else the system's own text.
std::string Reason(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return "No such file or directory";
    case ERROR_ACCESS_DENIED:
        return "Permission denied";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "The file is in use by another program";
    default:
        break;
    }
    std::string reason = SystemMessageText(code);
    if (reason.empty())
        reason = "Error " + std::to_string(code);
    return reason;
}

ErrorKind KindOf(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return ErrorKind::Missing;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ErrorKind::OutOfMemory;
    default:
        return ErrorKind::Unreadable;
    }
}

// Closes the handle when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE Get() const { return handle_; }
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// A folder cannot be opened as a file: it is told apart first, for its reason.
bool IsFolder(const std::wstring& name)
{
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

HANDLE Open(const std::wstring& name, DWORD access)
{
    // Others may go on reading, writing or deleting: the menu only reads.
    return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

Exception CannotRead(const std::string& path, DWORD code)
{
    return Exception("Cannot read file \"" + path + "\": " + Reason(code), KindOf(code));
}

} // namespace

FileBytes ReadDataFile(const std::string& path, std::int64_t maxBytes, const DataFileHeadCheck& checkHead)
{
    return ReadingFile(path, [&] {
        const std::optional<std::wstring> name = SystemFileName(path);
        if (!name)
            throw Exception::CannotOpen(path, "No such file or directory", ErrorKind::Missing);
        if (IsFolder(*name))
            throw Exception::CannotOpen(path, "Is a directory", ErrorKind::NotAFile);
        const FileHandle file(Open(*name, GENERIC_READ));
        if (!file.IsOpen()) {
            const DWORD code = GetLastError();
            throw Exception::CannotOpen(path, Reason(code), KindOf(code));
        }
        // Devices ("CON", "NUL", ...) and pipes could block or never end.
        if (GetFileType(file.Get()) != FILE_TYPE_DISK)
            throw Exception::CannotOpen(path, "Not a regular file", ErrorKind::NotAFile);
        LARGE_INTEGER size = {};
        if (!GetFileSizeEx(file.Get(), &size))
            throw CannotRead(path, GetLastError());
        if (size.QuadPart > maxBytes)
            throw Exception("Cannot read file \"" + path + "\": the file is too large ("
                                + std::to_string(size.QuadPart) + " bytes; the limit is " + std::to_string(maxBytes)
                                + " bytes)",
                            ErrorKind::TooLarge);

        return ReadAnnouncedBytes(size.QuadPart, checkHead, [&](char* target, std::size_t room) -> std::size_t {
            DWORD read = 0;
            if (!ReadFile(file.Get(), target, static_cast<DWORD>(std::min<std::size_t>(room, 1u << 30)), &read,
                          nullptr))
                throw CannotRead(path, GetLastError());
            return read;
        });
    });
}

std::int64_t DataFileSize(const std::string& path)
{
    const std::optional<std::wstring> name = SystemFileName(path);
    if (!name || IsFolder(*name))
        return -1;
    const FileHandle file(Open(*name, FILE_READ_ATTRIBUTES));
    if (!file.IsOpen() || GetFileType(file.Get()) != FILE_TYPE_DISK)
        return -1;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.Get(), &size))
        return -1;
    return size.QuadPart;
}
