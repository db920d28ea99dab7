// Windows' header in another letter case; own headers whose names begin as
// toolkit headers do, and a standard header beginning with q.
#include "quoted.h"
#include "windowsprogram.h"
#include <queue>
#include <Windows.h>
#include <objbase.h>
