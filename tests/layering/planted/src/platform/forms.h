// The interface, clean: the core and the standard library.
#include "frameworktypes.h"
#include <string>
