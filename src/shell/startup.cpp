// Start-up and shut-down of the program around the main loop: the memory
// check, the screen layer, the build information of the identity screen,
// and the orderly end that hides the pointer and closes the screen.
//
// The two buffers that live for the whole run -- the opening library's
// 16,384 bytes and the database's 64,400 bytes -- are static arrays of
// their folders (libraryMoves, databaseRecords). They exist before start-up
// begins, so no allocation can fail after the memory check; the check itself
// still guards the run with the threshold the program always used.
#include "platform/platform.h"
#include "screen/screen.h"
#include "shell/program.h"
#include "ui/info_screens.h"

namespace kelvo {

namespace {

// Below this many free bytes the program refuses to start (error 2).
constexpr int64_t MINIMUM_FREE_MEMORY = 80000;

} // namespace

int startUp() {
    // Step 1. Enough memory for the two buffers.
    if (freeMemoryBytes() < MINIMUM_FREE_MEMORY) return 2;
    // Step 2. The screen layer: renderer, cell size, mouse.
    if (initScreen() != 0) return 1;
    // Step 3. What the identity screen prints about this build.
    setBuildInformation();
    return 0;
}

void shutDown() {
    showMouse(0);
    // The database buffer is a static array: nothing to release.
    closeScreen();
}

} // namespace kelvo
