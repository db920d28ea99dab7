// A library the Linux backend is built on, and Qt by its lower-case name.
#include "application.h"
#include <pulse/pulseaudio.h>
#include <qglobal.h>
#include <vector>
