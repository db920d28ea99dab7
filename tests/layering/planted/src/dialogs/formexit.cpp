// The rules compiled into the backend by their path, and a Win32 backend header.
#include "formexit.h"
#include "../platform/common/pictureimpl.h"
#include "gdi.h"
