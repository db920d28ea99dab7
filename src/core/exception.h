#pragma once

#include <exception>
#include <string>

// The one family of errors the menu shows to its user. The message (UTF-8)
// names the file and the cause, e.g.:
// Cannot open file "./games/x/about.txt": No such file or directory
class Exception : public std::exception {
public:
    explicit Exception(std::string message);

    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

    static Exception CannotOpen(const std::string& path, const std::string& reason);

private:
    std::string message_;
};
