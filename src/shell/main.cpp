// Kelvo, the game: the machine's terminal or window, then the program.
// No arguments; the SOLK.* files are read and written in the current
// directory.
#include "platform/platform.h"
#include "shell/program.h"

using namespace kelvo;

int main() {
    // Neither a display nor a terminal: the system error, as at start-up.
    // Deliberate (docs/behaviour.md): neither a display nor a terminal is error 1.
    if (!startMachinePlatform()) {
        reportStartUpError(1);
        return 1;
    }
    // Ctrl-C, a hang-up or a closed window end the program in order.
    setQuitRequestHandler(quitAtOnce);
    int status = runProgram();
    stopPlatform();
    return status;
}
