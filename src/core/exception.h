#pragma once

#include <exception>
#include <string>

// What went wrong, for code that acts on the cause (the checker names its
// findings by it) rather than showing the message.
enum class ErrorKind {
    Other,
    Missing,          // no such file (or folder on its way)
    NotAFile,         // a folder, a named pipe, a device
    TooLarge,         // a file larger than its reader takes, or a picture too large for memory
    Unreadable,       // the system refused to open or read it
    OutOfMemory,      // memory ran out while reading it
    NotAPicture,      // none of the formats read, or its decoder refused it
    TruncatedPicture, // a picture file that ends before the data its header describes
};

// The one family of errors the menu shows to its user. The message (UTF-8)
// names the file and the cause, e.g.:
// Cannot open file "./games/x/about.txt": No such file or directory
class Exception : public std::exception {
public:
    explicit Exception(std::string message, ErrorKind kind = ErrorKind::Other);

    const std::string& Message() const { return message_; }
    ErrorKind Kind() const { return kind_; }
    const char* what() const noexcept override { return message_.c_str(); }

    static Exception CannotOpen(const std::string& path, const std::string& reason, ErrorKind kind);

private:
    std::string message_;
    ErrorKind kind_;
};
