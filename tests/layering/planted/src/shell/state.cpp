// A backend's header by its name alone, and one of a folder below it.
#include "state.h"
#include "native.h"
#include "pcm.h"
