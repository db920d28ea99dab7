#include "windowsname.h"

// Windows itself takes "\" and "/" and ignores letter case.
QString ResolveWindowsName(const QString& name)
{
    return name;
}
