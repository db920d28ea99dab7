#include "windowsname.h"

// Windows itself takes "\" and "/" and ignores letter case.
std::string ResolveWindowsName(const std::string& name)
{
    return name;
}
