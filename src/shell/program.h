// The program's spine: start-up, the main loop and the orderly shut-down.
#pragma once

namespace kelvo {

extern int quitRequested;

// 0 on success, 1 when the screen cannot start, 2 when memory is short.
int startUp();
void mainLoop();
void shutDown();
// Installs the services a turn needs (library, search, main screen).
void installTurnServices();
// Prints "Erreur <code> : <text> !" on the console (code 1 system error,
// 2 memory), after the platform has given the terminal back.
void reportStartUpError(int code);
// An orderly end from outside the loop (a signal, the window closed): the
// shut-down when the screen was started, the platform stopped, exit 0.
[[noreturn]] void quitAtOnce();
// The whole program on the platform already started: start-up, loop,
// shut-down; prints the start-up error on the console. Returns the exit status.
int runProgram();

} // namespace kelvo
