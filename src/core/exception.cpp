#include "exception.h"

#include <utility>

Exception::Exception(std::string message)
    : message_(std::move(message))
{
}

Exception Exception::CannotOpen(const std::string& path, const std::string& reason)
{
    return Exception("Cannot open file \"" + path + "\": " + reason);
}
