#include "logoutput.h"

#include <cstdio>

void WriteLogOutput(std::string_view line)
{
    // One call, so that lines of different threads do not interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}
