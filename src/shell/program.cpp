// The whole program on a platform that is already running: the services a
// turn needs, start-up, the main loop and the shut-down, and the two
// start-up errors, which are the only texts ever printed outside the
// screen. They are French in every language: no message table is current
// yet when they can occur. A plain line in English on the error output
// follows each, naming the cause.
#include <cstdio>
#include <cstdlib>

#include "game/turns.h"
#include "library/opening_library.h"
#include "platform/platform.h"
#include "shell/program.h"
#include "ui/main_screen.h"
#include "ui/search_panel.h"

namespace kelvo {

void installTurnServices() {
    turnServices.libraryMove = libraryMove;
    turnServices.chooseMove = programMoveInPanel;
    turnServices.refreshMainScreen = refreshMainScreen;
}

void reportStartUpError(int code) {
    // The terminal (or the window) is given back first, so that the line
    // lands on the user's console rather than on a screen about to vanish.
    stopPlatform();
    // Deliberate (docs/behaviour.md): the start-up errors are French in every language.
    const char* text = code == 2 ? "Mémoire insuffisante" : "Erreur système";
    std::printf("Erreur %d : %s !\n", code, text);
    std::fflush(stdout);
    // Then, on the error output, one plain line naming the cause.
    const char* cause =
        code == 2 ? "the system reports too little free memory to start" : machineProblem();
    if (*cause == '\0') cause = "the screen could not be started";
    std::fprintf(stderr, "kelvo: %s\n", cause);
}

namespace {

// Whether startUp succeeded and shutDown has not run yet.
bool screenStarted = false;

} // namespace

void quitAtOnce() {
    if (screenStarted) shutDown();
    screenStarted = false;
    stopPlatform();
    std::fflush(stdout);
    std::exit(0);
}

int runProgram() {
    installTurnServices();
    int code = startUp();
    if (code != 0) {
        reportStartUpError(code);
        return code;
    }
    screenStarted = true;
    mainLoop();
    shutDown();
    screenStarted = false;
    return 0;
}

} // namespace kelvo
