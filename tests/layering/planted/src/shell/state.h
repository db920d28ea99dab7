// Clean.
#include <cstdint>
#include <string>
