// The opening library's move for a game, as the program plays it: only in
// a game from the initial position and within the library's first 45
// moves, the first line that begins with the game deciding (the first two
// moves drawn by the clock). The library is the shipped SOLK.BIB.
#pragma once

#include "interchange/portable_game.h"

namespace kelvo {

// Loads the shipped library (once; later calls do nothing).
void loadShippedLibrary();
// The library's legal move for the side to move at the end of the game,
// or 0 when it has none.
int bookMove(const PortableGame& game);

} // namespace kelvo
