// How long an item takes, roughly, in the units of a midgame search at
// kelvo-review's default depth: what the parts are balanced by. Only the
// ratios between items matter, and only roughly (a part more or less
// finishes a little later).
#pragma once

#include "interchange/portable_game.h"

namespace kelvo {

// Solving a position exactly: about three times longer with every empty
// square, one unit at 17 empty squares.
double solveEstimate(int emptySquares);

// Reviewing a game: each position before a disc move is a midgame search
// (twice as long a depth more) above `exactFrom` empty squares and at 20
// or more, else a solve of every move.
double reviewEstimate(const PortableGame& game, int depth, int exactFrom);

// The empty squares of a board.
int emptySquaresOf(const Board& board);

} // namespace kelvo
