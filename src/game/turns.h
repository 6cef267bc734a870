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

// Returns the refresh flags to apply: 3 when the program moved, else flags.
int programTurn(int flags);

} // namespace kelvo
