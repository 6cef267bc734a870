// The program's turn after the human has moved or passed, and the level-9
// game clock.
#pragma once

#include <cstdint>

namespace kelvo {

extern int16_t level9Clock; // seconds left for the program at level 9

// The services of the layers above that a turn needs: the opening library,
// the search and the main screen. The shell installs them at start-up.
struct TurnServices {
    int (*libraryMove)() = nullptr; // 1 when it appended a move
    // The square to play; the game's search also shows itself in the panel.
    int (*chooseMove)() = nullptr;
    void (*refreshMainScreen)(int flags) = nullptr;
};
extern TurnServices turnServices;

// The refresh flags after the program's move: the status panel and the
// squares (the main screen's REFRESH_STATUS | REFRESH_SQUARES).
constexpr int PROGRAM_MOVED = 3;

// Returns the refresh flags to apply: PROGRAM_MOVED when the program moved,
// else flags.
int programTurn(int flags);

} // namespace kelvo
