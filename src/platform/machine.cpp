// The machine backend: the terminal for the console and a window for the
// graphics surface. Not ready yet: no terminal and no display are used.
#include "platform/platform.h"

bool startMachinePlatform() {
    return false;
}
