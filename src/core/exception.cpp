#include "exception.h"

#include <utility>

Exception::Exception(std::string message, ErrorKind kind)
    : message_(std::move(message)), kind_(kind)
{
}

Exception Exception::CannotOpen(const std::string& path, const std::string& reason, ErrorKind kind)
{
    return Exception("Cannot open file \"" + path + "\": " + reason, kind);
}
