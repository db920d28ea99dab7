#include "executable.h"

#include "filechecks.h"

#include <filesystem>
#include <system_error>

std::string NotExecutableReason(const std::string& file)
{
    std::error_code error;
    if (std::filesystem::is_directory(Utf8Path(file), error))
        return "it is a folder";
    return {};
}
