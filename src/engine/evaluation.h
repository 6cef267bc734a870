// Move values: the engine values moves, not positions. What a move's value
// holds depends on the plies left to the depth limit.
#pragma once

#include "game/board.h"

int squareValue(int square, Colour mover);
// The eight cells from one corner (first) to the next, step apart.
int edgeValue(int first, int step, Colour colour);
int weightedMobility(Colour colour);
int discTerm(int lead);
int moveValue(int square, Colour opponent);
int lastMoveValue(int square, Colour mover, int flips);
